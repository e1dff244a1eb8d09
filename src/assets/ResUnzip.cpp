#include "assets/ResUnzip.h"

#include <fcntl.h>
#include <unistd.h>
#include <zip.h>

#include <cerrno>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>

#include "framework/EzDebug.h"
#include "framework/FileUtility.h"
#include "platform/codec/Hash.h"
#include "platform/codec/Json.h"
#include "platform/codec/Zip.h"
#include "platform/engine/Application.h"

namespace fs = std::filesystem;

namespace {

struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

// Handles on the package are opened one at a time: each open reads process-wide
// time zone state of the C library. They still overlap the reader's listing.
zip_t* OpenPackage(const std::string& path) {
    static std::mutex openLock;
    std::lock_guard<std::mutex> g(openLock);
    int code = 0;
    return zip_open(path.c_str(), ZIP_RDONLY, &code);
}

// The engine's data path is the installed package on the device.
std::string PackagePath() {
    return platform::Application::dataPath();
}

constexpr const char* kPartSuffix = ".unzip-part";

std::string MarkerPath() {
    return FileUtility::GetFileWriteFullPath(ResUnzip::apkResDoneFile);
}

}  // namespace

ResUnzip& ResUnzip::Instance() {
    static ResUnzip s_instance;
    return s_instance;
}

ResUnzip::~ResUnzip() {
    JoinReader();
}

void ResUnzip::JoinReader() {
    if (reader.joinable()) reader.join();
}

void ResUnzip::ResetForTests() {
    JoinReader();
    isApkRes = false;
    data.clear();
    dataCount = 0;
    zipFile.clear();
    listed = false;
    writersWanted = 0;
    running = false;
    entryIndex = 0;
    handedOut = 0;
    finishThreadNum = 0;
    zipReadProgress = 0;
    isDone = false;
    writerFailed = false;
    finishHandle = nullptr;
    isSuccess = false;
    unzipInfo = {};
    packageDigest.clear();
    decision.clear();
}

namespace {

// SHA-256 of a file, read in pieces; empty when it cannot be read.
std::string FileDigest(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    platform::HashStream sha(platform::HashStream::Kind::Sha256);
    std::vector<char> buffer(size_t{1} << 20);
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        if (in.gcount() > 0)
            sha.Update({reinterpret_cast<const uint8_t*>(buffer.data()), static_cast<size_t>(in.gcount())});
    }
    return in.bad() ? std::string() : sha.FinishHex();
}

}  // namespace

bool ResUnzip::IsUnzipDone() {
    const std::string version = platform::Application::version();
    packageDigest = FileDigest(PackagePath());
    decision = "nothing was unpacked before";
    std::string path = MarkerPath();
    if (path.empty() || !FileUtility::IsFileExist(path)) return false;
    std::optional<std::string> text = FileUtility::GetStrFromPath(path, false);
    auto doc = text ? platform::JsonParse(*text) : platform::CodecResult<rapidjson::Document>::Fail("");
    if (!doc) {
        decision = "the marker of the last unpacking cannot be read";
        return false;
    }
    unzipInfo.versionCode = platform::JsonGetString(*doc, "versionCode").value_or("");
    unzipInfo.digest = platform::JsonGetString(*doc, "digest").value_or("");
    if (unzipInfo.versionCode != version) {
        decision = "version " + unzipInfo.versionCode + " was unpacked, this is " + version;
        return false;
    }
    if (packageDigest.empty() || unzipInfo.digest != packageDigest) {
        decision = "the package changed since version " + version + " was unpacked";
        return false;
    }
    decision = "version " + version + " of this package is unpacked already";
    return true;
}

void ResUnzip::ReleaseApkRes(std::function<void(bool)> finishCb) {
    isSuccess = false;
    unzipInfo = {};
    if (IsUnzipDone()) {
        isSuccess = true;
        finishHandle = std::move(finishCb);
        isDone.store(true, std::memory_order_release);
        return;
    }
    isApkRes = true;
    Unzip(PackagePath(), FileUtility::DirRoot2Path(), std::move(finishCb));
}

void ResUnzip::Unzip(const std::string& zipPath, const std::string& unZipPath,
                     std::function<void(bool)> finishCb) {
    if (running.exchange(true)) throw std::logic_error("an unpacking is already running");
    JoinReader();
    EzDebug::Log("start unzip");
    zipReadProgress = 0;
    entryIndex = 0;
    handedOut = 0;
    isDone = false;
    finishThreadNum = 0;
    writerFailed = false;
    finishHandle = std::move(finishCb);
    {
        std::lock_guard<std::mutex> lock(lock4Entry);
        zipFile = zipPath;
        listed = false;
        writersWanted = 0;
    }
    reader = std::thread([this, zipPath, unZipPath] { ReadEntries(zipPath, unZipPath); });
}

