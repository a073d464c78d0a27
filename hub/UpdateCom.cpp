/*
 * Runs scheduled callbacks from the game's update event. Each step counts the active entries down,
 * runs the callbacks that came due, applies removals and then lets pending entries in. New entries
 * and stops of active callbacks wait in side lists until the callbacks have run, so a callback may
 * schedule or stop freely. Disposing or destroying the scheduler from a callback ends the step at
 * that point.
 */
#include "hub/UpdateCom.h"

#include <algorithm>
#include <exception>
#include <string>

#include "core/BLog.h"
#include "hub/GameEntity.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Errors.h"
#include "platform/engine/MainThread.h"

namespace bingo {

namespace {

// A timed entry is due once its time left drops strictly below zero; a frame-counted one once its
// frames left drop below one. A due entry starts over without carrying the overshoot.
bool CountDownEntry(ScheduleIntervalData& entry, float deltaTime) {
    bool due = false;
    if (entry.IsFrameDelay) {
        // A count below one is due at once; counting it down further could overflow.
        if (entry.LeftFrameCount >= 1) entry.LeftFrameCount -= 1;
        due = entry.LeftFrameCount < 1;
    } else {
        entry.LeftDt -= deltaTime;
        // With an interval of 1.0 and steps of 0.5, the time left goes 0.5, 0.0, -0.5: the entry
        // is due in the third step, then starts again from 1.0.
        due = entry.LeftDt < 0.0F;
    }
    if (due) {
        entry.LeftDt = entry.Interval;
        entry.LeftFrameCount = entry.FrameCount;
    }
    return due;
}

}  // namespace

// The handler is stored so that Dispose can remove the same one that is added here.
UpdateCom::UpdateCom() : stepHandler_(Handler<>::Bind<&UpdateCom::Step>(this)) {
    GameEntity::OnUpdate().Add(stepHandler_);
}

UpdateCom::~UpdateCom() { Dispose(); }

void UpdateCom::ScheduleInterval(float interval, Callback func, std::int32_t times) {
    BINGO_MAIN_THREAD_ONLY("UpdateCom");
    auto entry = std::make_unique<ScheduleIntervalData>();
    entry->Interval = interval;
    entry->LeftDt = interval;
    entry->LeftActionTimes = times;
    AddPending(std::move(func), std::move(entry));
}

void UpdateCom::ScheduleIntervalFrame(std::int32_t frameCount, Callback func, std::int32_t times) {
    BINGO_MAIN_THREAD_ONLY("UpdateCom");
    auto entry = std::make_unique<ScheduleIntervalData>();
    entry->FrameCount = frameCount;
    // With 3, an entry that becomes active at the end of step N counts 2, 1, 0 and runs in step
    // N+3.
    entry->LeftFrameCount = frameCount;
    entry->IsFrameDelay = true;
    entry->LeftActionTimes = times;
    AddPending(std::move(func), std::move(entry));
}

void UpdateCom::ScheduleUpdate(Callback func) {
    BINGO_MAIN_THREAD_ONLY("UpdateCom");
    // A zero interval comes due in any step with a positive delta, and -1 never enters the
    // run-counting branch of CountDown, so the entry does not end.
    ScheduleInterval(0.0F, std::move(func), -1);
}

void UpdateCom::Delay(float delay, Callback callBack) { ScheduleInterval(delay, std::move(callBack), 1); }

void UpdateCom::StopSchedule(const Callback& func) {
    BINGO_MAIN_THREAD_ONLY("UpdateCom");
    if (Find(dictSchedules_, func) != nullptr) {
        toRemoveActions_.push_back(func);
        return;
    }
    std::erase_if(dictToAddSchedules_, [&func](const Schedules& pending) { return pending.func == func; });
}

void UpdateCom::Dispose() {
    BINGO_MAIN_THREAD_ONLY("UpdateCom");
    // Lets the destructor follow an explicit Dispose without unhooking twice.
    if (isDisposed_) return;
    GameEntity::OnUpdate().Remove(stepHandler_);
    dictSchedules_.clear();
    isDisposed_ = true;
}

void UpdateCom::AddPending(Callback func, std::unique_ptr<ScheduleIntervalData> entry) {
    if (Schedules* pending = Find(dictToAddSchedules_, func)) {
        pending->entries.push_back(std::move(entry));
        return;
    }
    Schedules created{std::move(func), {}};
    created.entries.push_back(std::move(entry));
    dictToAddSchedules_.push_back(std::move(created));
}

UpdateCom::Schedules* UpdateCom::Find(ScheduleMap& map, const Callback& func) {
    const auto found =
        std::find_if(map.begin(), map.end(), [&func](const Schedules& s) { return s.func == func; });
    return found == map.end() ? nullptr : &*found;
}

void UpdateCom::Step() {
    if (isDisposed_) return;
    if (!isPause_) CountDown(static_cast<float>(engine::Engine::Current().Time().deltaTime));
    // After false the object may already be destroyed, so no member may be touched from here on.
    if (!RunDueCallbacks()) return;
    // Removals must come before the merge. When a callback's last run schedules the same callback
    // again, its old group is dropped first and the new entry survives; the other way round, both
    // would go.
    ApplyRemovals();
    MergePending();
}

void UpdateCom::CountDown(float deltaTime) {
    for (Schedules& schedule : dictSchedules_) {
        toRemoveSchedules_.clear();
        for (const auto& entry : schedule.entries) {
            if (!CountDownEntry(*entry, deltaTime)) continue;
            // Added once per due entry, so a callback with two entries due in the same step runs
            // twice.
            toExecuteActions_.push_back(schedule.func);
            // With 2 runs, the count goes to 1 and then to 0. An entry left at 0 would pass for an
            // endless one, so it has to go in this same step.
            if (entry->LeftActionTimes >= 1) {
                entry->LeftActionTimes -= 1;
                if (entry->LeftActionTimes < 1) toRemoveSchedules_.push_back(entry.get());
            }
        }
        // Erased only after the loop over these entries; the raw pointers collected above stay
        // valid until then.
        std::erase_if(schedule.entries, [this](const auto& entry) {
            return std::find(toRemoveSchedules_.begin(), toRemoveSchedules_.end(), entry.get()) !=
                   toRemoveSchedules_.end();
        });
        // Only queued, because the outer loop is still walking dictSchedules_.
        if (schedule.entries.empty()) toRemoveActions_.push_back(schedule.func);
    }
    toRemoveSchedules_.clear();
}

bool UpdateCom::RunDueCallbacks() {
    // Taken out first: a callback may dispose of this scheduler, or its owner may destroy it.
    const std::vector<Callback> due = std::exchange(toExecuteActions_, {});
    // A local watch on this object, still readable after a callback has destroyed it.
    const Liveness life = Watch();
    for (const Callback& callback : due) {
        if (!callback || !callback.IsAlive()) continue;
        try {
            callback();
        } catch (...) {
            BLog::Error(engine::ExceptionMessage(std::current_exception()));
            // In the editor the exception leaves the step: the remaining due callbacks are
            // dropped, while queued removals and pending entries wait for a later step.
            if (engine::Engine::Current().GetApplication().isEditor) throw;
        }
        // The watch is tested first, since isDisposed_ can be read only while the object exists.
        if (life.expired() || isDisposed_) return false;
    }
    return true;
}

void UpdateCom::ApplyRemovals() {
    for (const Callback& func : toRemoveActions_) {
        std::erase_if(dictSchedules_, [&func](const Schedules& s) { return s.func == func; });
    }
    toRemoveActions_.clear();
}

void UpdateCom::MergePending() {
    for (Schedules& pending : dictToAddSchedules_) {
        // Joining an existing group keeps that callback's place in the running order; a new
        // callback goes to the end.
        if (Schedules* active = Find(dictSchedules_, pending.func)) {
            std::move(pending.entries.begin(), pending.entries.end(), std::back_inserter(active->entries));
        } else {
            dictSchedules_.push_back(std::move(pending));
        }
    }
    dictToAddSchedules_.clear();
}

}  // namespace bingo
