#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Input.h"

namespace bingo {

// Small text and layout helpers. An absent text is a null pointer.
class CommonExt {
public:
    static bool IsNullOrEmpty(const std::string* selfStr) { return selfStr == nullptr || selfStr->empty(); }
    static bool IsNullOrEmpty(std::string_view selfStr) { return selfStr.empty(); }
    static bool IsNotNullAndEmpty(const std::string* selfStr) { return !IsNullOrEmpty(selfStr); }
    static bool IsNotNullAndEmpty(std::string_view selfStr) { return !IsNullOrEmpty(selfStr); }
    // True when something other than white space is left after trimming both ends.
    static bool IsTrimNotNullAndEmpty(const std::string* selfStr) {
        return selfStr != nullptr && IsTrimNotNullAndEmpty(std::string_view(*selfStr));
    }
    static bool IsTrimNotNullAndEmpty(std::string_view selfStr);

    // Layout rectangles: anything with `AnchoredPosition()` and `SetAnchoredPosition(Vector2)`. Each sets
    // one coordinate, keeps the other, and returns the same object for chaining.
    template <class RectTransform>
    static RectTransform& AnchoredPositionX(RectTransform& selfTrans, float x) {
        engine::Vector2 position = selfTrans.AnchoredPosition();
        position.x = x;
        selfTrans.SetAnchoredPosition(position);
        return selfTrans;
    }
    template <class RectTransform>
    static RectTransform& AnchoredPositionY(RectTransform& selfTrans, float y) {
        engine::Vector2 position = selfTrans.AnchoredPosition();
        position.y = y;
        selfTrans.SetAnchoredPosition(position);
        return selfTrans;
    }
};

}  // namespace bingo