void ResUnzip::ReadEntries(std::string zipPath, std::string unZipPath) {
    std::vector<EntryData> list;
    isSuccess = false;
    std::vector<std::thread> writers;
    int w = 0;
    try {
        std::error_code ec;
        fs::create_directories(unZipPath, ec);
        if (ec) throw std::runtime_error("cannot make " + unZipPath + ": " + ec.message());
        std::unique_ptr<zip_t, ZipCloser> za(OpenPackage(zipPath));
        if (!za) throw std::runtime_error("cannot open the package " + zipPath);
        // The writers start now: each opens its own handle on the package while
        // this thread lists it, then waits for the list. Not before this open:
        // the library's first open sets up process-wide time zone state.
        for (int k = 0; k < MAX_WRITE_THREAD_COUNT; ++k) writers.emplace_back([this, k] { WriteEntries(k); });
        zip_int64_t count = zip_get_num_entries(za.get(), 0);
        const std::string root = APK_RES_ROOT;
        std::set<std::string> seen;
        for (zip_int64_t n = 0; n < count; ++n) {
            zipReadProgress = float(n + 1) / float(count);
            const char* entryName = zip_get_name(za.get(), static_cast<zip_uint64_t>(n), 0);
            if (!entryName) throw std::runtime_error("cannot read the package's entry list");
            std::string name = entryName;
            if (name.empty() || name.back() == '/') continue;  // a folder
            // Package names are outside input: none may lead out of the target
            // folder, and two spellings of one file ("d//f", "./d/f") would have
            // two writers mixing their bytes in it. The whole list is checked
            // before the first file is written.
            std::string normal = platform::ZipArchive::NormalizeEntryName(name);
            if (normal.empty()) {
                // Outside "assets/" the package's names are not ours to judge.
                if (isApkRes && name.rfind(root, 0) != 0) continue;
                throw std::runtime_error("zip entry leaves the target folder: " + std::string(entryName));
            }
            if (isApkRes) {
                if (normal.rfind(root, 0) != 0) continue;
                normal.erase(0, root.size());
                if (normal.empty() || normal.rfind("bin", 0) == 0) continue;
            }
            if (!seen.insert(normal).second)
                throw std::runtime_error("two zip entries name the file " + normal + " (" + entryName + ")");
            list.push_back({unZipPath + "/" + normal, static_cast<uint64_t>(n)});
        }
        za.reset();
        w = std::min<int>(static_cast<int>(list.size()), MAX_WRITE_THREAD_COUNT);
        dataCount = static_cast<int>(list.size());
        Publish(std::move(list), w);
        if (w > 0) {
            std::unique_lock<std::mutex> lock(lock4Finish);
            finishPulse.wait(lock, [&] { return finishThreadNum == w; });
        }
        for (auto& t : writers) t.join();
        isSuccess = w > 0 && !writerFailed;
    } catch (const std::exception& e) {
        Publish({}, 0);
        for (auto& t : writers) t.join();
        EzDebug::LogError("unzip {0} failed: {1}", zipPath, e.what());
        isSuccess = false;
    }
    Done();
}

void ResUnzip::Publish(std::vector<EntryData> list, int writerCount) {
    {
        std::lock_guard<std::mutex> lock(lock4Entry);
        data = std::move(list);
        writersWanted = writerCount;
        listed = true;
    }
    listPulse.notify_all();
}

void ResUnzip::WriteEntries(int k) {
    std::string package;
    {
        std::lock_guard<std::mutex> lock(lock4Entry);
        package = zipFile;
    }
    // libzip handles are not shared across threads: each copier opens its own.
    std::unique_ptr<zip_t, ZipCloser> za(package.empty() ? nullptr : OpenPackage(package));
    {
        std::unique_lock<std::mutex> lock(lock4Entry);
        listPulse.wait(lock, [&] { return listed; });
        // Only as many writers as entries, up to four, take part.
        if (k >= writersWanted) return;
    }
    bool ok = false;
    if (package.empty())
        ok = true;
    else if (!za)
        EzDebug::LogError("unzip: cannot open {0}", package);
    else
        ok = CopyRemaining(za.get());
    if (!ok) writerFailed = true;
    EzDebug::Log("write thread {0} done", k);
    std::lock_guard<std::mutex> lock(lock4Finish);
    ++finishThreadNum;
    finishPulse.notify_all();
}

