#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessaro {

// An error answered by the SDK: {"errorCode": n, "extra": text}.
class TQError {
public:
    static constexpr std::int64_t TQ_TQID_UNLOGIN_ERROR = 2700;
    static constexpr std::int64_t TQ_TQID_UNINITED_ERROR = 2701;
    static constexpr std::int64_t TQ_FAILED_TO_CREATE_WEB_REQUEST = 4001;
    // The code of an error text that could not be read.
    static constexpr std::int64_t kUnreadable = 9999;

    std::int64_t ErrorCode = 0;
    std::optional<std::string> extra;

    TQError() = default;
    explicit TQError(std::int64_t code, std::optional<std::string> extraText = std::nullopt)
        : ErrorCode(code), extra(std::move(extraText)) {}

    std::int64_t GetErrorCode() const { return ErrorCode; }
    const std::optional<std::string>& GetExtra() const { return extra; }
    // {"errorCode": n} plus "extra" when it is neither absent nor empty.
    std::string ToJsonString() const;

    // The error of an error text; code 9999 with no extra when the text cannot be read.
    static TQError FromMessage(std::string_view text);
};

}  // namespace tessaro
