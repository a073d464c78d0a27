/*
 * Wraps one action sequence that serves both as the filter's action and as the queue Enqueue
 * fills.
 */
#include "core/pipeline/QueueActionsPipelineFilter.h"

#include "core/pipeline/IPipelineProcessor.h"

namespace tessaro::core::pipeline {

// The lambda captures `this`, so a sequence that has no context yet must not be asked for one
// after the filter is gone.
QueueActionsPipelineFilter::QueueActionsPipelineFilter(bool autoAdd)
    : autoAddActions(autoAdd),
      pSequence(
          std::make_shared<BasePipelineFilterActionSequence>([this]() -> std::shared_ptr<IPipelineContext> {
              return processor_ != nullptr ? processor_->Context() : nullptr;
          })) {
    // The sequence finds its context through the processor when first asked.
    pAction = pSequence;
}

void QueueActionsPipelineFilter::SetProcessor(IPipelineProcessor* processor) {
    BasePipelineFilter::SetProcessor(processor);
    if (autoAddActions && !actionsAdded_ && processor != nullptr) {
        // Set before the call, so neither a nested nor a later SetProcessor adds the actions
        // twice.
        actionsAdded_ = true;
        OnAutoAddActions();
    }
}

void QueueActionsPipelineFilter::Enqueue(std::shared_ptr<IPipelineFilterAction> action) {
    // Throws for an unregistered filter before the action or the queue changes.
    std::shared_ptr<IPipelineContext> context = ProcessorContext();
    if (action) action->SetContext(std::move(context));
    pSequence->Enqueue(std::move(action));
}

}  // namespace tessaro::core::pipeline
