/*
 * Holds the text for one error code: it is read from JSON, kept as a localisation key and resolved
 * on each read.
 */
#include "ui/board/ErrorDetail.h"

#include "core/TextFormat.h"
#include "hub/LocalizeAOTSO.h"

namespace bingo {

std::string ErrorDetail::Content() const { return LocalizeAOTSO::GetString(content_); }

ErrorDetail& ErrorDetail::SetContent(std::string content) {
    content_ = std::move(content);
    return *this;
}

std::string ErrorDetail::ToLog() const {
    // The two formatted halves join inside a word, so the line ends in "isShow:" and the flag.
    return TextFormat::Format("errorDetail errorCode:{0},content:{1},is", errorCode_, Content()) +
           TextFormat::Format("Show:{0}", isShowContent_);
}

ErrorDetail ErrorDetail::FromJson(const engine::JsonReader& reader) {
    ErrorDetail detail;
    // These fallbacks match the member defaults.
    detail.errorCode_ = reader.Get<std::int64_t>("errorCode", 0);
    detail.content_ = reader.Get<std::string>("content", {});
    detail.isShowContent_ = reader.Get<bool>("isShowContent", false);
    reader.RejectUnknownKeys();
    return detail;
}

}  // namespace bingo
