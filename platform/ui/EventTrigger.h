/*
 * Each handler override passes its event to Dispatch with the matching type, and Dispatch invokes
 * the entries of that type in the order they were added.
 */
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/IDeselectHandler.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerUpHandler.h"
#include "platform/ui/ISelectHandler.h"
#include "platform/ui/UIEvent.h"

namespace engine::ui {

// Forwards the UI events of its object to callbacks, one list of entries per kind of event.
class EventTrigger final : public Component,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerClickHandler,
                           public ISelectHandler,
                           public IDeselectHandler {
public:
    enum class EventTriggerType { PointerDown, PointerUp, PointerClick, Select, Deselect };

    struct Entry {
        // An entry added without setting a type reacts to clicks.
        EventTriggerType eventID = EventTriggerType::PointerClick;
        UIEvent<BaseEventData&> callback;
    };

    // Growing the vector can move its elements, so a reference from AddEntry holds only until the
    // next entry is added.
    std::vector<Entry> triggers;

    // Adds an entry for `type` with one listener.
    Entry& AddEntry(EventTriggerType type, UIEvent<BaseEventData&>::Listener listener);

    // ExecuteEvents finds handlers by interface, not by entries. An object with an enabled trigger
    // therefore counts as handling all five events, and a pointer event stops there instead of
    // reaching a parent, even when triggers is empty.
    void OnPointerDown(PointerEventData& eventData) override {
        Dispatch(EventTriggerType::PointerDown, eventData);
    }
    void OnPointerUp(PointerEventData& eventData) override {
        Dispatch(EventTriggerType::PointerUp, eventData);
    }
    void OnPointerClick(PointerEventData& eventData) override {
        Dispatch(EventTriggerType::PointerClick, eventData);
    }
    void OnSelect(BaseEventData& eventData) override { Dispatch(EventTriggerType::Select, eventData); }
    void OnDeselect(BaseEventData& eventData) override { Dispatch(EventTriggerType::Deselect, eventData); }

private:
    void Dispatch(EventTriggerType type, BaseEventData& eventData);
};

}  // namespace engine::ui
