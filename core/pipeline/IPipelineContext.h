#pragma once

#include <string>
#include <string_view>

namespace tessaro::core::pipeline {

// Shared by every filter and action of one pipeline; collects the error text of a run.
class IPipelineContext {
public:
    virtual ~IPipelineContext() = default;
    virtual std::string Error() const = 0;
    virtual void AppendErrorLog(std::string_view message) = 0;
};

}  // namespace tessaro::core::pipeline
