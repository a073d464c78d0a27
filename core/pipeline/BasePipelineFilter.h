#pragma once

#include <memory>

#include "core/pipeline/IFilter.h"
#include "core/pipeline/IPipelineFilterAction.h"

namespace tessaro::core::pipeline {

// Base of filters: carries one action and turns its outcome, or its error, into the filter's state.
// Errors of the action never leave `Execute`: they become the state `Error` and a line in the
// processor's context.
class BasePipelineFilter : public IFilter {
public:
    bool Enabled() const override { return enabled_; }
    void SetProcessor(IPipelineProcessor* processor) override { processor_ = processor; }
    IPipelineProcessor* Processor() const override { return processor_; }
    IFilter* NextFilter() const override { return nextFilter_; }
    FilterState State() const override { return state_; }
    void Connect(IFilter* nextFilter) override { nextFilter_ = nextFilter; }
    // The action's test; a filter without an action has nothing that could fail.
    bool Test(IPipelineInput& input) override;
    void Execute(IPipelineInput& input) override;
    void OnPreProcess() override {}
    void OnPostProcess() override {}

    // Gives the action the processor's context, so the filter must be registered first.
    virtual void SetAction(std::shared_ptr<IPipelineFilterAction> action);

protected:
    // The processor's context; a filter not yet registered is a usage error.
    std::shared_ptr<IPipelineContext> ProcessorContext() const;

    std::shared_ptr<IPipelineFilterAction> pAction;
    bool enabled_ = true;
    IFilter* nextFilter_ = nullptr;
    IPipelineProcessor* processor_ = nullptr;
    FilterState state_ = FilterState::Normal;
};

}  // namespace tessaro::core::pipeline
