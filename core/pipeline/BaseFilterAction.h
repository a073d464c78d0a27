#pragma once

#include <memory>

#include "core/pipeline/IPipelineContext.h"
#include "core/pipeline/IPipelineFilterAction.h"

namespace tessaro::core::pipeline {

// Base of concrete actions, which implement `Test`, `Execute` (setting `State` to `Completed` or
// `Error`) and `TypeName`.
class BaseFilterAction : public IPipelineFilterAction {
public:
    void SetState(ActionState state) override { state_ = state; }
    ActionState State() const override { return state_; }
    void SetContext(std::shared_ptr<IPipelineContext> context) override { context_ = std::move(context); }
    std::shared_ptr<IPipelineContext> Context() override { return context_; }
    void BeforeExcute(IFilter& /*filter*/, IPipelineInput& /*input*/) override {}
    void EndExcute(IFilter& /*filter*/, IPipelineInput& /*input*/) override {}

protected:
    ActionState state_ = ActionState::Normal;
    std::shared_ptr<IPipelineContext> context_;
};

}  // namespace tessaro::core::pipeline
