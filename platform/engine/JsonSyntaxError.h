#pragma once

#include <string>
#include <string_view>

#include "platform/engine/JsonReadError.h"

namespace engine {

// A text that is not JSON, or not JSON we read. The message names the document and the failure's
// kind and byte offset, never a fragment of the text: some texts carry tokens.
class JsonSyntaxError : public JsonReadError {
public:
    JsonSyntaxError(std::string_view where, std::string detail)
        : JsonReadError(std::string(where) + " is not valid JSON: " + detail), detail_(std::move(detail)) {}

    // The failure alone ("syntax error at byte 12"), for messages that name the document themselves.
    const std::string& Detail() const { return detail_; }

private:
    std::string detail_;
};

}  // namespace engine
