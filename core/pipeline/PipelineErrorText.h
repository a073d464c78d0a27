#pragma once

#include <exception>
#include <memory>
#include <string>
#include <string_view>

namespace tessaro::core::pipeline {

class IPipelineContext;

// The error texts that filters and sequences write into the pipeline's context.
class PipelineErrorText {
public:
    PipelineErrorText() = delete;

    // The message of an error; no stack trace is kept for C++ errors, so that part is empty.
    static std::string Message(const std::exception_ptr& error);
    static std::string StackTrace(const std::exception_ptr& error);
    // The error's type name ("std::runtime_error").
    static std::string TypeName(const std::exception_ptr& error);

    // "Exception name : T . The action that name is A is execute failure! error msg : M , error
    // stackTrace : S"
    static std::string ActionException(const std::exception_ptr& error, std::string_view actionTypeName);

    // Appends to a context; with none there is nowhere to collect the text, and it is dropped.
    static void Append(const std::shared_ptr<IPipelineContext>& context, std::string_view text);
};

}  // namespace tessaro::core::pipeline
