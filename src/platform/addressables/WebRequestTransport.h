#pragma once
#include <memory>
#include <vector>

#include "platform/addressables/ContentTransport.h"

namespace platform {

class WebRequest;

// The asset system's default transport: the engine's frame-driven web
// requests, polled once a frame; the main thread never waits on the network.
// Downloads into files go through a transfer of its own that writes each
// piece out as it arrives, so a bundle is never held in memory.
class WebRequestTransport : public ContentTransport {
  public:
    WebRequestTransport();
    ~WebRequestTransport() override;
    void Get(const std::string& url, Progress progress, Done done) override;
    void Download(const std::string& url, const std::string& file, Progress progress, FileDone done) override;
    void Poll() override;

  private:
    struct Fetch;
    struct FileFetch;
    void PollFiles();
    std::vector<std::unique_ptr<Fetch>> fetches_;
    std::vector<std::unique_ptr<FileFetch>> files_;
    void* multi_ = nullptr;  // the file transfers' multi handle, made on first use
};

}  // namespace platform
