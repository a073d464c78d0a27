/*
 * Puts a built-in text into the label on its own object at start, and leaves the label alone when
 * `key` is empty or there is no label.
 */
#include "hub/LangAOT.h"

#include "hub/LocalizeAOTSO.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/ComponentKind.h"

namespace bingo {

engine::ui::Text* LangAOT::TextMeshComponent() {
    // A miss is not remembered: while the handle is empty, each call searches the object again.
    if (!textMeshComponent_) textMeshComponent_ = GetGameObject().GetComponent<engine::ui::Text>();
    return textMeshComponent_.Get();
}

void LangAOT::OnStart() {
    engine::ui::Text* label = TextMeshComponent();
    if (label != nullptr && !key.empty()) label->SetText(LocalizeAOTSO::GetString(key));
}

engine::ui::ComponentTypes::Prepare LangAOT::TemplateKind() {
    return engine::ui::ComponentKind<LangAOT>().Value("key", &LangAOT::key, std::string()).Prepare();
}

}  // namespace bingo
