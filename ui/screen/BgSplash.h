#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/ComponentTypes.h"

namespace bingo {

// The splash background shown until the loading screen takes over (which destroys its object). When
// created it shows its `show` child and reports "BgSplash_Show". Templates name it "BgSplash", with
// "show" the path of that child.
class BgSplash final : public engine::Component {
public:
    static constexpr const char* kShowEvent = "BgSplash_Show";

    // Set on the template, or by the code that builds the splash before it activates it.
    engine::Weak<engine::GameObject> show;

    // The live splash, or null once its object is gone.
    static BgSplash* instance();
    static void ResetForTesting();

    static engine::ui::ComponentTypes::Prepare TemplateKind();

protected:
    void OnCreate() override;
};

}  // namespace bingo
