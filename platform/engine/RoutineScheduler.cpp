/*
 * Drives started routines from their first run to the destruction of their frames. Start registers
 * a routine and runs it to its first wait; ResumeReady then polls the waits and resumes the
 * routines whose wait is over. After each run, Resume passes a routine that was asked to stop to
 * Stop, and one that reached its end to Finish. A finished state stays listed, without its frame,
 * until the outermost pass ends or StopAll clears the list.
 */
#include "platform/engine/RoutineScheduler.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/Component.h"
#include "platform/engine/Errors.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() { StopAll(); }

std::shared_ptr<RoutineState> RoutineScheduler::Start(Routine routine, Component* owner,
                                                      RoutineState* parent) {
    Routine::Handle frame = routine.Release();
    if (!frame) throw std::invalid_argument("cannot start an empty routine");
    auto state = std::make_shared<RoutineState>();
    state->frame = frame;
    state->scheduler = this;
    state->owner = owner;
    state->parent = parent;
    state->id = nextId_++;
    // Set before the first resume, because awaiting a child in the body reads this state to find
    // the scheduler and owner.
    frame.promise().state = state.get();
    if (parent != nullptr) parent->child = state;
    routines_.push_back(state);
    Resume(*state);
    return state;
}

void RoutineScheduler::Resume(RoutineState& state) {
    state.running = true;
    // Awaiting a child sets no new wait, so the old one must go: if that child is stopped, the
    // empty `ready` lets the next pass resume the parent.
    state.frame.promise().ready = nullptr;
    state.frame.resume();
    state.running = false;
    if (state.stopRequested) {
        Stop(state);
    } else if (state.frame.done()) {
        Finish(state);
    }
}

void RoutineScheduler::Finish(RoutineState& state) {
    // The error lives in the promise, so it is copied out before the frame is destroyed.
    std::exception_ptr error = state.frame.promise().error;
    state.finished = true;
    DestroyFrame(state);
    RoutineState* parent = std::exchange(state.parent, nullptr);
    if (parent != nullptr && parent->child.get() == &state) {
        // Moving the link out marks the parent as no longer waiting, while the local owner keeps
        // `state` valid to the end of this block.
        const auto keepAlive = std::move(parent->child);
        parent->childError = error;
        // A parent still on the stack (its child ended during its first run) carries on by itself.
        if (!parent->running) Resume(*parent);
        return;
    }
    if (error) reportError_(DescribeException(error));
}

void RoutineScheduler::Stop(RoutineState& state) {
    if (state.finished) return;
    // A frame must not be destroyed while it is executing; Resume completes the stop once control
    // returns to it.
    if (state.running) {
        state.stopRequested = true;
        return;
    }
    if (auto child = std::move(state.child)) {
        // A running child stops only later, so it must not keep a pointer to this parent.
        child->parent = nullptr;
        Stop(*child);
    }
    state.finished = true;
    DestroyFrame(state);
    // A parent whose child was stopped resumes on the next pass, as if the child had ended.
    if (RoutineState* parent = std::exchange(state.parent, nullptr);
        parent != nullptr && parent->child.get() == &state) {
        const auto keepAlive = std::move(parent->child);
    }
}

void RoutineScheduler::StopAllOf(const Component* owner) {
    const auto snapshot = routines_;
    for (const auto& state : snapshot) {
        if (state->owner.Get() == owner) Stop(*state);
    }
}

void RoutineScheduler::StopAll() {
    const auto snapshot = routines_;
    for (const auto& state : snapshot) Stop(*state);
    routines_.clear();
}

void RoutineScheduler::ResumeReady() {
    ++passDepth_;
    const auto snapshot = routines_;
    for (const auto& state : snapshot) {
        // A routine with a child is skipped because Finish resumes it directly when the child
        // ends.
        if (state->finished || state->running || state->child) continue;
        if (!state->owner.IsAlive()) {
            Stop(*state);
            continue;
        }
        bool ready = true;
        try {
            const auto& wait = state->frame.promise().ready;
            ready = !wait || wait();
        } catch (...) {
            reportError_(DescribeException(std::current_exception()));
            Stop(*state);
            continue;
        }
        if (ready) Resume(*state);
    }
    if (--passDepth_ == 0) Compact();
}

std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(),
                                                  [](const auto& state) { return !state->finished; }));
}

void RoutineScheduler::DestroyFrame(RoutineState& state) {
    // The handle is emptied before the destruction, so code run by the frame's destructors cannot
    // destroy it again.
    if (state.frame) std::exchange(state.frame, {}).destroy();
}

void RoutineScheduler::Compact() {
    std::erase_if(routines_, [](const auto& state) { return state->finished; });
}

}  // namespace engine
