#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/Delegate.h"
#include "core/Tracked.h"
#include "hub/ScheduleIntervalData.h"

namespace bingo {

// A frame scheduler for any module: runs callbacks every frame, every so many seconds of scaled time,
// every so many frames, or once after a delay, a given number of times or without end. It steps on
// `GameEntity::OnUpdate` from its construction until `Dispose` (or its destruction).
//
// Callbacks are keyed by handler identity (`Handler<>::Bind<&X::Tick>(this)` names the same callback
// every time it is made). Every call schedules a new entry. Entries scheduled now become active at the
// end of the next step, so they first count down in the step after that. Main thread only.
class UpdateCom : public Tracked {
public:
    using Callback = Handler<>;

    UpdateCom();
    virtual ~UpdateCom();
    UpdateCom(const UpdateCom&) = delete;
    UpdateCom& operator=(const UpdateCom&) = delete;

    // Runs `func` whenever more than `interval` seconds of scaled time have passed; `times` runs,
    // or without end when 0 or less.
    void ScheduleInterval(float interval, Callback func, std::int32_t times);
    // Runs `func` every `frameCount` frames (0 and 1 both mean every frame).
    void ScheduleIntervalFrame(std::int32_t frameCount, Callback func, std::int32_t times);
    // Every frame with scaled time passing, without end.
    void ScheduleUpdate(Callback func);
    // Active entries of `func` end after the next step (they may run once more in it); entries not
    // yet active are kept. When `func` has only entries not yet active, those are dropped at once.
    void StopSchedule(const Callback& func);
    // Unhooks the scheduler and drops its active entries. Safe from inside one of its callbacks: the
    // rest of that step is skipped.
    void Dispose();

    bool IsPause() const { return isPause_; }
    // While paused, no entry counts down; new entries still become active and stops still apply.
    void SetIsPause(bool pause) { isPause_ = pause; }

protected:
    // Runs `callBack` once, after `delay` seconds.
    void Delay(float delay, Callback callBack);

private:
    using Entries = std::vector<std::unique_ptr<ScheduleIntervalData>>;
    struct Schedules {
        Callback func;
        Entries entries;
    };
    // In insertion order, so that a step's order does not depend on hashing.
    using ScheduleMap = std::vector<Schedules>;

    void Step();
    void CountDown(float deltaTime);
    // False when the scheduler was disposed or destroyed by a callback.
    bool RunDueCallbacks();
    void ApplyRemovals();
    void MergePending();
    void AddPending(Callback func, std::unique_ptr<ScheduleIntervalData> entry);
    static Schedules* Find(ScheduleMap& map, const Callback& func);

    bool isDisposed_ = false;
    bool isPause_ = false;
    ScheduleMap dictSchedules_;
    std::vector<Callback> toRemoveActions_;
    std::vector<const ScheduleIntervalData*> toRemoveSchedules_;
    ScheduleMap dictToAddSchedules_;
    std::vector<Callback> toExecuteActions_;
    Handler<> stepHandler_;
};

}  // namespace bingo
