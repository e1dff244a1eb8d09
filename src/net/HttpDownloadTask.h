#pragma once
#include <cstdint>
#include <string>

#include "net/WebCbTask.h"

// Downloads a reply body into a file on a worker thread. Only a whole 200
// reply replaces the file; any other outcome leaves it as it was.
class HttpDownloadTask : public WebCbTask {
public:
    HttpDownloadTask(std::string url, std::string savePath, int32_t timeOut, MsgCallback callback);

    void Execute() override;

    std::string url;
    std::string savePath;
    int32_t timeOut;  // milliseconds; 0 or less for the client's default
};
