/*
 * Replaces files so that readers see either the old content or the complete new one, and clears up
 * after processes that died on the way. WriteFileReplacing writes a temporary, hands it to
 * SyncFile, renames it, then calls SyncFolder; that order makes the result survive a power cut.
 * RemoveStaleTemporaries relies on the name format WriteFileReplacing builds, so the two must
 * change together.
 */
#include "platform/codec/ReplaceFile.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace platform {

namespace fs = std::filesystem;

CodecStatus SyncFile(const std::string& path) {
    // A read-only descriptor is enough: fsync flushes the file's data, whichever descriptor wrote
    // it.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return CodecStatus::Fail("cannot open " + path + ": " + std::strerror(errno));
    std::string error;
    if (::fsync(fd) != 0) error = "cannot flush " + path + ": " + std::strerror(errno);
    ::close(fd);
    return error.empty() ? CodecStatus::Ok() : CodecStatus::Fail(error);
}

void SyncFolder(const fs::path& folder) {
    // The parent path of a bare name such as "a.bin" is empty, which here means the current
    // folder.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

CodecStatus WriteFileReplacing(const std::string& path, const std::function<bool(std::ostream&)>& write) {
    static std::atomic<unsigned> counter{0};
    // The process id separates processes and the counter separates calls within one: "a.bin" may
    // become "a.bin.tmp4321_0", then "a.bin.tmp4321_1".
    std::string temp = path + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
    std::string error;
    try {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = "cannot create " + temp + ": " + std::strerror(errno);
        } else if (!write(out) || !out.flush()) {
            error = "write to " + path + " failed";
        } else {
            // Closed explicitly because the stream's destructor would swallow a late write error.
            out.close();
            if (out.fail()) error = "write to " + path + " failed";
        }
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (error.empty())
        if (auto synced = SyncFile(temp); !synced) error = synced.error();
    std::error_code ec;
    if (error.empty()) {
        fs::rename(temp, path, ec);
        if (ec) error = "cannot replace " + path + ": " + ec.message();
    }
    if (!error.empty()) {
        fs::remove(temp, ec);
        return CodecStatus::Fail(error);
    }
    SyncFolder(fs::path(path).parent_path());
    return CodecStatus::Ok();
}

namespace {

// The writer's process id in a temporary name "NAME.tmp<pid>_<n>", or -1.
long WriterOf(const std::string& name) {
    size_t at = name.rfind(".tmp");
    if (at == std::string::npos) return -1;
    // For "a.bin.tmp4321_7", at is 5, digits is 9 and cut is 13, which gives 4321.
    size_t digits = at + 4, cut = name.find('_', digits);
    if (cut == std::string::npos || cut == digits || cut + 1 == name.size()) return -1;
    for (size_t i = digits; i < name.size(); ++i)
        if (i != cut && (name[i] < '0' || name[i] > '9')) return -1;
    return std::stol(name.substr(digits, cut - digits));
}

}  // namespace

size_t RemoveStaleTemporaries(const std::string& folder) {
    size_t removed = 0;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        std::error_code kind;
        if (!it->is_regular_file(kind)) continue;
        long pid = WriterOf(it->path().filename().string());
        // Signal 0 only probes. Just ESRCH proves the process gone; EPERM, for one, means it lives
        // under another user. Ids of 0 or below would address process groups.
        if (pid <= 0 || pid == ::getpid() || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        std::error_code gone;
        if (fs::remove(it->path(), gone)) ++removed;
    }
    return removed;
}

}  // namespace platform
