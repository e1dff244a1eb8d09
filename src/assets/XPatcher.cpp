#include "assets/XPatcher.h"

#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <vector>

#include "framework/EzDebug.h"
#include "framework/FileUtility.h"
#include "platform/codec/Hash.h"

namespace fs = std::filesystem;
using Code = XPatcher::MsgCode;

std::optional<XPatcher::Msg> XPatcher::Helper::PopMsg() {
    std::lock_guard<std::mutex> lock(msgQueueLock);
    if (msgQueue.empty()) return std::nullopt;
    Msg m = std::move(msgQueue.front());
    msgQueue.pop_front();
    return m;
}

void XPatcher::Helper::Clear() {
    std::lock_guard<std::mutex> lock(msgQueueLock);
    msgQueue.clear();
}

void XPatcher::Helper::Push(Msg m) {
    std::lock_guard<std::mutex> lock(msgQueueLock);
    msgQueue.push_back(std::move(m));
}

XPatcher& XPatcher::Instance() {
    static XPatcher instance;
    return instance;
}

XPatcher::~XPatcher() {
    Stop();
    Join();
}

void XPatcher::Join() {
    if (worker.joinable()) worker.join();
}

void XPatcher::ResetForTests() {
    Stop();
    Join();
    curVersion = {0, 0, 0};
    _patchDownloadPath.clear();
    storagePath.clear();
    resUrl.clear();
    versionUrl.clear();
    curChannel.clear();
    isUseWifi = false;
    warningSize = 1024;
    insideDownLoad = false;
    verMan = VersionMan{};
    curDownVer.reset();
    globalProgresssOffset = fileProgressOffset = 0;
    totalDownSize = 0;
    helper.Clear();
    timeout = 300000;
    stopFlag = false;
    waiting = false;
    _http.reset();
    unzipLimits = {};
}

PatcherHttp& XPatcher::Http() {
    if (!_http) _http = PatcherHttp::Default();
    return *_http;
}

void XPatcher::SetPatchPath(const std::string& path) {
    if (path.empty()) return;
    fs::path p(path);
    // Emptying a whole file system is never what a download folder asks for.
    if (p.relative_path().empty()) {
        EzDebug::LogError("patch path {0} is a root folder; not used", path);
        return;
    }
    std::error_code ec;
    fs::remove_all(p, ec);
    fs::create_directories(p, ec);
    _patchDownloadPath = path;
}

void XPatcher::SetStoragePath(const std::string& path) {
    if (path.empty()) return;
    std::error_code ec;
    fs::create_directories(path, ec);
    storagePath = path.back() == '/' ? path : path + "/";
}

void XPatcher::SetResUrl(const std::string& url) {
    if (url.empty()) return;
    resUrl = url.back() == '/' ? url : url + "/";
}

std::string XPatcher::CurVersionStr() const {
    std::lock_guard<std::mutex> lock(verLock);
    return curVersion.ToString();
}

void XPatcher::SetCurVersionStr(const std::string& version) {
    X_VER v;
    v.FromStr(version);
    std::lock_guard<std::mutex> lock(verLock);
    curVersion = v;
}

std::string XPatcher::LatestVersionStr() const {
    std::lock_guard<std::mutex> lock(verLock);
    return verMan.LatestVer().ToString();
}

std::string XPatcher::GetExtraInfo() const {
    std::lock_guard<std::mutex> lock(verLock);
    return verMan.extra;
}

bool XPatcher::NeedPatch() const {
    std::lock_guard<std::mutex> lock(verLock);
    const X_VER& latest = verMan.LatestVer();
    return !curVersion.IsInvalid() && !latest.IsInvalid() && latest > curVersion &&
           !verMan.IsVersionUpdateDisable(curVersion.ToString());
}

void XPatcher::Stop() {
    stopFlag = true;
    std::lock_guard<std::mutex> lock(waitLock);
    waitPulse.notify_all();
}

void XPatcher::Confirm() {
    waiting = false;
    std::lock_guard<std::mutex> lock(waitLock);
    waitPulse.notify_all();
}

bool XPatcher::Launch(void (XPatcher::*work)()) {
    if (isRunning.exchange(true)) return false;
    Join();
    worker = std::thread([this, work] {
        (this->*work)();
        isRunning = false;
    });
    return true;
}

