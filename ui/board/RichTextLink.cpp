/*
 * Turns a click on a link inside rich text into a callback carrying the link's kind and the key of
 * the text. The text component is looked up once at start, the click position selects a link, and
 * a small table translates between link ids and kinds. The template function attaches the
 * component and sets its key; whoever owns the object sets the callback.
 */
#include "ui/board/RichTextLink.h"

#include "core/BLog.h"
#include "platform/engine/GameObject.h"

namespace bingo {

namespace {

struct LinkType {
    LinkEventType type;
    std::string_view id;
};

// Which link id selects which kind, in the order they are tried.
constexpr LinkType dicLinkType[] = {{LinkEventType::Goto, "go_to"}, {LinkEventType::Copy, "copy"}};

}  // namespace

std::string RichTextLink::GetLinkEventName(LinkEventType linkEventType) {
    for (const LinkType& entry : dicLinkType) {
        if (entry.type == linkEventType) return std::string(entry.id);
    }
    return {};
}

LinkEventType RichTextLink::GetLinkEventType(std::string_view linkEventName) {
    // Every id contains the empty text; a link without an id must not open anything.
    if (linkEventName.empty()) return LinkEventType::None;
    for (const LinkType& entry : dicLinkType) {
        // The search runs inside the table's id, so a shortened id also matches: "go" gives `Goto`
        // and "cop" gives `Copy`. "o" occurs in both and gives `Goto`, the earlier row. A longer
        // id such as "go_to_x" is found in neither and gives `None`.
        if (entry.id.find(linkEventName) != std::string_view::npos) return entry.type;
    }
    return LinkEventType::None;
}

void RichTextLink::OnStart() { tmpText_ = GetGameObject().GetComponent<engine::ui::Text>(); }

void RichTextLink::OnPointerClick(engine::ui::PointerEventData& eventData) {
    const engine::ui::Text* text = tmpText_.Get();
    // Null before `OnStart`, or when the object has no text component.
    if (text == nullptr) return;
    const int index = text->FindIntersectingLink(eventData.position, eventData.PressEventCamera());
    if (index < 0 || index >= text->LinkCount()) return;
    const auto link = text->LinkInfo(index);
    BLog::Log("click text link,text:" + link.text + ",id:" + link.id);
    if (ActionOnClickLink) ActionOnClickLink(GetLinkEventType(link.id), linkKey);
}

engine::ui::ComponentTypes::Prepare RichTextLink::TemplateKind() {
    return [](const engine::JsonReader& properties,
              std::vector<std::string>&) -> engine::ui::ComponentTypes::Build {
        const auto key = properties.Get<std::string>("linkKey", {});
        // The key is captured by value, so each object built later gets it without the properties
        // being read again.
        return [key](engine::GameObject& object) -> engine::ui::ComponentTypes::Link {
            object.AddComponent<RichTextLink>().linkKey = key;
            return {};
        };
    };
}

}  // namespace bingo
