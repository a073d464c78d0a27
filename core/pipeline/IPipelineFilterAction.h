#pragma once

#include <memory>
#include <string_view>

#include "core/pipeline/ActionState.h"

namespace tessaro::core::pipeline {

class IFilter;
class IPipelineContext;
class IPipelineInput;

// The work of a filter, or one of a sequence of works.
class IPipelineFilterAction {
public:
    virtual ~IPipelineFilterAction() = default;
    virtual void SetState(ActionState state) = 0;
    virtual ActionState State() const = 0;
    virtual void SetContext(std::shared_ptr<IPipelineContext> context) = 0;
    virtual std::shared_ptr<IPipelineContext> Context() = 0;
    virtual bool Test(IFilter& filter, IPipelineInput& input) = 0;
    virtual void BeforeExcute(IFilter& filter, IPipelineInput& input) = 0;
    virtual void Execute(IFilter& filter, IPipelineInput& input) = 0;
    virtual void EndExcute(IFilter& filter, IPipelineInput& input) = 0;
    // The type's `kTypeName`, which the pipeline's error texts print.
    virtual std::string_view TypeName() const = 0;
};

}  // namespace tessaro::core::pipeline
