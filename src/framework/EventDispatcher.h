#pragma once
#include <any>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

// An event key: a value of any enumeration. Keys of different enumerations
// never meet, even with equal values.
class EventKey {
public:
    template <class E>
        requires std::is_enum_v<E>
    EventKey(E e) : type_(typeid(E)), value_(static_cast<int64_t>(e)) {}

    std::type_index type() const { return type_; }
    int64_t value() const { return value_; }
    bool operator==(const EventKey&) const = default;

    struct Hash {
        size_t operator()(const EventKey& k) const {
            return k.type_.hash_code() * 31u + std::hash<int64_t>()(k.value_);
        }
    };

private:
    std::type_index type_;
    int64_t value_;
};

// The argument-array signature: a list of values of any kind.
using EventArgs = std::vector<std::any>;

// A listener of the given argument types with an identity: two listeners are
// the same when they are the same function bound to the same object, which
// lets a listener be removed by handing in an equal one.
template <class... Args>
class EventListener {
public:
    using Fn = std::function<void(const Args&...)>;

    // A free function.
    template <class... P>
        requires(sizeof...(P) == sizeof...(Args) && (std::is_same_v<std::decay_t<P>, Args> && ...))
    EventListener(void (*fn)(P...)) : fn_(fn), kind_(Kind::Function) {
        Keep(fn);
    }
    // A member function bound to its object.
    template <class T, class... P>
        requires(sizeof...(P) == sizeof...(Args) && (std::is_same_v<std::decay_t<P>, Args> && ...))
    EventListener(T* target, void (T::*method)(P...))
        : fn_([target, method](const Args&... a) { (target->*method)(a...); }), target_(target),
          kind_(Kind::Method) {
        Keep(method);
    }
    template <class T, class... P>
        requires(sizeof...(P) == sizeof...(Args) && (std::is_same_v<std::decay_t<P>, Args> && ...))
    EventListener(const T* target, void (T::*method)(P...) const)
        : fn_([target, method](const Args&... a) { (target->*method)(a...); }), target_(target),
          kind_(Kind::Method) {
        Keep(method);
    }
    // Any callable, identified by the caller's pair (target, key): the form for
    // lambdas and for script functions.
    EventListener(const void* target, const void* key, Fn fn)
        : fn_(std::move(fn)), target_(target), kind_(Kind::Keyed) {
        Keep(key);
    }

    void operator()(const Args&... args) const { fn_(args...); }
    // False for a keyed listener made without a callable.
    explicit operator bool() const { return static_cast<bool>(fn_); }
    bool operator==(const EventListener& o) const {
        return kind_ == o.kind_ && target_ == o.target_ && id_ == o.id_;
    }

private:
    enum class Kind : uint8_t { Function, Method, Keyed };
    template <class F>
    void Keep(const F& f) {
        static_assert(sizeof(F) <= sizeof(id_), "function identity does not fit");
        std::memcpy(id_.data(), &f, sizeof(F));
    }

    Fn fn_;
    const void* target_ = nullptr;
    Kind kind_;
    std::array<unsigned char, 2 * sizeof(void*)> id_{};
};

template <class... P>
EventListener(void (*)(P...)) -> EventListener<std::decay_t<P>...>;
template <class T, class... P>
EventListener(T*, void (T::*)(P...)) -> EventListener<std::decay_t<P>...>;
template <class T, class... P>
EventListener(const T*, void (T::*)(P...) const) -> EventListener<std::decay_t<P>...>;

namespace event_detail {

// The readable name of a type, for log lines.
std::string TypeName(const std::type_info& type);

class ListenerListBase {
public:
    virtual ~ListenerListBase() = default;
    virtual bool empty() const = 0;
    // The signature's text form, e.g. "Action<int>".
    virtual std::string Signature() const = 0;
};

template <class... Args>
class ListenerList final : public ListenerListBase {
public:
    std::vector<EventListener<Args...>> listeners;

    bool empty() const override { return listeners.empty(); }
    std::string Signature() const override { return SignatureName(); }
    static std::string SignatureName() {
        if constexpr (sizeof...(Args) == 0) {
            return "Action";
        } else {
            std::string s = "Action<";
            bool first = true;
            ((s += (first ? "" : ", ") + TypeName(typeid(Args)), first = false), ...);
            return s + ">";
        }
    }
    // Removes the last occurrence; false when absent.
    bool Remove(const EventListener<Args...>& l) {
        for (size_t i = listeners.size(); i-- > 0;)
            if (listeners[i] == l) {
                listeners.erase(listeners.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        return false;
    }
};

}  // namespace event_detail

// Listeners by event key; every key holds listeners of one signature, called
// in the order they were added. Main thread only.
class EventDispatcher {
public:
    template <class... Args>
    void AddEventListener(EventKey key, EventListener<Args...> listener) {
        if (!CheckAddEvent(key, listener)) return;
        auto& slot = _eventDic[key];
        if (!slot) slot = std::make_unique<event_detail::ListenerList<Args...>>();
        static_cast<event_detail::ListenerList<Args...>&>(*slot).listeners.push_back(std::move(listener));
    }

    template <class... Args>
    void RemoveEventListener(EventKey key, const EventListener<Args...>& listener) {
        if (!CheckRemoveEvent(key, listener)) return;
        auto it = _eventDic.find(key);
        auto& list = static_cast<event_detail::ListenerList<Args...>&>(*it->second);
        list.Remove(listener);
        if (list.empty()) _eventDic.erase(it);
    }

    // Calls the key's listeners when they take exactly these argument types.
    template <class... Args>
    void DispatchEvent(EventKey key, const Args&... args) {
        auto* list = Find<std::decay_t<Args>...>(key);
        if (!list || list->empty()) return;
        // A listener may add or remove listeners; this call goes to those present now.
        auto snapshot = list->listeners;
        for (auto& l : snapshot) l(args...);
    }

    // Enters the key when missing; refuses a listener of another signature
    // than the key's (logged), and drops an earlier copy of the same listener
    // so that none is held twice.
    template <class... Args>
    bool CheckAddEvent(EventKey key, const EventListener<Args...>& listener) {
        auto [it, added] = _eventDic.try_emplace(key);
        auto& slot = it->second;
        if (added || !slot || slot->empty()) {
            slot.reset();
            return true;
        }
        auto* list = dynamic_cast<event_detail::ListenerList<Args...>*>(slot.get());
        if (!list) {
            LogDiffSignature(key, *slot, event_detail::ListenerList<Args...>::SignatureName());
            return false;
        }
        list->Remove(listener);
        return true;
    }

    template <class... Args>
    bool CheckRemoveEvent(EventKey key, const EventListener<Args...>&) {
        auto* list = Find<Args...>(key);
        return list && !list->empty();
    }

    void TryRemoveTypeWithZeroListener(EventKey key);

    // Whether the key is present (with or without listeners).
    bool HasKey(EventKey key) const { return _eventDic.count(key) != 0; }
    void Clear() { _eventDic.clear(); }

private:
    template <class... Args>
    event_detail::ListenerList<Args...>* Find(EventKey key) {
        auto it = _eventDic.find(key);
        if (it == _eventDic.end() || !it->second) return nullptr;
        return dynamic_cast<event_detail::ListenerList<Args...>*>(it->second.get());
    }
    static void LogDiffSignature(EventKey key, const event_detail::ListenerListBase& stored, const std::string& added);

    std::unordered_map<EventKey, std::unique_ptr<event_detail::ListenerListBase>, EventKey::Hash> _eventDic;
};
