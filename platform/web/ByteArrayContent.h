#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/web/Headers.h"

namespace web {

// The body of a request of the system's HTTP client: bytes, a media type and body headers.
class ByteArrayContent {
public:
    explicit ByteArrayContent(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

    // "type/subtype", optionally with "; name=value" parameters; anything else is refused with
    // std::invalid_argument.
    void SetMediaType(std::string_view mediaType);
    const std::optional<std::string>& MediaType() const { return mediaType_; }

    // Adds a body header without checking its meaning; false (and nothing added) only for a field
    // that would break the header block.
    bool TryAddWithoutValidation(std::string name, std::string value);
    const Headers& BodyHeaders() const { return headers_; }

    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    std::vector<std::uint8_t> TakeBytes() { return std::move(bytes_); }

    static bool IsValidMediaType(std::string_view mediaType);

private:
    std::vector<std::uint8_t> bytes_;
    std::optional<std::string> mediaType_;
    Headers headers_;
};

}  // namespace web
