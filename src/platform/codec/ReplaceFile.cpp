#include "platform/codec/ReplaceFile.h"

#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace platform {

namespace fs = std::filesystem;

CodecStatus WriteFileReplacing(const std::string& path, const std::function<bool(std::ostream&)>& write) {
    static std::atomic<unsigned> counter{0};
    std::string temp = path + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
    std::string error;
    try {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = "cannot create " + temp + ": " + std::strerror(errno);
        } else if (!write(out) || !out.flush()) {
            error = "write to " + path + " failed";
        } else {
            out.close();
            if (out.fail()) error = "write to " + path + " failed";
        }
    } catch (const std::exception& e) {
        error = e.what();
    }
    std::error_code ec;
    if (error.empty()) {
        fs::rename(temp, path, ec);
        if (ec) error = "cannot replace " + path + ": " + ec.message();
    }
    if (!error.empty()) {
        fs::remove(temp, ec);
        return CodecStatus::Fail(error);
    }
    return CodecStatus::Ok();
}

}  // namespace platform