void XPatcher::ObtainVersion() {
    if (versionUrl.empty() || resUrl.empty() || _patchDownloadPath.empty() || storagePath.empty()) {
        EzDebug::Log("patcher not set done");
        return;
    }
    Launch(&XPatcher::CheckVersion);
}

void XPatcher::CheckVersion() {
    helper.Clear();
    helper.SendMsg(Code::CHECK_VERSION);
    std::string file = (fs::path(_patchDownloadPath) / "version").string();
    if (!DownloadFile(versionUrl, file)) {
        helper.SendMsg(Code::OBTAIN_VERSION_FAIL);
        return;
    }
    VersionMan loaded;
    if (!loaded.LoadVersions(file)) {
        EzDebug::Log("fail to load versions from {0}", file);
        helper.SendMsg(Code::OBTAIN_VERSION_FAIL);
        return;
    }
    std::string latest = loaded.LatestVer().ToString();
    {
        std::lock_guard<std::mutex> lock(verLock);
        verMan = std::move(loaded);
    }
    helper.SendMsg(Code::OBTAIN_VERSION_SUC, latest);
}

void XPatcher::StartPatch() {
    if (versionUrl.empty() || resUrl.empty() || _patchDownloadPath.empty() || storagePath.empty()) {
        EzDebug::Log("storagePath or versionUrl or resUrl is empty");
        return;
    }
    Launch(&XPatcher::PatchRun);
}

void XPatcher::PatchRun() {
    stopFlag = false;
    helper.Clear();
    globalProgresssOffset = 0;
    X_VER start, latest;
    VersionMan man;
    {
        std::lock_guard<std::mutex> lock(verLock);
        start = curVersion;
        man = verMan;
    }
    latest = man.LatestVer();
    const VER_PAIR* step = man.FindVersionPair(start);
    Code result = Code::PATCH_SUCCESS;
    if (!step) {
        helper.SendMsg(Code::NO_PATCH_GOT);
        globalProgresssOffset = 100;
        helper.SendMsg(Code::REPORT_PROGRESS, 100.0f, 100.0f);
    } else if (step->isBundle) {
        if (stopFlag) {
            helper.SendMsg(Code::UPDATE_CANCEL);
            result = Code::PATCH_FAIL;
        } else {
            curDownVer = *step;
            if (UpdatePackage(*step)) {
                globalProgresssOffset = 100;
                helper.SendMsg(Code::REPORT_PROGRESS, 100.0f, 100.0f);
            } else {
                result = Code::PATCH_FAIL;
            }
            curDownVer.reset();
        }
    } else {
        totalDownSize = man.CalcSize(start, latest);
        int32_t total32 = static_cast<int32_t>(totalDownSize);
        if (!isUseWifi && total32 > warningSize) {
            waiting = true;
            helper.SendMsg(Code::WAITING_CONFIRM, total32);
            std::unique_lock<std::mutex> lock(waitLock);
            waitPulse.wait(lock, [this] { return !waiting || stopFlag; });
        }
        helper.SendMsg(Code::TOTAL_SIZE, total32);
        for (X_VER cur = start; step;) {
            if (stopFlag) {
                helper.SendMsg(Code::UPDATE_CANCEL);
                result = Code::PATCH_FAIL;
                break;
            }
            curDownVer = *step;
            bool ok = UpdateZip(start, *step);
            curDownVer.reset();
            if (!ok) {
                result = Code::PATCH_FAIL;
                break;
            }
            cur = step->verTo;
            {
                std::lock_guard<std::mutex> lock(verLock);
                curVersion = cur;
            }
            helper.SendMsg(Code::UPDATE_CUR_VERSION, cur.ToString());
            step = man.FindVersionPair(cur);
            if (!step) {
                globalProgresssOffset = 100;
                helper.SendMsg(Code::REPORT_PROGRESS, 100.0f, 100.0f);
            }
        }
    }
    helper.SendMsg(result);
}

