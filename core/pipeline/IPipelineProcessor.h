/*
 * Declares the runner of a pipeline, with which filters are registered before an input is tested
 * or processed.
 */
#pragma once

#include <memory>

#include "core/pipeline/ProcessResult.h"

namespace tessaro::core::pipeline {

// Used here only in references and shared_ptr, so declarations are enough.
class IFilter;
class IPipelineContext;
class IPipelineInput;

class IPipelineProcessor {
public:
    virtual ~IPipelineProcessor() = default;
    virtual std::shared_ptr<IPipelineContext> Context() = 0;
    // Returns the processor, so that registrations chain.
    virtual IPipelineProcessor& Register(std::shared_ptr<IFilter> filter) = 0;
    virtual bool TestAll(IPipelineInput& input) = 0;
    virtual ProcessResult Process(IPipelineInput& input) = 0;
};

}  // namespace tessaro::core::pipeline
