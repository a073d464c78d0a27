#pragma once

#include <memory>
#include <string_view>

#include "core/pipeline/BasePipelineFilter.h"
#include "core/pipeline/BasePipelineFilterActionSequence.h"

namespace tessaro::core::pipeline {

// A filter whose action is a sequence of actions. With `autoAddActions`, `OnAutoAddActions` fills
// the sequence once the filter is registered with its processor: only then can a subclass's override
// run and the actions receive the processor's context.
class QueueActionsPipelineFilter : public BasePipelineFilter {
public:
    static constexpr std::string_view kTypeName = "QueueActionsPipelineFilter";

    QueueActionsPipelineFilter() : QueueActionsPipelineFilter(false) {}
    explicit QueueActionsPipelineFilter(bool autoAddActions);

    std::string_view TypeName() const override { return kTypeName; }
    void SetProcessor(IPipelineProcessor* processor) override;

    // Gives the action the processor's context, then queues it; the filter must be registered first.
    void Enqueue(std::shared_ptr<IPipelineFilterAction> action);
    const BasePipelineFilterActionSequence& Sequence() const { return *pSequence; }

protected:
    virtual void OnAutoAddActions() {}

    bool autoAddActions;

private:
    std::shared_ptr<BasePipelineFilterActionSequence> pSequence;
    bool actionsAdded_ = false;
};

}  // namespace tessaro::core::pipeline
