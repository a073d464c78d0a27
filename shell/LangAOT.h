#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "shell/ITextLabel.h"

namespace bingo {

// Fills the text label of its scene object from the built-in language table once, when it starts.
// It does not follow later language changes.
class LangAOT : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "LangAOT";

    // The text key, set on the template.
    std::string key;

    // The label on the same object (looked up once and cached); null when the object has none.
    ITextLabel* TextMeshComponent();

protected:
    void OnStart() override;

private:
    // The label's component, so a destroyed label is never used through the cache.
    engine::Weak<engine::Component> labelComponent_;
    ITextLabel* textMeshComponent_ = nullptr;
};

}  // namespace bingo
