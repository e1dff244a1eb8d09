#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

// A provider the asset system asks for data; found by its class.
class ResourceProvider : public std::enable_shared_from_this<ResourceProvider> {
  public:
    virtual ~ResourceProvider() = default;
};

// One request for a text: where it lives, and its single answer.
class ProvideHandle {
  public:
    using Answer = std::function<void(bool ok, std::optional<std::string> text, const std::string& error)>;

    ProvideHandle(std::string internalId, Answer answer)
        : internalId_(std::move(internalId)), answer_(std::move(answer)) {}

    const std::string& InternalId() const { return internalId_; }
    bool completed() const { return completed_; }
    // The first answer counts; later ones are ignored.
    void Complete(std::optional<std::string> text, bool ok, const std::string& error = {}) {
        if (completed_) return;
        completed_ = true;
        if (answer_) answer_(ok, std::move(text), error);
    }

  private:
    std::string internalId_;
    Answer answer_;
    bool completed_ = false;
};

// Fetches texts (the content server's catalog hash) through the asset
// system's transport.
class TextDataProvider : public ResourceProvider {
  public:
    virtual void Provide(const std::shared_ptr<ProvideHandle>& request);
    // The text as the requested kind; none when it does not convert. Texts
    // are asked for as texts, so any text converts.
    virtual std::optional<std::string> Convert(const std::string& text) const { return text; }
};

}  // namespace platform
