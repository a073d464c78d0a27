#pragma once

#include <string>

namespace bingo {

// A text label that the shell's localised components fill. The UI toolkit's rich-text label is the
// one on shell templates; anything on a scene object that implements this is found the same way.
class ITextLabel {
public:
    virtual ~ITextLabel() = default;
    virtual const std::string& GetText() const = 0;
    virtual void SetText(std::string text) = 0;
};

}  // namespace bingo
