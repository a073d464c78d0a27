/*
 * Runs a filter's single action and maps its outcome to the filter's state, which the processor
 * reads after Execute to decide whether to go on. An exception from the action's run is caught
 * here and logged to the processor's context.
 */
#include "core/pipeline/BasePipelineFilter.h"

#include <exception>
#include <stdexcept>

#include "core/pipeline/IPipelineProcessor.h"
#include "core/pipeline/PipelineErrorText.h"

namespace tessaro::core::pipeline {

// Unlike Execute, this lets an exception from the action's test reach the caller.
bool BasePipelineFilter::Test(IPipelineInput& input) { return !pAction || pAction->Test(*this, input); }

void BasePipelineFilter::Execute(IPipelineInput& input) {
    state_ = FilterState::Normal;
    if (!pAction) {
        state_ = FilterState::Completed;
        return;
    }
    try {
        // The action keeps its state between runs, so an old Error could otherwise fail this one.
        pAction->SetState(ActionState::Normal);
        pAction->BeforeExcute(*this, input);
        pAction->Execute(*this, input);
        pAction->EndExcute(*this, input);
        // A lone action only has to avoid `Error`.
        state_ = pAction->State() == ActionState::Error ? FilterState::Error : FilterState::Completed;
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        PipelineErrorText::Append(processor_ != nullptr ? processor_->Context() : nullptr,
                                  "Error message : " + PipelineErrorText::Message(error) +
                                      " stackTrace : " + PipelineErrorText::StackTrace(error));
        state_ = FilterState::Error;
    }
}

void BasePipelineFilter::SetAction(std::shared_ptr<IPipelineFilterAction> action) {
    // Fetched before `pAction` changes, so the throw for an unregistered filter leaves the old
    // action in place.
    std::shared_ptr<IPipelineContext> context = ProcessorContext();
    pAction = std::move(action);
    if (pAction) pAction->SetContext(std::move(context));
}

std::shared_ptr<IPipelineContext> BasePipelineFilter::ProcessorContext() const {
    if (processor_ == nullptr) {
        throw std::logic_error("Filter : " + std::string(TypeName()) + " is not registered with a processor");
    }
    return processor_->Context();
}

}  // namespace tessaro::core::pipeline
