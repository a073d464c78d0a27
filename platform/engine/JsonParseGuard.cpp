#include "platform/engine/JsonParseGuard.h"

#include "platform/engine/JsonSyntaxError.h"

namespace engine {

namespace {

// nlohmann's id of a number too large for a double.
constexpr int kNumberOverflowId = 406;

}  // namespace

bool JsonParseGuard::Open() {
    if (depth_ >= kMaxJsonDepth) {
        failure_ = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return false;
    }
    ++depth_;
    return true;
}

void JsonParseGuard::Close() {
    if (--depth_ == 0) complete_ = true;
}

void JsonParseGuard::Value() {
    if (depth_ == 0) complete_ = true;
}

bool JsonParseGuard::Fail(std::size_t position, const nlohmann::detail::exception& error) {
    failure_ = Describe(position, error, complete_);
    return false;
}

std::string JsonParseGuard::Describe(std::size_t position, const nlohmann::detail::exception& error,
                                     bool afterValue) {
    // The library's message quotes the text it last read, so only its id is kept.
    const std::string at = " at byte " + std::to_string(position);
    if (error.id == kNumberOverflowId) return "number out of range" + at;
    if (afterValue) return "content after the value" + at;
    if (dynamic_cast<const nlohmann::json::parse_error*>(&error) != nullptr) return "syntax error" + at;
    return "JSON error " + std::to_string(error.id) + at;
}

void JsonParseGuard::Raise(std::string_view where) const {
    throw JsonSyntaxError(where, failure_.empty() ? "unreadable" : failure_);
}

}  // namespace engine
