#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace engine {

class Component;
class RoutineScheduler;

// A started routine. Owned by the scheduler; handles hold it weakly.
struct RoutineState {
    Routine::Handle frame;
    RoutineScheduler* scheduler = nullptr;
    Weak<Component> owner;
    RoutineState* parent = nullptr;       // the routine awaiting this one as its child
    std::shared_ptr<RoutineState> child;  // the child this routine awaits
    std::exception_ptr childError;        // a child's error, rethrown in the parent
    bool finished = false;
    bool running = false;        // inside resume() right now
    bool stopRequested = false;  // stop asked while running
    std::uint64_t id = 0;
};

// Runs the routines of one engine: starts them, resumes them once per frame, stops them.
class RoutineScheduler {
public:
    using ErrorReporter = std::function<void(const std::string& what)>;

    explicit RoutineScheduler(ErrorReporter reportError) : reportError_(std::move(reportError)) {}
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the body at once up to its first wait.
    std::shared_ptr<RoutineState> Start(Routine routine, Component* owner, RoutineState* parent = nullptr);
    void Stop(RoutineState& state);
    void StopAllOf(const Component* owner);
    void StopAll();

    // Resumes every routine whose wait is over; routines started during the pass wait for the next.
    void ResumeReady();

    std::size_t RunningCount() const;

private:
    void Resume(RoutineState& state);
    void Finish(RoutineState& state);
    void DestroyFrame(RoutineState& state);
    void Compact();

    ErrorReporter reportError_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::uint64_t nextId_ = 1;
    int passDepth_ = 0;
};

}  // namespace engine
