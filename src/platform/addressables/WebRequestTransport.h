#pragma once
#include <memory>
#include <vector>

#include "platform/addressables/ContentTransport.h"

namespace platform {

class WebRequest;

// The asset system's default transport: the engine's frame-driven web
// requests, polled once a frame; the main thread never waits on the network.
class WebRequestTransport : public ContentTransport {
  public:
    WebRequestTransport();
    ~WebRequestTransport() override;
    void Get(const std::string& url, Progress progress, Done done) override;
    void Poll() override;

  private:
    struct Fetch;
    std::vector<std::unique_ptr<Fetch>> fetches_;
};

}  // namespace platform
