#pragma once
// The wasm builds of libc++ have no threads. The page runs the game on one thread, so the
// game's locks have nothing to guard against and cost nothing here, and work the desktop
// hands to a thread (the analytics check) runs on the spot, inside the frame that asks for
// it: its answer still comes back through the same queue, on the next frame that drains it.
// Included before every source of the web build.
#ifdef __cplusplus
#include <__config>
#ifdef _LIBCPP_HAS_NO_THREADS
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

_LIBCPP_BEGIN_NAMESPACE_STD

class mutex {
public:
    constexpr mutex() noexcept = default;
    mutex(const mutex&) = delete;
    mutex& operator=(const mutex&) = delete;
    void lock() {}
    bool try_lock() { return true; }
    void unlock() {}
};

class recursive_mutex {
public:
    recursive_mutex() noexcept = default;
    recursive_mutex(const recursive_mutex&) = delete;
    recursive_mutex& operator=(const recursive_mutex&) = delete;
    void lock() {}
    bool try_lock() { return true; }
    void unlock() {}
};

// Runs its work to the end in the constructor; joining and detaching are then no-ops.
class thread {
public:
    class id {
    public:
        friend bool operator==(id, id) noexcept { return true; }
    };
    thread() noexcept = default;
    template <class F, class... Args>
    explicit thread(F&& f, Args&&... args) : bJoinable_(true) {
        std::invoke(std::forward<F>(f), std::forward<Args>(args)...);
    }
    thread(thread&& other) noexcept : bJoinable_(std::exchange(other.bJoinable_, false)) {}
    thread& operator=(thread&& other) noexcept {
        bJoinable_ = std::exchange(other.bJoinable_, false);
        return *this;
    }
    bool joinable() const noexcept { return bJoinable_; }
    void join() { bJoinable_ = false; }
    void detach() { bJoinable_ = false; }
    id get_id() const noexcept { return {}; }

private:
    bool bJoinable_ = false;
};

namespace this_thread {
inline thread::id get_id() noexcept { return {}; }
}  // namespace this_thread

_LIBCPP_END_NAMESPACE_STD
#endif
#endif
