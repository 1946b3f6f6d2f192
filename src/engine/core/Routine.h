#pragma once
#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

// What a suspended timed sequence waits for.
enum class WaitKind { None, Seconds, FixedStep, EndOfFrame, NextFrame };

// A timed sequence: a coroutine owned by the behaviour that started it and resumed by
// the engine at the points of the frame its waits name.
class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double seconds = 0;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    Handle Release() { return std::exchange(handle_, {}); }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {
template <WaitKind Kind>
struct SimpleWait {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = Kind; }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits this many seconds of scaled game time (frozen while the time scale is 0).
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = WaitKind::Seconds;
        h.promise().seconds = seconds;
    }
    void await_resume() const noexcept {}
};
struct WaitFixedStep : detail::SimpleWait<WaitKind::FixedStep> {};
struct WaitEndOfFrame : detail::SimpleWait<WaitKind::EndOfFrame> {};
struct NextFrame : detail::SimpleWait<WaitKind::NextFrame> {};

}  // namespace engine
