#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

using RoutineId = std::uint64_t;

// What a suspended routine waits for before the scheduler resumes it.
struct RoutineWait {
    enum class Kind { NextFrame, GameSeconds, RealSeconds, Until, Child };
    Kind kind = Kind::NextFrame;
    double until = 0;  // absolute game or real time, set when the wait begins
    float seconds = 0;
    std::function<bool()> condition;
    RoutineId child = 0;
};

// A timed sequence written as a C++20 coroutine:
//   Routine Countdown() { for (int i = 3; i > 0; --i) { Show(i); co_await WaitForSeconds(1); } }
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { Destroy(); }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it as a child; the parent goes on when the child has finished.
    bool await_ready() const noexcept { return Done(); }
    void await_suspend(std::coroutine_handle<promise_type> parent);
    void await_resume() const noexcept {}

private:
    void Destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Awaitables. Each sets what the suspended routine waits for; the scheduler resumes it.
struct WaitAwaitable {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
    void await_resume() const noexcept {}
};

inline WaitAwaitable WaitForSeconds(float seconds) {
    return {RoutineWait{RoutineWait::Kind::GameSeconds, 0, seconds, {}, 0}};
}
inline WaitAwaitable WaitForSecondsRealtime(float seconds) {
    return {RoutineWait{RoutineWait::Kind::RealSeconds, 0, seconds, {}, 0}};
}
inline WaitAwaitable NextFrame() { return {RoutineWait{RoutineWait::Kind::NextFrame, 0, 0, {}, 0}}; }
// g++ 12 destroys a lambda temporary twice inside `co_await WaitUntil([..]{..})` when the lambda
// captures something with a destructor: build the awaitable as a named local first.
inline WaitAwaitable WaitUntil(std::function<bool()> condition) {
    return {RoutineWait{RoutineWait::Kind::Until, 0, 0, std::move(condition), 0}};
}

}  // namespace engine
