#include "assets/ResUnzip.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <unordered_set>

#include "framework/EzDebug.h"
#include "framework/FileUtility.h"
#include "platform/codec/Hash.h"
#include "platform/codec/Json.h"
#include "platform/codec/Zip.h"
#include "platform/codec/ZipIndex.h"
#include "platform/engine/Application.h"

namespace fs = std::filesystem;

namespace {

// The engine's data path is the installed package on the device.
std::string PackagePath() {
    return platform::Application::dataPath();
}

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
    zipFile.reset();
    staging.clear();
    batches.clear();
    batchIndex = 0;
    closing = false;
    extraCopiers = 0;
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

bool ResUnzip::IsUnzipDone() {
    const std::string version = platform::Application::version();
    packageDigest = platform::Sha256HexOfFile(PackagePath());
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
        zipFile.reset();
        staging.clear();
        batches.clear();
        batchIndex = 0;
        closing = false;
    }
    reader = std::thread([this, zipPath, unZipPath] { ReadEntries(zipPath, unZipPath); });
}

namespace {

// Writes all of `n` bytes; false on a failure.
bool WriteAll(int fd, const uint8_t* p, size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

// Moves everything in `from` into `to`: a name `to` lacks goes over with one
// rename, whole folder and all; a folder both hold is merged; a file replaces
// the file of its name in one step. Throws on a failure.
void MoveTree(const std::string& from, const std::string& to) {
    std::vector<std::pair<std::string, bool>> names;  // name, is a folder
    {
        DIR* d = ::opendir(from.c_str());
        if (!d) throw std::runtime_error("cannot read " + from + ": " + std::strerror(errno));
        while (const dirent* e = ::readdir(d)) {
            std::string n = e->d_name;
            if (n == "." || n == "..") continue;
            bool folder = e->d_type == DT_DIR;
            if (e->d_type == DT_UNKNOWN) {
                struct stat st {};
                folder = ::lstat((from + "/" + n).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
            }
            names.emplace_back(std::move(n), folder);
        }
        ::closedir(d);
    }
    for (const auto& [name, folder] : names) {
        std::string src = from + "/" + name, dst = to + "/" + name;
        if (::renameat2(AT_FDCWD, src.c_str(), AT_FDCWD, dst.c_str(), RENAME_NOREPLACE) == 0) continue;
        if (errno != EEXIST)
            throw std::runtime_error("cannot move " + dst + " into place: " + std::strerror(errno));
        if (folder) {
            MoveTree(src, dst);
            ::rmdir(src.c_str());
        } else if (::rename(src.c_str(), dst.c_str()) != 0) {
            throw std::runtime_error("cannot move " + dst + " into place: " + std::strerror(errno));
        }
    }
}

// Batches stay small enough that the four writers share a folder's work.
constexpr int kBatchEntries = 64;
constexpr uint64_t kBatchBytes = 1 << 20;

std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

void ResUnzip::ReadEntries(std::string zipPath, std::string unZipPath) {
    isSuccess = false;
    std::vector<std::thread> writers;
    int w = 0;
    const std::string stage = unZipPath + "/" + kStagingFolder;
    bool staged = false;
    try {
        std::error_code ec;
        fs::create_directories(unZipPath, ec);
        if (ec) throw std::runtime_error("cannot make " + unZipPath + ": " + ec.message());
        auto opened = platform::ZipIndex::OpenFile(zipPath);
        if (!opened) throw std::runtime_error(opened.error());
        auto index = std::make_shared<const platform::ZipIndex>(std::move(*opened));
        const std::vector<platform::ZipIndexEntry>& entries = index->Entries();
        const size_t count = entries.size();
        const std::string root = APK_RES_ROOT;
        std::vector<EntryData> list;
        std::vector<Batch> runs;
        std::unordered_set<std::string> seen;
        std::set<std::string> folders;  // sorted: a folder comes before what it holds
        auto addFolders = [&](std::string f) {
            while (!f.empty() && folders.insert(f).second) f = FolderOf(f);
        };
        std::string lastFolder;
        uint64_t batchBytes = 0;
        for (size_t n = 0; n < count; ++n) {
            zipReadProgress = float(n + 1) / float(count);
            const platform::ZipIndexEntry& entry = entries[n];
            const std::string& name = entry.name;
            // Package names are outside input: none may lead out of the target
            // folder, and two spellings of one file ("d//f", "./d/f") would have
            // two writers mixing their bytes in it. The whole list is checked
            // before the first file is written.
            std::string normal = platform::ZipArchive::NormalizeEntryName(name);
            if (normal.empty()) {
                // Outside "assets/" the package's names are not ours to judge.
                if (isApkRes && name.rfind(root, 0) != 0) continue;
                if (entry.isDirectory && platform::ZipArchive::IsSafeEntryName(name)) continue;  // "./"
                throw std::runtime_error("zip entry leaves the target folder: " + name);
            }
            if (isApkRes) {
                if (normal.rfind(root, 0) != 0) continue;
                normal.erase(0, root.size());
                if (normal.empty() || normal.rfind("bin", 0) == 0) continue;
            }
            if (normal == kStagingFolder || normal.rfind(std::string(kStagingFolder) + "/", 0) == 0)
                throw std::runtime_error("zip entry takes the staging folder's name: " + name);
            if (entry.isDirectory) {
                addFolders(normal);  // empty folders are made too
                continue;
            }
            if (entry.isSymlink) {
                // A link could point anywhere on the device; its target is not content.
                EzDebug::LogWarning("unzip: {0} is a symbolic link and is not unpacked", name);
                continue;
            }
            if (!seen.insert(normal).second)
                throw std::runtime_error("two zip entries name the file " + normal + " (" + name + ")");
            std::string folder = FolderOf(normal);
            addFolders(folder);
            const int at = static_cast<int>(list.size());
            if (runs.empty() || folder != lastFolder || at - runs.back().begin >= kBatchEntries ||
                batchBytes >= kBatchBytes) {
                runs.push_back({at, at});
                batchBytes = 0;
                lastFolder = std::move(folder);
            }
            runs.back().end = at + 1;
            batchBytes += entry.size;
            list.push_back({std::move(normal), static_cast<uint64_t>(n)});
        }
        for (const std::string& f : folders)
            if (seen.count(f)) throw std::runtime_error("zip entries name " + f + " as a file and a folder");

        w = std::min<int>(static_cast<int>(list.size()), MAX_WRITE_THREAD_COUNT);
        if (w > 0) {
            // What an interrupted run staged is not trusted: start afresh.
            fs::remove_all(stage, ec);
            if (::mkdir(stage.c_str(), 0777) != 0)
                throw std::runtime_error("cannot make " + stage + ": " + std::strerror(errno));
            staged = true;
            // Each folder once, parents first, with no look-up before.
            for (const std::string& f : folders)
                if (::mkdir((stage + "/" + f).c_str(), 0777) != 0)
                    throw std::runtime_error("cannot make the folder " + f + ": " + std::strerror(errno));
        }
        dataCount = static_cast<int>(list.size());
        {
            std::lock_guard<std::mutex> lock(lock4Entry);
            data = std::move(list);
            batches = std::move(runs);
            batchIndex = 0;
            zipFile = index;
            staging = stage;
        }
        for (int k = 0; k < w; ++k) writers.emplace_back([this, k] { WriteEntries(k); });
        {
            std::unique_lock<std::mutex> lock(lock4Finish);
            finishPulse.wait(lock, [&] { return finishThreadNum == w; });
        }
        for (auto& t : writers) t.join();
        writers.clear();
        {
            std::lock_guard<std::mutex> lock(lock4Entry);
            closing = true;
        }
        {
            std::unique_lock<std::mutex> lock(lock4Finish);
            finishPulse.wait(lock, [&] { return extraCopiers == 0; });
        }
        if (w > 0 && !writerFailed) {
            // Every file is complete: the staged tree goes live.
            MoveTree(stage, unZipPath);
            ::rmdir(stage.c_str());
            staged = false;
            isSuccess = true;
        }
    } catch (const std::exception& e) {
        for (auto& t : writers) t.join();
        EzDebug::LogError("unzip {0} failed: {1}", zipPath, e.what());
        isSuccess = false;
    }
    if (staged) {
        std::error_code ec;
        fs::remove_all(stage, ec);
    }
    Done();
}

void ResUnzip::WriteEntries(int k) {
    bool ok = CopyRemaining();
    if (!ok) writerFailed = true;
    EzDebug::Log("write thread {0} done", k);
    std::lock_guard<std::mutex> lock(lock4Finish);
    ++finishThreadNum;
    finishPulse.notify_all();
}

bool ResUnzip::CopyRemaining() {
    std::shared_ptr<const platform::ZipIndex> index;
    std::string stage;
    {
        std::lock_guard<std::mutex> lock(lock4Entry);
        index = zipFile;
        stage = staging;
    }
    if (!index) return true;
    platform::ZipInflater inflater;
    return CopyRemaining(*index, inflater, stage);
}

namespace {
std::function<void()>& BatchTakenHook() {
    static std::function<void()> hook;
    return hook;
}
}  // namespace

void ResUnzip::SetBatchTakenHookForTests(std::function<void()> hook) { BatchTakenHook() = std::move(hook); }

bool ResUnzip::CopyRemaining(const platform::ZipIndex& index, platform::ZipInflater& inflater,
                             const std::string& stage) {
    for (;;) {
        Batch b{};
        {
            std::lock_guard<std::mutex> lock(lock4Entry);
            if (closing || batchIndex >= batches.size()) return true;
            b = batches[batchIndex++];
            entryIndex = b.end;
            handedOut = entryIndex;
        }
        if (BatchTakenHook()) BatchTakenHook()();
        // A batch lies in one folder: it is looked up once, and each file is
        // created by its name in it.
        const std::string& first = data[static_cast<size_t>(b.begin)].path;
        const size_t leafAt = first.rfind('/') + 1;  // 0 at the top
        std::string folder = leafAt == 0 ? stage : stage + "/" + first.substr(0, leafAt - 1);
        int dir = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (dir < 0) {
            EzDebug::LogError("unzip: cannot open the folder of {0}: {1}", first, std::strerror(errno));
            return false;
        }
        for (int i = b.begin; i < b.end; ++i) {
            const EntryData& e = data[static_cast<size_t>(i)];
            int fd = ::openat(dir, e.path.c_str() + leafAt, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            platform::CodecStatus st =
                fd < 0 ? platform::CodecStatus::Fail(std::strerror(errno))
                       : inflater.Unpack(index, e.zipEntry,
                                         [fd](const uint8_t* p, size_t n) { return WriteAll(fd, p, n); });
            if (fd >= 0 && ::close(fd) != 0 && st) st = platform::CodecStatus::Fail(std::strerror(errno));
            if (!st) {
                ::close(dir);
                EzDebug::LogError("unzip: cannot write {0}: {1}", e.path, st.error());
                return false;
            }
        }
        ::close(dir);
    }
}

void ResUnzip::ExtractFile() {
    {
        std::lock_guard<std::mutex> lock(lock4Finish);
        ++extraCopiers;
    }
    if (!CopyRemaining()) writerFailed = true;
    std::lock_guard<std::mutex> lock(lock4Finish);
    --extraCopiers;
    finishPulse.notify_all();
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
        batches.clear();
        zipFile.reset();
        staging.clear();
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
