#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/addressables/AsyncResultHandle.h"
#include "platform/addressables/ResourceLocation.h"

// Downloads of labels on the scripts' request. A label is registered once its
// locations are known and finishes once; entries live for the run.
class ResManager {
  public:
    // (done, percent, size in bytes)
    using DownloadCallback = std::function<void(bool done, float percent, int64_t size)>;

    // One requested label.
    class DownloadInfo {
      public:
        // Marks the label in the preferences (an integer 1 under its name).
        DownloadInfo(std::string label, DownloadCallback callback);

        std::string Lable;
        std::vector<platform::ResourceLocation> ResLocations;
        std::vector<platform::ResourceLocation> NeedDownloadLocations;
        // Kept, not released, so that its progress can be read.
        platform::AsyncResultHandle<bool> DownloadHandle;
        int64_t DownloadSize = 0;
        bool IsDownloading = false;
        bool IsFinished = false;
        DownloadCallback DownCallback;

      private:
        friend class ResManager;
        size_t _sizeAnswers = 0;
    };

    // Makes sure the label's content is downloaded, reporting through callback (may be empty).
    static void TryDownLoadRes(const std::string& label, DownloadCallback callback);
    // True once the label's download has finished; percent is 0 for a label
    // never registered, 100 when finished, else the fraction from 0 to 1.
    static bool GetDownloadPercent(const std::string& label, float& percent);

    static const DownloadInfo* Find(const std::string& label);
    static void ResetForTests() { _downloadingHandle.clear(); }

  private:
    static void Answer(DownloadInfo& info, DownloadCallback callback);
    static void OnSize(const std::string& label, const platform::ResourceLocation& location,
                       const platform::AsyncResultHandle<int64_t>& size);
    static inline std::map<std::string, std::unique_ptr<DownloadInfo>> _downloadingHandle;
};
