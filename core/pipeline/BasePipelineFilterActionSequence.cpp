#include "core/pipeline/BasePipelineFilterActionSequence.h"

#include <algorithm>
#include <exception>
#include <string>

#include "core/ArgumentNullError.h"
#include "core/pipeline/PipelineErrorText.h"

namespace tessaro::core::pipeline {

BasePipelineFilterActionSequence::BasePipelineFilterActionSequence(ContextSource getContext)
    : _mGetContextFunc(std::move(getContext)) {}

std::shared_ptr<IPipelineContext> BasePipelineFilterActionSequence::Context() {
    if (!mContext && _mGetContextFunc) mContext = _mGetContextFunc();
    return mContext;
}

bool BasePipelineFilterActionSequence::Test(IFilter& filter, IPipelineInput& input) {
    bool passed = true;
    for (const auto& action : ActionQueue(mActions)) {
        try {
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
    mState = ActionState::Normal;
    // Over the actions queued when the run began: an action may queue more, which run from the next.
    for (const auto& action : ActionQueue(mActions)) {
        try {
            action->SetState(ActionState::Normal);
            action->BeforeExcute(filter, input);
            action->Execute(filter, input);
            action->EndExcute(filter, input);
        } catch (...) {
            PipelineErrorText::Append(
                Context(), PipelineErrorText::ActionException(std::current_exception(), action->TypeName()));
            mState = ActionState::Error;
            throw;
        }
        if (action->State() != ActionState::Completed) {
            mState = ActionState::Error;
            PipelineErrorText::Append(
                Context(),
                "The action that name is " + std::string(action->TypeName()) + " is execute failure!");
            return;
        }
    }
    mState = ActionState::Completed;
}

void BasePipelineFilterActionSequence::Enqueue(std::shared_ptr<IPipelineFilterAction> action) {
    if (!action) throw bingo::ArgumentNullError("action");
    if (std::find(mActions.begin(), mActions.end(), action) != mActions.end()) {
        mState = ActionState::Error;
        return;
    }
    action->SetContext(Context());
    mActions.push_back(std::move(action));
}

}  // namespace tessaro::core::pipeline
