#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/engine/JsonParseGuard.h"

namespace engine {

// The one way text from outside becomes JSON: a whole text, strict (nothing after the value, UTF-8
// checked), nested at most `kMaxJsonDepth` deep. Duplicate keys keep the last, as nlohmann does.
class JsonText {
public:
    // The value, or `JsonSyntaxError` naming `where` (e.g. "the package manifest").
    static nlohmann::json Parse(std::string_view text, std::string_view where);
    // The value, or none with `detail` set to the failure's kind and byte offset.
    static std::optional<nlohmann::json> TryParse(std::string_view text, std::string* detail = nullptr);
};

}  // namespace engine
