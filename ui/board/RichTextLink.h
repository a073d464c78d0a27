#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/ComponentTypes.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/Text.h"
#include "ui/board/LinkEventType.h"

namespace bingo {

// Reports clicks on the links of the rich text on its object: the link's kind, found from its id,
// and the key that names the text (`linkKey`, set on the template).
class RichTextLink final : public engine::Component, public engine::ui::IPointerClickHandler {
public:
    using Action = std::function<void(LinkEventType, const std::string&)>;

    Action ActionOnClickLink;
    std::string linkKey;

    // The link id that selects a kind ("go_to", "copy"); empty for `None`.
    static std::string GetLinkEventName(LinkEventType linkEventType);
    // The first kind, in the order Goto, Copy, whose link id contains `linkEventName`; `None` when
    // neither does, and for an empty id.
    static LinkEventType GetLinkEventType(std::string_view linkEventName);

    void OnPointerClick(engine::ui::PointerEventData& eventData) override;

    // The template kind "RichTextLink", with its property "linkKey".
    static engine::ui::ComponentTypes::Prepare TemplateKind();

protected:
    void OnStart() override;

private:
    engine::Weak<engine::ui::Text> tmpText_;
};

}  // namespace bingo
