/*
 * Keeps filters in registration order, links each to the next, and tests or runs them over one
 * input. Process judges a filter by its state after Execute, and a failure returns the context's
 * collected error text.
 */
#include "core/pipeline/BasePipelineProcessor.h"

#include <string>

#include "core/ArgumentNullError.h"

namespace tessaro::core::pipeline {

IPipelineProcessor& BasePipelineProcessor::Register(std::shared_ptr<IFilter> filter) {
    if (!filter) throw bingo::ArgumentNullError("filter");
    // May already queue actions, as QueueActionsPipelineFilter does; if that throws, the list and
    // links are still unchanged.
    filter->SetProcessor(this);
    if (!_filters.empty()) _filters.back()->Connect(filter.get());
    _filters.push_back(std::move(filter));
    return *this;
}

bool BasePipelineProcessor::TestAll(IPipelineInput& input) {
    bool passed = true;
    for (const auto& filter : _filters) {
        const bool filterPassed = !filter->Enabled() || filter->Test(input);
        passed = passed && filterPassed;
    }
    return passed;
}

ProcessResult BasePipelineProcessor::Process(IPipelineInput& input) {
    if (_filters.empty()) {
        return ProcessResult::Create(ProcessState::Error, "The pipeline has not filter to process !");
    }
    for (const auto& filter : _filters) {
        if (!filter->Enabled()) continue;
        filter->OnPreProcess();
        filter->Execute(input);
        // Normal counts as failure here, not just Error.
        if (filter->State() != FilterState::Completed) {
            const std::shared_ptr<IPipelineContext> context = Context();
            return ProcessResult::Create(
                ProcessState::Error,
                "Filter : " + std::string(filter->TypeName()) +
                    " is work error ! Error message : " + (context ? context->Error() : std::string()));
        }
        // A filter that failed has had OnPreProcess but does not get this call.
        filter->OnPostProcess();
    }
    // Also the result when every filter is disabled: none ran, so none failed.
    return ProcessResult::Create(ProcessState::Completed);
}

}  // namespace tessaro::core::pipeline
