// Timed sequences as C++20 coroutines. A component starts one with StartRoutine(Fade()); inside,
// `co_await Wait(seconds)`, `co_await NextFrame()`, `co_await EndOfFrame()`, or `co_await Other()`
// to run another sequence and wait for its end. A wait of s seconds resumes on the first frame
// whose accumulated frame time since the wait began reaches s (0 resumes on the next frame).
// Sequences resume after the frame's Update calls; end-of-frame waits after drawing.
#pragma once

#include <cstdint>
#include <exception>
#include <utility>

#include "engine/core/coroutine.h"

namespace engine {

class Component;

enum class WaitKind : uint8_t { None, Seconds, NextFrame, EndOfFrame, Routine };

// Identifies a started sequence; stays valid (and reads as finished) after it ends.
struct RoutineHandle {
    uint64_t id = 0;
    bool running() const;
    explicit operator bool() const { return id != 0; }
};

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        float seconds = 0.0f;
        float elapsed = 0.0f;
        uint64_t waitFrame = 0;      // the frame the wait began in
        uint64_t waitRoutine = 0;    // Routine waits: the sequence waited for
        Component* owner = nullptr;  // set when started

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a sequence from another runs it under the same owner and waits for its end.
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

struct Wait {
    explicit Wait(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitFor {
    explicit WaitFor(RoutineHandle r) : routine(r) {}
    RoutineHandle routine;
    bool await_ready() const noexcept { return !routine.running(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
