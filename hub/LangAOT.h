#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/ComponentTypes.h"
#include "platform/ui/Text.h"

namespace bingo {

// Fills the text label of its scene object from the built-in language table once, when it starts.
// It does not follow later language changes. Templates name it "LangAOT" with its "key".
class LangAOT : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "LangAOT";

    // The text key, set on the template.
    std::string key;

    // The label on the same object (looked up once and cached); null when the object has none.
    engine::ui::Text* TextMeshComponent();

    static engine::ui::ComponentTypes::Prepare TemplateKind();

protected:
    void OnStart() override;

private:
    // A handle, so that a label destroyed after the look-up is never used through the cache.
    engine::Weak<engine::ui::Text> textMeshComponent_;
};

}  // namespace bingo
