#pragma once

#include <memory>

#include "core/pipeline/IPipelineContext.h"
#include "core/pipeline/IPipelineFilterAction.h"

namespace tessaro::core::pipeline {

// Base of concrete actions, which implement `Test`, `Execute` (setting `State` to `Completed` or
// `Error`) and `TypeName`.
class BaseFilterAction : public IPipelineFilterAction {
public:
    void SetState(ActionState state) override { mState = state; }
    ActionState State() const override { return mState; }
    void SetContext(std::shared_ptr<IPipelineContext> context) override { mContext = std::move(context); }
    std::shared_ptr<IPipelineContext> Context() override { return mContext; }
    void BeforeExcute(IFilter& /*filter*/, IPipelineInput& /*input*/) override {}
    void EndExcute(IFilter& /*filter*/, IPipelineInput& /*input*/) override {}

protected:
    ActionState mState = ActionState::Normal;
    std::shared_ptr<IPipelineContext> mContext;
};

}  // namespace tessaro::core::pipeline
