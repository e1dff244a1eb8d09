#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "assets/PatcherHttp.h"
#include "assets/VER_PAIR.h"
#include "assets/VersionMan.h"
#include "assets/X_VER.h"
#include "platform/codec/Zip.h"

// A self-contained updater for content kept as plain files: it fetches the
// version file, downloads the chain of patch zips from the installed version
// to the latest (resuming partial downloads), unpacks each into the storage
// folder, and reports every step through a message queue that the update
// screen polls. Its work runs on one worker thread at a time.
class XPatcher {
  public:
    enum class MsgType { T_CODE = 1, T_INT = 2, T_STR = 3, T_FLOAT = 4 };
    enum class MsgCode {
        MSG_NONE = -1,
        CHECK_VERSION = 0,
        OBTAIN_VERSION_FAIL = 1,
        OBTAIN_VERSION_SUC = 2,
        NO_PATCH_GOT = 3,
        START_DOWNLOAD = 4,
        DOWNLOAD_FAIL = 5,
        START_UNZIP = 6,
        UNZIP_FAIL = 7,
        UPDATE_CUR_VERSION = 8,
        PATCH_SUCCESS = 9,
        PATCH_FAIL = 10,
        UPDATE_CANCEL = 11,
        REPORT_PROGRESS = 12,
        TOTAL_SIZE = 13,
        BUNDLE_MANUAL = 14,
        BUNDLE_DOWNLOAD_OUT = 15,
        BUNDLE_INSTALL = 16,
        WAITING_CONFIRM = 17,
    };

    class Msg {
      public:
        MsgCode code = MsgCode::MSG_NONE;
        MsgType mType = MsgType::T_CODE;
        int iParam = 0;
        float fParam1 = 0;
        float fParam2 = 0;
        std::string strParam;
    };

    // The message queue between the worker and the caller.
    class Helper {
      public:
        void SendMsg(MsgCode code) { Push({code, MsgType::T_CODE, 0, 0, 0, {}}); }
        void SendMsg(MsgCode code, int i) { Push({code, MsgType::T_INT, i, 0, 0, {}}); }
        void SendMsg(MsgCode code, std::string s) { Push({code, MsgType::T_STR, 0, 0, 0, std::move(s)}); }
        void SendMsg(MsgCode code, float f1, float f2) { Push({code, MsgType::T_FLOAT, 0, f1, f2, {}}); }
        // The oldest message, or none.
        std::optional<Msg> PopMsg();
        void Clear();

      private:
        void Push(Msg m);
        std::deque<Msg> msgQueue;
        std::mutex msgQueueLock;
    };

    static constexpr int BUFFER_SIZE = 4096;

    static XPatcher& Instance();
    ~XPatcher();

    const std::string& VersionUrl() const { return versionUrl; }
    void SetVersionUrl(std::string url) { versionUrl = std::move(url); }
    const std::string& CurChannel() const { return curChannel; }
    void SetCurChannel(std::string channel) { curChannel = std::move(channel); }
    int TimeOut() const { return timeout; }
    void SetTimeOut(int ms) { timeout = ms; }
    const std::string& PatchPath() const { return _patchDownloadPath; }
    // A non-empty path: the folder is deleted with all it holds and made anew.
    void SetPatchPath(const std::string& path);
    const std::string& StoragePath() const { return storagePath; }
    void SetStoragePath(const std::string& path);
    const std::string& ResUrl() const { return resUrl; }
    void SetResUrl(const std::string& url);
    void SetInsideDownLoad(bool on) { insideDownLoad = on; }
    void SetWarningSize(int bytes) { warningSize = bytes; }
    void SetIsUseWifi(bool on) { isUseWifi = on; }
    std::string CurVersionStr() const;
    void SetCurVersionStr(const std::string& version);
    std::string LatestVersionStr() const;
    Helper& MsgHelpler() { return helper; }

    // Starts the version check on a new thread.
    void ObtainVersion();
    bool NeedPatch() const;
    std::string GetExtraInfo() const;
    // Starts a patch run on a new thread.
    void StartPatch();
    void Stop();
    void Confirm();

    // Caps on what one patch zip may unpack to; set before a run.
    void SetUnzipLimits(const platform::ZipLimits& limits) { unzipLimits = limits; }
    const platform::ZipLimits& UnzipLimits() const { return unzipLimits; }
    // Patch zips carry scripts: a step without a digest is fetched only from an
    // https address, or from this machine (tests, local servers).
    static bool IsTrustedAddress(std::string_view url);

    bool IsRunning() const { return isRunning; }
    // The exchanges; the platform's web client unless a test installs another.
    void SetHttp(std::shared_ptr<PatcherHttp> http) { _http = std::move(http); }
    // Waits for the worker thread.
    void Join();
    void ResetForTests();

  private:
    XPatcher() = default;
    bool Launch(void (XPatcher::*work)());
    void CheckVersion();
    void PatchRun();
    bool UpdateZip(const X_VER& start, const VER_PAIR& step);
    bool UpdatePackage(const VER_PAIR& step);
    // False (logged) when the step gives no digest and `url` is not trusted.
    bool MayFetch(const VER_PAIR& step, const std::string& url);
    // True when the step gives no digest or the file matches it; a mismatch is logged.
    bool MatchesDigest(const VER_PAIR& step, const std::string& file);
    bool DownloadFileResume(const std::string& url, const std::string& file, int64_t size);
    bool DownloadFile(const std::string& url, const std::string& file);
    int64_t GetRemoteFileSize(const std::string& url);
    float TotalProgress() const;
    PatcherHttp& Http();

    X_VER curVersion{0, 0, 0};  // guarded by verLock
    std::string _patchDownloadPath;
    std::string storagePath;
    std::string resUrl;
    std::string versionUrl;
    std::string curChannel;
    bool isUseWifi = false;
    int warningSize = 1024;
    bool insideDownLoad = false;
    VersionMan verMan;  // guarded by verLock
    std::optional<VER_PAIR> curDownVer;
    float globalProgresssOffset = 0;
    float fileProgressOffset = 0;
    int64_t totalDownSize = 0;
    Helper helper;
    int timeout = 300000;
    std::atomic<bool> isRunning{false};
    std::atomic<bool> stopFlag{false};
    std::atomic<bool> waiting{false};
    bool allowAutoRedirect = true;
    platform::ZipLimits unzipLimits;

    // The caller reads the version state while the worker may change it.
    mutable std::mutex verLock;
    std::mutex waitLock;
    std::condition_variable waitPulse;
    std::thread worker;
    std::shared_ptr<PatcherHttp> _http;
};
