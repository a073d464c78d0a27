/*
 * Turns errors and sessions into short text and appends each call to the list, then throws if a
 * test asked for it.
 */
#include "tests/sdk/RecordingDelegate.h"

#include <stdexcept>

namespace bingo::testing {

std::string RecordingDelegate::Describe(const tessaro::TQError& error) {
    return "(" + std::to_string(error.ErrorCode) + ", " + (error.extra ? *error.extra : "<null>") + ")";
}

std::string RecordingDelegate::Describe(const tessaro::TQSession* session) {
    if (session == nullptr) return "(<no session>)";
    return "(" + session->Qpid + ", " + std::string(tessaro::TQAccountTypeName(session->AccountType)) + ")";
}

void RecordingDelegate::Add(std::string call) {
    calls.push_back(std::move(call));
    if (throwNext) {
        // Cleared before the throw, so one request fails one call.
        throwNext = false;
        throw std::runtime_error("delegate failed");
    }
}

}  // namespace bingo::testing
