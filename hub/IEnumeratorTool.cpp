/*
 * Collects routines, stop requests and two kinds of tasks in one process-wide state, and works
 * them off in the component's per-frame step. The static calls only record a request; OnUpdate
 * then handles stops, starts, the immediate tasks that were waiting and at last one ordinary task,
 * in that order. A routine moves from the waiting map to the running map when it starts, and its
 * id stays the same throughout.
 */
#include "hub/IEnumeratorTool.h"

#include <deque>
#include <map>
#include <string>
#include <utility>

#include "core/BLog.h"
#include "platform/engine/MainThread.h"

namespace bingo {

struct IEnumeratorTool::Queues {
    std::deque<ActionTask> actionTaskQueue;
    std::deque<ActionTask> actionTaskQueueImmediately;
    // A routine waiting to be started; an empty routine stays here, as it cannot be started.
    std::map<std::int32_t, engine::Routine> iEnumeratorDictionary;
    // Ids of finished routines stay: ids are never reused, and stopping a finished one does nothing.
    std::map<std::int32_t, engine::RoutineHandle> coroutineDictionary;
    std::deque<std::int32_t> IEnumeratorQueue;
    // StartCoroutine increments before use, so -1 makes the first id 0.
    std::int32_t counter = -1;
    std::deque<std::int32_t> stopIEIdQueue;
    bool isStopAllCroutine = false;
};

IEnumeratorTool::Queues& IEnumeratorTool::State() {
    static Queues queues;
    return queues;
}

// The counter goes back to -1 too, so ids from before a reset can turn up again.
void IEnumeratorTool::ResetForTesting() { State() = Queues{}; }

void IEnumeratorTool::ExecAction(std::function<void()> action, std::function<void()> callBack) {
    BINGO_MAIN_THREAD_ONLY("IEnumeratorTool");
    State().actionTaskQueue.push_back({std::move(action), std::move(callBack)});
}

void IEnumeratorTool::ExecActionImmediately(std::function<void()> action, std::function<void()> callBack) {
    BINGO_MAIN_THREAD_ONLY("IEnumeratorTool");
    State().actionTaskQueueImmediately.push_back({std::move(action), std::move(callBack)});
}

std::int32_t IEnumeratorTool::StartCoroutine(engine::Routine routine) {
    BINGO_MAIN_THREAD_ONLY("IEnumeratorTool");
    Queues& queues = State();
    const std::int32_t id = ++queues.counter;
    queues.IEnumeratorQueue.push_back(id);
    // The id waits in the queue, which keeps the start order, while the map holds the routine
    // itself. StartQueuedRoutines joins the two again.
    queues.iEnumeratorDictionary[id] = std::move(routine);
    return id;
}

void IEnumeratorTool::StopCoroutine(std::int32_t id) {
    BINGO_MAIN_THREAD_ONLY("IEnumeratorTool");
    State().stopIEIdQueue.push_back(id);
}

void IEnumeratorTool::StopAllCroutine() {
    BINGO_MAIN_THREAD_ONLY("IEnumeratorTool");
    State().isStopAllCroutine = true;
}

namespace {

// Parameters are taken by value because a coroutine keeps its own copies of them while suspended;
// references could outlive what they refer to.
engine::Routine RunAfterRealSeconds(float seconds, std::function<void()> action) {
    co_await engine::WaitRealSeconds(seconds);
    if (action) action();
}

}  // namespace

void IEnumeratorTool::WaitingForExec(float seconds, std::function<void()> action) {
    BINGO_MAIN_THREAD_ONLY("IEnumeratorTool");
    // The id is dropped, so a caller cannot cancel this wait alone; once it runs, StopAllCroutine
    // still ends it.
    StartCoroutine(RunAfterRealSeconds(seconds, std::move(action)));
}

// Nothing here catches errors: one ends this step, work already taken off the queues is gone, and
// the rest waits for the next frame.
void IEnumeratorTool::OnUpdate() {
    Queues& queues = State();
    // Counted first, so that an immediate task that posts another cannot keep this step going.
    std::size_t immediateDue = queues.actionTaskQueueImmediately.size();

    if (queues.isStopAllCroutine) {
        BLog::Log("停止所有携程");
        StopAllRoutines();
        // Cleared only after the stop has returned, so an error in it leaves the request standing
        // for the next frame.
        queues.isStopAllCroutine = false;
    }
    StopRequestedRoutines();
    StartQueuedRoutines();

    // With three tasks waiting and the first posting a fourth, the count runs from 3 to 0 and the
    // fourth stays for the next step. The test for empty covers a task that clears the queues
    // through ResetForTesting.
    while (immediateDue > 0 && !queues.actionTaskQueueImmediately.empty()) {
        --immediateDue;
        // Taken off the queue before it runs, since the task may post to this same queue, and so
        // that a task that throws is not run again.
        const ActionTask task = std::move(queues.actionTaskQueueImmediately.front());
        queues.actionTaskQueueImmediately.pop_front();
        RunTask(task);
    }
    // An `if` and not a loop: three ordinary tasks need three frames, which spreads their cost.
    if (!queues.actionTaskQueue.empty()) {
        const ActionTask task = std::move(queues.actionTaskQueue.front());
        queues.actionTaskQueue.pop_front();
        RunTask(task);
    }
}

void IEnumeratorTool::StopRequestedRoutines() {
    Queues& queues = State();
    while (!queues.stopIEIdQueue.empty()) {
        const std::int32_t id = queues.stopIEIdQueue.front();
        queues.stopIEIdQueue.pop_front();
        const auto found = queues.coroutineDictionary.find(id);
        if (found == queues.coroutineDictionary.end()) {
            BLog::LogFormat("此id协程不存在,无法停止:{0}", id);
            continue;
        }
        StopRoutine(found->second);
        queues.coroutineDictionary.erase(found);
    }
}

void IEnumeratorTool::StartQueuedRoutines() {
    Queues& queues = State();
    while (!queues.IEnumeratorQueue.empty()) {
        const std::int32_t id = queues.IEnumeratorQueue.front();
        queues.IEnumeratorQueue.pop_front();
        const auto found = queues.iEnumeratorDictionary.find(id);
        if (found == queues.iEnumeratorDictionary.end()) {
            BLog::Log("IEnumeratorTool ----------------  iEnumeratorDictionary no id,  id:" +
                      std::to_string(id));
            continue;
        }
        if (!found->second.IsValid()) {
            BLog::Log("IEnumeratorTool ----------------  IEnumeratorQueue  = null     id:" +
                      std::to_string(id));
            continue;
        }
        // Moved out before the erase, which would otherwise destroy the routine before it starts.
        engine::Routine routine = std::move(found->second);
        queues.iEnumeratorDictionary.erase(found);
        queues.coroutineDictionary[id] = StartRoutine(std::move(routine));
    }
}

void IEnumeratorTool::RunTask(const ActionTask& task) {
    // Either function may be empty, and calling an empty std::function throws. The callback runs
    // only if the action returns without an error.
    if (task.willDoAction) task.willDoAction();
    if (task.callBackAction) task.callBackAction();
}

}  // namespace bingo
