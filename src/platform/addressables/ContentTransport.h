#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// How the asset system fetches remote catalogs, hashes and bundles. A fetch
// answers once, on the main thread, either at once or on a later frame;
// progress reports come before the answer. Tests install fakes.
class ContentTransport {
  public:
    struct Reply {
        bool ok = false;  // a 200 reply came and its body is whole
        int status = 0;
        std::vector<uint8_t> body;
        std::string error;
    };
    // Bytes received so far, and the whole length (-1 while unknown).
    using Progress = std::function<void(int64_t received, int64_t total)>;
    using Done = std::function<void(Reply)>;

    virtual ~ContentTransport() = default;
    virtual void Get(const std::string& url, Progress progress, Done done) = 0;

    // A fetch straight into a file, for bodies too large to hold: the file is
    // created (or replaced) and the bytes are hashed as they are written.
    struct FileReply {
        bool ok = false;  // a 200 reply came, and its body is whole in the file
        int status = 0;
        int64_t bytes = 0;
        std::string sha256;  // of the bytes written, lower-case hexadecimal
        std::string error;
    };
    using FileDone = std::function<void(FileReply)>;
    // The default fetches through Get and writes the body out; transports
    // that can stream override it.
    virtual void Download(const std::string& url, const std::string& file, Progress progress, FileDone done);
    // Once a frame, from the asset system, for transports that make progress there.
    virtual void Poll() {}
};

}  // namespace platform
