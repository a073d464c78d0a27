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
    bool Enabled() const override { return mEnabled; }
    void SetProcessor(IPipelineProcessor* processor) override { mProcessor = processor; }
    IPipelineProcessor* Processor() const override { return mProcessor; }
    IFilter* NextFilter() const override { return mNextFilter; }
    FilterState State() const override { return mState; }
    void Connect(IFilter* nextFilter) override { mNextFilter = nextFilter; }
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
    bool mEnabled = true;
    IFilter* mNextFilter = nullptr;
    IPipelineProcessor* mProcessor = nullptr;
    FilterState mState = FilterState::Normal;
};

}  // namespace tessaro::core::pipeline
