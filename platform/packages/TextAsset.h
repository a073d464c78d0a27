#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/packages/Bytes.h"

namespace pkg {

// An asset file read as it is: its bytes, or the same bytes as text (the game module's code travels
// this way).
class TextAsset {
public:
    static constexpr std::string_view kAssetTypeName = "TextAsset";
    static std::shared_ptr<TextAsset> FromAssetBytes(Bytes bytes);

    explicit TextAsset(Bytes bytes) : bytes_(std::move(bytes)) {}
    const Bytes& GetBytes() const { return bytes_; }
    std::string Text() const { return std::string(bytes_.begin(), bytes_.end()); }

private:
    Bytes bytes_;
};

}  // namespace pkg
