#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/WebTaskHooks.h"
#include "net/WebCbTask.h"
#include "platform/text/Format.h"

// Sends one file, optionally zipped, as a multipart form on a worker thread.
class HttpUpLoadTask : public WebCbTask {
public:
    // With addInfo the announced name gets the local time and the platform
    // inserted after its last "/". An empty content type becomes
    // "application/octet-stream".
    HttpUpLoadTask(std::string url, std::vector<std::string> header, std::string uploadFile, std::string fileKey,
                   std::string saveName, bool addInfo, bool compress, std::string contentType, int32_t timeOut,
                   MsgCallback callback);
    explicit HttpUpLoadTask(UploadFileArgs args);

    void Execute() override;

    std::string uploadFile;
    std::string url;
    std::string fileKey;
    std::string saveName;
    std::string zipFileName;
    std::vector<std::string> header;  // extra form fields as name, value, ...
    bool compress;
    std::string contentType;
    int32_t timeOut;  // milliseconds

    // The local clock, for the announced name and the boundary (tests pin it).
    static inline std::function<platform::DateTime()> localNowForTests;
    static inline std::function<int64_t()> localTicksForTests;
    static void ResetClockForTests() {
        localNowForTests = nullptr;
        localTicksForTests = nullptr;
    }
};
