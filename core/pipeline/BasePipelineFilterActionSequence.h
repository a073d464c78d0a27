#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "core/pipeline/BaseFilterAction.h"
#include "core/pipeline/IPipelineFilterActionSequence.h"

namespace tessaro::core::pipeline {

// A sequence of actions run in order as one action. Inside it each action must end in `Completed`
// to count as done; the first that does not stops the sequence. Actions stay queued across runs.
class BasePipelineFilterActionSequence : public BaseFilterAction, public IPipelineFilterActionSequence {
public:
    static constexpr std::string_view kTypeName = "BasePipelineFilterActionSequence";
    using ContextSource = std::function<std::shared_ptr<IPipelineContext>()>;

    explicit BasePipelineFilterActionSequence(ContextSource getContext = {});

    std::string_view TypeName() const override { return kTypeName; }
    // The context given, or else the one `getContext` finds, kept from then on.
    std::shared_ptr<IPipelineContext> Context() override;
    // Every action queued when the call begins is tested (no early stop); an action's error is logged
    // and answers false at once.
    bool Test(IFilter& filter, IPipelineInput& input) override;
    // An action's error is logged, ends the sequence in `Error` and is thrown on to the filter.
    void Execute(IFilter& filter, IPipelineInput& input) override;

    const ActionQueue& Actions() const override { return actions_; }
    // None is an argument error; an action already queued is not queued again, and marks the
    // sequence `Error` until its next run.
    void Enqueue(std::shared_ptr<IPipelineFilterAction> action) override;

private:
    ContextSource getContextFunc_;
    ActionQueue actions_;
};

}  // namespace tessaro::core::pipeline
