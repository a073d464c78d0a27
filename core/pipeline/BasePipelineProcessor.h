#pragma once

#include <list>
#include <memory>

#include "core/pipeline/IFilter.h"
#include "core/pipeline/IPipelineContext.h"
#include "core/pipeline/IPipelineProcessor.h"

namespace tessaro::core::pipeline {

// Runs registered filters in registration order. The context comes from a subclass that overrides
// `Context`; this class holds none, and without one the error texts are dropped.
class BasePipelineProcessor : public IPipelineProcessor {
public:
    std::shared_ptr<IPipelineContext> Context() override { return context_; }
    // Sets the filter's processor and connects the last filter to it; None is an argument error.
    IPipelineProcessor& Register(std::shared_ptr<IFilter> filter) override;
    // Asks every filter, also after a false; a disabled filter counts as true.
    bool TestAll(IPipelineInput& input) override;
    // Runs each enabled filter and stops at the first that does not complete.
    ProcessResult Process(IPipelineInput& input) override;

private:
    std::list<std::shared_ptr<IFilter>> _filters;
    std::shared_ptr<IPipelineContext> context_;
};

}  // namespace tessaro::core::pipeline
