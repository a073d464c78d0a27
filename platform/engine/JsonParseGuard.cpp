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
    // The library's message quotes the text it last read, so only its id is kept.
    const std::string at = " at byte " + std::to_string(position);
    if (error.id == kNumberOverflowId) {
        failure_ = "number out of range" + at;
    } else if (complete_) {
        failure_ = "content after the value" + at;
    } else if (dynamic_cast<const nlohmann::json::parse_error*>(&error) != nullptr) {
        failure_ = "syntax error" + at;
    } else {
        failure_ = "JSON error " + std::to_string(error.id) + at;
    }
    return false;
}

void JsonParseGuard::Raise(std::string_view where) const {
    throw JsonSyntaxError(where, failure_.empty() ? "unreadable" : failure_);
}

}  // namespace engine
