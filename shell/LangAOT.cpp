/*
 * Turns a text key into its built-in text at start and writes it to the first live label found on
 * the same object.
 */
#include "shell/LangAOT.h"

#include "platform/engine/GameObject.h"
#include "shell/LocalizeAOTSO.h"

namespace bingo {

ITextLabel* LangAOT::TextMeshComponent() {
    if (labelComponent_.IsAlive()) return textMeshComponent_;
    // The raw pointer is dropped with its dead component, so a search that finds nothing returns
    // null.
    textMeshComponent_ = nullptr;
    for (const auto& component : GetGameObject().Components()) {
        if (component->IsDestroyed()) continue;
        if (auto* label = dynamic_cast<ITextLabel*>(component.get())) {
            labelComponent_ = component.get();
            textMeshComponent_ = label;
            break;
        }
    }
    return textMeshComponent_;
}

void LangAOT::OnStart() {
    ITextLabel* label = TextMeshComponent();
    if (label != nullptr && !key.empty()) label->SetText(LocalizeAOTSO::GetString(key));
}

}  // namespace bingo