bool ResUnzip::CopyRemaining() {
    std::string package;
    {
        std::lock_guard<std::mutex> lock(lock4Entry);
        package = zipFile;
    }
    if (package.empty()) return true;
    std::unique_ptr<zip_t, ZipCloser> za(OpenPackage(package));
    if (!za) {
        EzDebug::LogError("unzip: cannot open {0}", package);
        return false;
    }
    return CopyRemaining(za.get());
}

namespace {

// Writes all of `n` bytes; false on a failure.
bool WriteAll(int fd, const char* p, size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

}  // namespace

bool ResUnzip::CopyRemaining(zip_t* za) {
    // Large reads and writes: a file of a few hundred KiB in a handful of calls.
    std::vector<char> buf(256 * 1024);
    std::string madeFolder;  // the last folder this copier made; entries come folder by folder
    for (;;) {
        std::string target;
        uint64_t index = 0;
        {
            std::lock_guard<std::mutex> lock(lock4Entry);
            if (entryIndex >= static_cast<int>(data.size())) return true;
            const EntryData& e = data[static_cast<size_t>(entryIndex++)];
            handedOut = entryIndex;
            target = e.path;
            index = e.zipEntry;
        }
        std::error_code ec;
        std::string folder = target.substr(0, target.rfind('/'));
        if (folder != madeFolder) {
            fs::create_directories(folder, ec);
            if (ec) {
                EzDebug::LogError("unzip: cannot make the folder of {0}: {1}", target, ec.message());
                return false;
            }
            madeFolder = std::move(folder);
        }
        std::unique_ptr<zip_file_t, ZipCloser> in(zip_fopen_index(za, index, 0));
        // Written under a name of its own and moved into place when complete,
        // so a reader never sees a half-written file at the target.
        std::string part = target + kPartSuffix;
        int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        bool ok = in && fd >= 0;
        while (ok) {
            zip_int64_t n = zip_fread(in.get(), buf.data(), buf.size());
            if (n < 0) ok = false;
            if (n <= 0) break;
            ok = WriteAll(fd, buf.data(), static_cast<size_t>(n));
        }
        if (fd >= 0 && ::close(fd) != 0) ok = false;
        if (ok) fs::rename(part, target, ec);
        if (!ok || ec) {
            fs::remove(part, ec);
            EzDebug::LogError("unzip: cannot write {0}", target);
            return false;
        }
    }
}

void ResUnzip::ExtractFile() {
    if (!CopyRemaining()) writerFailed = true;
}

void ResUnzip::Done() {
    EzDebug::Log("Resunzip done");
    if (isApkRes) {
        if (isSuccess) {
            unzipInfo.versionCode = platform::Application::version();
            rapidjson::Document doc(rapidjson::kObjectType);
            unzipInfo.digest = packageDigest;
            doc.AddMember("versionCode", rapidjson::Value(unzipInfo.versionCode.c_str(), doc.GetAllocator()),
                          doc.GetAllocator());
            doc.AddMember("digest", rapidjson::Value(unzipInfo.digest.c_str(), doc.GetAllocator()),
                          doc.GetAllocator());
            std::string json = platform::JsonWrite(doc);
            try {
                FileUtility::WriteFile(MarkerPath(),
                                       {reinterpret_cast<const uint8_t*>(json.data()), json.size()});
            } catch (const std::exception& e) {
                // The copy stands; the next launch only copies again.
                EzDebug::LogError("unzip: cannot write the marker: {0}", e.what());
            }
        }
        isApkRes = false;
    }
    {
        std::lock_guard<std::mutex> lock(lock4Entry);
        data.clear();
        zipFile.clear();
    }
    dataCount = 0;
    running = false;
    isDone.store(true, std::memory_order_release);
}

platform::Routine ResUnzip::WaitFor(std::function<void(bool)> finish) {
    if (finish) finishHandle = std::move(finish);
    while (!isDone.load(std::memory_order_acquire)) co_await platform::NextFrame{};
    auto cb = std::move(finishHandle);
    finishHandle = nullptr;
    if (cb) cb(isSuccess);
}

float ResUnzip::GetProgress() const {
    if (isDone.load(std::memory_order_acquire)) return 1;
    float p = 0.3f * zipReadProgress.load();
    if (int n = dataCount.load(); n > 0) p += 0.7f * float(handedOut.load()) / float(n);
    return p;
}
