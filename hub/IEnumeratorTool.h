#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace bingo {

// A queue of work for the main thread, with its scene component. Actions posted here run on later
// frames and routines handed here start on the component at the next frame under an id by which they
// can be stopped. Nothing happens at the moment of a call: the component's per-frame step does the
// work. Exactly one component lives on an object of the first scene that is kept across loads; without
// it nothing posted here runs. All state is static and shared by the process. Main thread only.
class IEnumeratorTool final : public engine::Component {
public:
    struct ActionTask {
        std::function<void()> willDoAction;
        std::function<void()> callBackAction;
    };

    // Ordinary tasks run one per frame, in posting order.
    static void ExecAction(std::function<void()> action, std::function<void()> callBack = {});
    // Immediate tasks run all in the next step; one posted during a step waits for the step after.
    static void ExecActionImmediately(std::function<void()> action, std::function<void()> callBack = {});
    // Ids are 0, 1, 2, ... in call order and never reused.
    static std::int32_t StartCoroutine(engine::Routine routine);
    static void StopCoroutine(std::int32_t id);
    static void StopAllCroutine();
    // Runs `action` after `seconds` of real time, whatever the time scale.
    static void WaitingForExec(float seconds, std::function<void()> action);

    static void ResetForTesting();

protected:
    void OnUpdate() override;

private:
    struct Queues;
    static Queues& State();

    void StopRequestedRoutines();
    void StartQueuedRoutines();
    static void RunTask(const ActionTask& task);
};

}  // namespace bingo
