/*
 * Connects co_await to the current engine: waits are stored in the routine's promise, and child
 * routines are handed over whole.
 */
#include "engine/core/Routine.h"

#include "engine/core/Engine.h"

namespace engine {

void WaitAwaitable::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    h.promise().wait = wait;
    Engine::Current().BeginWait(h.promise().wait);
}

void Routine::await_suspend(std::coroutine_handle<promise_type> parent) {
    Engine::Current().StartChildRoutine(parent, std::move(*this));
}

}  // namespace engine