bool XPatcher::UpdateZip(const X_VER& start, const VER_PAIR& step) {
    fileProgressOffset = 0;
    VersionMan man;
    {
        std::lock_guard<std::mutex> lock(verLock);
        man = verMan;
    }
    // A chain of empty zips has no size to share out.
    globalProgresssOffset =
        totalDownSize > 0 ? float(100.0 * double(man.CalcSize(start, step.verFrom)) / double(totalDownSize))
                          : 0.0f;
    std::string name = step.GenZipFileName();
    helper.SendMsg(Code::START_DOWNLOAD, static_cast<int>(step.size));
    std::string zip = _patchDownloadPath + name;
    if (!MayFetch(step, resUrl + name) || !DownloadFileResume(resUrl + name, zip, -1)) {
        helper.SendMsg(Code::DOWNLOAD_FAIL);
        return false;
    }
    if (!MatchesDigest(step, zip)) {
        FileUtility::RemoveFile(zip);
        helper.SendMsg(Code::DOWNLOAD_FAIL);
        return false;
    }
    bool ok = false;
    if (stopFlag) {
        helper.SendMsg(Code::UPDATE_CANCEL);
    } else {
        helper.SendMsg(Code::START_UNZIP);
        ok = FileUtility::Unzip(zip, storagePath, unzipLimits);
        if (!ok) {
            EzDebug::Log("fail uncompress {0}", name);
            helper.SendMsg(Code::UNZIP_FAIL);
        }
    }
    FileUtility::RemoveFile(zip);
    return ok;
}

bool XPatcher::UpdatePackage(const VER_PAIR& step) {
    globalProgresssOffset = 0;
    fileProgressOffset = 0;
    helper.SendMsg(Code::REPORT_PROGRESS, 0.0f, 0.0f);
    if (step.url.empty()) {
        helper.SendMsg(Code::BUNDLE_MANUAL, step.forceUpdate);
        return true;
    }
    if (!insideDownLoad) {
        helper.SendMsg(Code::BUNDLE_DOWNLOAD_OUT, step.url);
        return true;
    }
    if (!MayFetch(step, step.url)) {
        helper.SendMsg(Code::DOWNLOAD_FAIL);
        return false;
    }
    totalDownSize = GetRemoteFileSize(step.url);
    if (totalDownSize < 0) helper.SendMsg(Code::DOWNLOAD_FAIL);
    helper.SendMsg(Code::START_DOWNLOAD, static_cast<int>(totalDownSize / 1024));
    std::string file = _patchDownloadPath + "tmp.apk";
    if (!DownloadFileResume(step.url, file, totalDownSize)) {
        helper.SendMsg(Code::DOWNLOAD_FAIL);
        return false;
    }
    if (!MatchesDigest(step, file)) {
        FileUtility::RemoveFile(file);
        helper.SendMsg(Code::DOWNLOAD_FAIL);
        return false;
    }
    helper.SendMsg(Code::BUNDLE_INSTALL, file);
    return true;
}

