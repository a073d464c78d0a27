#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/JsonReader.h"

namespace bingo {

// A replacement text of the account-login error board for one error code.
class ErrorDetail {
public:
    ErrorDetail() = default;
    ErrorDetail(std::int64_t errorCode, std::string content, bool isShowContent)
        : errorCode_(errorCode), content_(std::move(content)), isShowContent_(isShowContent) {}

    std::int64_t ErrorCode() const { return errorCode_; }
    // The code as decimal text.
    std::string Name() const { return std::to_string(errorCode_); }
    std::string Content() const;  // localised
    const std::string& ContentRaw() const { return content_; }
    ErrorDetail& SetContent(std::string content);
    // The board window shows this text in place of the definition's main text.
    bool IsShowContent() const { return isShowContent_; }

    std::string ToLog() const;
    static ErrorDetail FromJson(const engine::JsonReader& reader);

private:
    std::int64_t errorCode_ = 0;
    std::string content_;
    bool isShowContent_ = false;
};

}  // namespace bingo
