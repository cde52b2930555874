/*
 * Connects co_await to the frame loop: each await_suspend records in the promise what the sequence
 * waits for, and the world resumes it in a later pass.
 */
#include "engine/core/routine.h"

#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

bool RoutineHandle::running() const {
    return id != 0 && World::Current().RoutineRunning(id);
}

// Returning normally takes the coroutine to its final suspend point, where World::Resume sees it
// done and frees it.
void Routine::promise_type::unhandled_exception() {
    // A sequence that throws ends there; the game goes on.
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Exception(std::string("A timed sequence failed: ") + e.what(),
                       "(in a timed sequence)");
    } catch (...) {
        Log::Exception("A timed sequence failed.", "(in a timed sequence)");
    }
}

void Routine::await_suspend(Handle parent) {
    World& world = World::Current();
    // The move hands the coroutine frame to the world, so this object's destructor won't destroy
    // it. The child runs to its first wait here; even if it finishes at once, the parent resumes
    // on a later frame.
    const RoutineHandle child = world.StartRoutine(parent.promise().owner, std::move(*this));
    world.BeginWait(parent, WaitKind::Routine, 0.0f, child.id);
}

// With 0.02 s frames, a 0.05 s wait resumes on the third following frame.
void Wait::await_suspend(Routine::Handle h) const {
    World::Current().BeginWait(h, WaitKind::Seconds, seconds);
}

void NextFrame::await_suspend(Routine::Handle h) const {
    World::Current().BeginWait(h, WaitKind::NextFrame);
}

void EndOfFrame::await_suspend(Routine::Handle h) const {
    World::Current().BeginWait(h, WaitKind::EndOfFrame);
}

void WaitFor::await_suspend(Routine::Handle h) const {
    World::Current().BeginWait(h, WaitKind::Routine, 0.0f, routine.id);
}

}  // namespace engine
