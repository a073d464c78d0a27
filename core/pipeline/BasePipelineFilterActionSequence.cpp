/*
 * Runs queued actions in order as if they were one, handing each the shared context when it is
 * queued. Test and Execute walk a copy of the queue, so an action may enqueue others during a run.
 * An action's exception is logged here with the action's type name.
 */
#include "core/pipeline/BasePipelineFilterActionSequence.h"

#include <algorithm>
#include <exception>
#include <string>

#include "core/ArgumentNullError.h"
#include "core/pipeline/PipelineErrorText.h"

namespace tessaro::core::pipeline {

BasePipelineFilterActionSequence::BasePipelineFilterActionSequence(ContextSource getContext)
    : getContextFunc_(std::move(getContext)) {}

std::shared_ptr<IPipelineContext> BasePipelineFilterActionSequence::Context() {
    // Only a non-null context is kept: while the source finds none, the next call asks again.
    if (!context_ && getContextFunc_) context_ = getContextFunc_();
    return context_;
}

bool BasePipelineFilterActionSequence::Test(IFilter& filter, IPipelineInput& input) {
    bool passed = true;
    for (const auto& action : ActionQueue(actions_)) {
        try {
            // The call stands left of `&&`, which would skip it once `passed` is false.
            passed = action->Test(filter, input) && passed;
        } catch (...) {
            PipelineErrorText::Append(
                Context(), PipelineErrorText::ActionException(std::current_exception(), action->TypeName()));
            return false;
        }
    }
    return passed;
}

void BasePipelineFilterActionSequence::Execute(IFilter& filter, IPipelineInput& input) {
    state_ = ActionState::Normal;
    // Over the actions queued when the run began: an action may queue more, which run from the next.
    for (const auto& action : ActionQueue(actions_)) {
        try {
            // Without this, a Completed left from the last run would pass for success if the
            // action sets nothing now.
            action->SetState(ActionState::Normal);
            action->BeforeExcute(filter, input);
            action->Execute(filter, input);
            action->EndExcute(filter, input);
        } catch (...) {
            PipelineErrorText::Append(
                Context(), PipelineErrorText::ActionException(std::current_exception(), action->TypeName()));
            state_ = ActionState::Error;
            throw;
        }
        // Normal fails too. Nothing is thrown on this path, so the filter learns of the failure
        // from `state_` alone.
        if (action->State() != ActionState::Completed) {
            state_ = ActionState::Error;
            PipelineErrorText::Append(
                Context(),
                "The action that name is " + std::string(action->TypeName()) + " is execute failure!");
            return;
        }
    }
    state_ = ActionState::Completed;
}

void BasePipelineFilterActionSequence::Enqueue(std::shared_ptr<IPipelineFilterAction> action) {
    if (!action) throw bingo::ArgumentNullError("action");
    // Compares pointers: the same object is refused, while two separate actions of one type both
    // queue.
    if (std::find(actions_.begin(), actions_.end(), action) != actions_.end()) {
        state_ = ActionState::Error;
        return;
    }
    action->SetContext(Context());
    actions_.push_back(std::move(action));
}

}  // namespace tessaro::core::pipeline
