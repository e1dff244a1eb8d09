#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace platform {

// The listeners of a control's event. Editor listeners come with the
// template and are carried into clones; run-time listeners are added by code
// and stay with their object. Invoke runs the editor ones first.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Answers a token for RemoveListener; 0 for an empty listener.
    int AddListener(Listener l) { return Add(runtime_, std::move(l)); }
    void RemoveListener(int token) { Remove(runtime_, token); }
    // Drops the run-time listeners; editor listeners stay.
    void RemoveAllListeners() { runtime_.clear(); }
    int listenerCount() const { return static_cast<int>(runtime_.size()); }

    int AddPersistentListener(Listener l) { return Add(persistent_, std::move(l)); }
    void RemovePersistentListener(int token) { Remove(persistent_, token); }
    int persistentListenerCount() const { return static_cast<int>(persistent_.size()); }

    // Listeners added or removed by a listener take effect from the next call;
    // the copy also keeps them callable when a listener destroys the owner.
    void Invoke(Args... args) const {
        std::vector<Entry> calls = persistent_;
        calls.insert(calls.end(), runtime_.begin(), runtime_.end());
        for (const Entry& c : calls) c.second(args...);
    }

    // What a clone of the owner gets: the editor listeners.
    UiEvent PersistentCopy() const {
        UiEvent e;
        e.persistent_ = persistent_;
        e.nextToken_ = nextToken_;
        return e;
    }

private:
    using Entry = std::pair<int, Listener>;
    int Add(std::vector<Entry>& list, Listener l) {
        if (!l) return 0;
        list.emplace_back(nextToken_, std::move(l));
        return nextToken_++;
    }
    static void Remove(std::vector<Entry>& list, int token) {
        std::erase_if(list, [token](const Entry& e) { return e.first == token; });
    }

    int nextToken_ = 1;
    std::vector<Entry> persistent_, runtime_;
};

}  // namespace platform
