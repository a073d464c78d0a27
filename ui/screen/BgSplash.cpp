/*
 * Tracks the current splash through a weak reference, set at creation, and supplies the template
 * reader that connects `show` to a child of each copy.
 */
#include "ui/screen/BgSplash.h"

#include "hub/Analytics.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/ComponentKind.h"
#include "platform/ui/UiJsonValues.h"

namespace bingo {

namespace {

engine::Weak<BgSplash>& Instance() {
    static engine::Weak<BgSplash> splash;
    return splash;
}

}  // namespace

BgSplash* BgSplash::instance() { return Instance().Get(); }

void BgSplash::ResetForTesting() { Instance() = nullptr; }

void BgSplash::OnCreate() {
    Instance() = this;
    if (engine::GameObject* shown = show.Get()) shown->SetActive(true);
    analytics::TrackEventBeforeLogin(kShowEvent);
}

engine::ui::ComponentTypes::Prepare BgSplash::TemplateKind() {
    using Kind = engine::ui::ComponentKind<BgSplash>;
    return Kind()
        .Add([](const engine::JsonReader& properties, std::vector<std::string>& references) -> Kind::Bound {
            // Without the property nothing is bound, `show` stays null and `OnCreate` skips the
            // activation but still sends the event.
            if (!properties.Has("show")) return {};
            const std::string path = engine::ui::UiJsonValues::ReadObjectPath(properties, "show", references);
            // The path is captured by value and resolved against each copy, so every splash points
            // at its own child.
            return {{}, [path](BgSplash& splash, const engine::ui::TemplateInstance& copy) {
                        splash.show = &copy.Find(path);
                    }};
        })
        .Prepare();
}

}  // namespace bingo