bool XPatcher::IsTrustedAddress(std::string_view url) {
    auto startsNoCase = [&](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    if (startsNoCase("https://")) return true;
    if (!startsNoCase("http://")) return false;
    std::string_view rest = url.substr(7);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (size_t at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
    std::string_view host;
    if (!rest.empty() && rest.front() == '[') {
        size_t close = rest.find(']');
        if (close == std::string_view::npos) return false;
        host = rest.substr(1, close - 1);
        rest = rest.substr(close + 1);
        if (!rest.empty() && rest.front() != ':') return false;
    } else {
        host = rest.substr(0, rest.find(':'));
    }
    std::string lower(host);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == "127.0.0.1" || lower == "localhost" || lower == "::1";
}

bool XPatcher::MayFetch(const VER_PAIR& step, const std::string& url) {
    if (!step.sha256.empty() || IsTrustedAddress(url)) return true;
    EzDebug::LogWarning("patch {0} refused: the step gives no sha256 and the address is not https", url);
    return false;
}

bool XPatcher::MatchesDigest(const VER_PAIR& step, const std::string& file) {
    if (step.sha256.empty()) return true;
    std::ifstream in(file, std::ios::binary);
    platform::HashStream hash(platform::HashStream::Kind::Sha256);
    std::vector<char> buf(64 * 1024);
    while (in) {
        in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
        hash.Update({reinterpret_cast<const uint8_t*>(buf.data()), static_cast<size_t>(in.gcount())});
    }
    if (in.bad() || !in.eof()) {
        EzDebug::LogWarning("patch {0} cannot be read for its digest", file);
        return false;
    }
    std::string got = hash.FinishHex();
    if (got == step.sha256) return true;
    EzDebug::LogWarning("patch {0} refused: sha256 {1}, the version file gives {2}", file, got, step.sha256);
    return false;
}

float XPatcher::TotalProgress() const {
    if (!curDownVer) return globalProgresssOffset;
    if (curDownVer->isBundle) return fileProgressOffset;
    if (totalDownSize <= 0) return globalProgresssOffset;
    return globalProgresssOffset +
           float(double(curDownVer->size) / double(totalDownSize)) * fileProgressOffset;
}

int64_t XPatcher::GetRemoteFileSize(const std::string& url) {
    std::string error;
    int64_t size = Http().Head(url, timeout, error);
    if (!error.empty()) {
        EzDebug::Log("GetRemoteFileSize {0} err:{1}", url, error);
        return -1;
    }
    return size;
}

bool XPatcher::DownloadFile(const std::string& url, const std::string& file) {
    EzDebug::Log("start download {0}", url);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        EzDebug::Log("DownloadFile {0}:err {1}", url, "cannot create " + file);
        return false;
    }
    int status = 0;
    PatcherHttp::Result r = Http().Get(url, 0, timeout, [&](int s, std::span<const uint8_t> bytes) {
        status = s;
        if (s != 200) return false;
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return static_cast<bool>(out);
    });
    out.close();
    if (status == 0) status = r.status;
    if (status == 200 && r.ok && out) {
        EzDebug::Log("success download {0}", url);
        return true;
    }
    if (status != 0 && status != 200)
        EzDebug::Log("DownloadFile {0}:err code={1}", url, status);
    else
        EzDebug::Log("DownloadFile {0}:err {1}", url,
                     r.error.empty() ? std::string("write failed") : r.error);
    return false;
}

bool XPatcher::DownloadFileResume(const std::string& url, const std::string& file, int64_t size) {
    EzDebug::Log("start resume download {0}", url);
    helper.SendMsg(Code::REPORT_PROGRESS, fileProgressOffset, globalProgresssOffset);
    if (size < 0) size = GetRemoteFileSize(url);
    if (size < 0) return false;
    std::string part = file + ".tmp";
    std::error_code ec;
    int64_t offset = 0;
    if (fs::exists(part, ec)) {
        auto length = static_cast<int64_t>(fs::file_size(part, ec));
        if (!ec && length < size) offset = length;
    }
    std::ofstream out(part, std::ios::binary | (offset > 0 ? std::ios::app : std::ios::trunc));
    if (!out) {
        EzDebug::Log("DownloadFileResume {0} err:{1}", url, "cannot open " + part);
        return false;
    }
    using Clock = std::chrono::steady_clock;
    auto lastReport = Clock::now();
    int64_t got = offset;
    int status = 0;
    bool first = true, cancelled = false, badStatus = false;
    PatcherHttp::Result r = Http().Get(url, offset, timeout, [&](int s, std::span<const uint8_t> bytes) {
        if (first) {
            first = false;
            status = s;
            if (s != 200 && s != 206) {
                badStatus = true;
                return false;
            }
            if (s == 200 && offset > 0) {  // the server sends the whole file
                out.close();
                out.open(part, std::ios::binary | std::ios::trunc);
                got = 0;
            }
        }
        for (size_t at = 0; at < bytes.size(); at += BUFFER_SIZE) {
            size_t n = std::min<size_t>(BUFFER_SIZE, bytes.size() - at);
            if (!out.write(reinterpret_cast<const char*>(bytes.data() + at), static_cast<std::streamsize>(n)))
                return false;
            got += static_cast<int64_t>(n);
            fileProgressOffset = size > 0 ? float(100.0 * double(got) / double(size)) : 100.0f;
            auto now = Clock::now();
            if (got >= size || now - lastReport >= std::chrono::milliseconds(31)) {
                lastReport = now;
                helper.SendMsg(Code::REPORT_PROGRESS, fileProgressOffset, TotalProgress());
            }
            if (stopFlag) {
                cancelled = true;
                return false;
            }
        }
        return true;
    });
    out.close();
    if (first) status = r.status;
    if (cancelled) {
        helper.SendMsg(Code::UPDATE_CANCEL);
        return false;
    }
    if (badStatus || (r.ok && status != 200 && status != 206)) {
        EzDebug::Log("DownloadFileResume {0}:err code={1}", url, status);
        return false;
    }
    if (!r.ok || !out) {
        EzDebug::Log("DownloadFileResume {0} err:{1}", url,
                     r.error.empty() ? std::string("write failed") : r.error);
        return false;
    }
    fs::rename(part, file, ec);
    if (ec) {
        EzDebug::Log("DownloadFileResume {0} err:{1}", url, ec.message());
        return false;
    }
    EzDebug::Log("success resume download {0}", url);
    return true;
}
