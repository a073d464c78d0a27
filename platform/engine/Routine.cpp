/*
 * Implements the waits a routine can co_await and the ownership of its coroutine frame. Most waits
 * store a predicate in the promise's `ready`, which the scheduler polls during its pass. Awaiting
 * a child routine instead starts it on the parent's scheduler and leaves the parent suspended
 * until the child ends.
 */
#include "platform/engine/Routine.h"

#include <stdexcept>

#include "platform/engine/Engine.h"
#include "platform/engine/RoutineScheduler.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    // The handle is empty after Release or a move, so a frame handed to the scheduler is not
    // destroyed twice.
    if (handle_) handle_.destroy();
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    parentState = parent.promise().state;
    if (parentState == nullptr) throw std::logic_error("a routine can only await a child once it is started");
    started = parentState->scheduler->Start(std::move(child), parentState->owner.Get(), parentState);
    // A child that ended within its first run hands control straight back.
    return !started->finished;
}

void Routine::ChildAwaiter::await_resume() {
    if (parentState != nullptr && parentState->childError) {
        // The exchange clears the stored error, so that awaiting a later child does not rethrow
        // it.
        std::rethrow_exception(std::exchange(parentState->childError, nullptr));
    }
}

bool RoutineHandle::IsRunning() const {
    const auto state = state_.lock();
    return state && !state->finished;
}

bool RoutineHandle::Awaiter::await_ready() const noexcept {
    const auto state = target.lock();
    return !state || state->finished;
}

void RoutineHandle::Awaiter::await_suspend(Routine::Handle waiting) {
    // The weak reference is captured by value, so waiting does not keep the target's state alive;
    // an expired state counts as ended.
    waiting.promise().ready = [target = target] {
        const auto state = target.lock();
        return !state || state->finished;
    };
}

namespace {

bool FrameAfter(std::int64_t frame) { return Engine::Current().Time().frameCount > frame; }

}  // namespace

WaitCondition NextFrame() {
    const std::int64_t frame = Engine::Current().Time().frameCount;
    return WaitCondition{[frame] { return FrameAfter(frame); }};
}

WaitCondition WaitSeconds(double seconds) {
    const auto& time = Engine::Current().Time();
    const std::int64_t frame = time.frameCount;
    const double until = time.time + seconds;
    // Called in frame 10 at time 2.0 with 0.5 seconds, this holds from frame 11 on, once the time
    // reaches 2.5.
    return WaitCondition{
        [frame, until] { return FrameAfter(frame) && Engine::Current().Time().time >= until; }};
}

WaitCondition WaitRealSeconds(double seconds) {
    const auto& time = Engine::Current().Time();
    const std::int64_t frame = time.frameCount;
    const double until = time.unscaledTime + seconds;
    return WaitCondition{
        [frame, until] { return FrameAfter(frame) && Engine::Current().Time().unscaledTime >= until; }};
}

WaitCondition WaitUntil(std::function<bool()> predicate) {
    // The scheduler takes an empty `ready` as a wait that is over, so an empty predicate is
    // refused here.
    if (!predicate) throw std::invalid_argument("WaitUntil needs a predicate");
    return WaitCondition{std::move(predicate)};
}

}  // namespace engine
