#pragma once
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace platform {

// One event of an SDK stand-in: handlers are hooked and unhooked by the id
// that Add answers, and Raise calls them in hooking order. Raise works on a
// copy, so a handler may unhook itself or others while it runs.
template <class... Args>
class SdkEvent {
  public:
    using Handler = std::function<void(Args...)>;

    int Add(Handler h) {
        handlers_.emplace_back(nextId_, std::move(h));
        return nextId_++;
    }
    void Remove(int id) {
        std::erase_if(handlers_, [id](const auto& e) { return e.first == id; });
    }
    void Raise(Args... args) const {
        auto copy = handlers_;
        for (auto& [id, h] : copy) h(args...);
    }
    size_t size() const { return handlers_.size(); }
    void Clear() { handlers_.clear(); }

  private:
    std::vector<std::pair<int, Handler>> handlers_;
    int nextId_ = 1;
};

}  // namespace platform
