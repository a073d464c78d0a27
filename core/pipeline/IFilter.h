#pragma once

#include <string_view>

#include "core/pipeline/FilterState.h"

namespace tessaro::core::pipeline {

class IPipelineInput;
class IPipelineProcessor;

// One step of a pipeline. Its processor owns it; `Processor` and `NextFilter` only refer.
class IFilter {
public:
    virtual ~IFilter() = default;
    virtual bool Enabled() const = 0;
    virtual void SetProcessor(IPipelineProcessor* processor) = 0;
    virtual IPipelineProcessor* Processor() const = 0;
    virtual IFilter* NextFilter() const = 0;
    virtual FilterState State() const = 0;
    virtual void OnPreProcess() = 0;
    virtual bool Test(IPipelineInput& input) = 0;
    virtual void Execute(IPipelineInput& input) = 0;
    virtual void OnPostProcess() = 0;
    virtual void Connect(IFilter* nextFilter) = 0;
    // The type's `kTypeName`, which the pipeline's error texts print.
    virtual std::string_view TypeName() const = 0;
};

}  // namespace tessaro::core::pipeline
