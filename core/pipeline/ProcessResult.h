/*
 * Carries the outcome of a pipeline run as a state and an optional message.
 */
#pragma once

#include <optional>
#include <string>

#include "core/pipeline/ProcessState.h"

namespace tessaro::core::pipeline {

struct ProcessResult {
    ProcessState State = ProcessState::Completed;
    std::optional<std::string> Message;  // none when the run says nothing

    static ProcessResult Create(ProcessState state) { return ProcessResult{state, std::nullopt}; }
    // The message is set here even when it is an empty string, unlike in the other overload.
    static ProcessResult Create(ProcessState state, std::string message) {
        return ProcessResult{state, std::move(message)};
    }
};

}  // namespace tessaro::core::pipeline
