#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace platform {

// What a frame-driven routine waits for before its next segment runs.
struct RoutineWait {
    enum class Kind { None, NextFrame, EndOfFrame, Seconds, RealSeconds, Until };
    Kind kind = Kind::None;
    float seconds = 0;            // Seconds / RealSeconds: how long
    std::function<bool()> until;  // Until: resume once this answers true
};

// The return type of a routine: `Routine Fade() { co_await WaitForSeconds{1}; }`.
// Started with Behaviour::StartCoroutine, which runs the first segment at once.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(h_); }
    bool done() const { return !h_ || h_.done(); }
    // Runs the next segment; answers false once the routine has finished.
    bool Resume() {
        if (done()) return false;
        h_.promise().wait = {};
        h_.resume();
        return !h_.done();
    }
    const RoutineWait& wait() const { return h_.promise().wait; }
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }

private:
    Handle h_;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait w;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(w); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Awaitables of a routine.
struct NextFrame {
    auto operator co_await() const { return detail::WaitAwaiter{{RoutineWait::Kind::NextFrame, 0, {}}}; }
};
struct EndOfFrame {
    auto operator co_await() const { return detail::WaitAwaiter{{RoutineWait::Kind::EndOfFrame, 0, {}}}; }
};
struct WaitForSeconds {  // scaled time
    float seconds;
    auto operator co_await() const { return detail::WaitAwaiter{{RoutineWait::Kind::Seconds, seconds, {}}}; }
};
struct WaitForSecondsRealtime {
    float seconds;
    auto operator co_await() const { return detail::WaitAwaiter{{RoutineWait::Kind::RealSeconds, seconds, {}}}; }
};
struct WaitUntil {
    std::function<bool()> predicate;
    auto operator co_await() const { return detail::WaitAwaiter{{RoutineWait::Kind::Until, 0, predicate}}; }
};

}  // namespace platform
