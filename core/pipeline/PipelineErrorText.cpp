/*
 * Turns caught exceptions into the pipeline's error texts and appends them to a context.
 * ActionException joins the pieces that the other helpers supply.
 */
#include "core/pipeline/PipelineErrorText.h"

#include "core/pipeline/IPipelineContext.h"
#include "platform/engine/Errors.h"

namespace tessaro::core::pipeline {

std::string PipelineErrorText::Message(const std::exception_ptr& error) {
    return engine::ExceptionMessage(error);
}

std::string PipelineErrorText::StackTrace(const std::exception_ptr& /*error*/) { return {}; }

std::string PipelineErrorText::TypeName(const std::exception_ptr& error) {
    try {
        // An exception_ptr shows its type only when rethrown, and it must not be null here. A
        // thrown value not derived from std::exception, such as an int, gives "unknown".
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return engine::ExceptionTypeName(e);
    } catch (...) {
        return "unknown";
    }
}

std::string PipelineErrorText::ActionException(const std::exception_ptr& error,
                                               std::string_view actionTypeName) {
    return "Exception name : " + TypeName(error) + " . The action that name is " +
           std::string(actionTypeName) + " is execute failure! error msg : " + Message(error) +
           " , error stackTrace : " + StackTrace(error);
}

void PipelineErrorText::Append(const std::shared_ptr<IPipelineContext>& context, std::string_view text) {
    if (context) context->AppendErrorLog(text);
}

}  // namespace tessaro::core::pipeline
