#include "platform/ui/EventTrigger.h"

namespace engine::ui {

EventTrigger::Entry& EventTrigger::AddEntry(EventTriggerType type,
                                            UIEvent<BaseEventData&>::Listener listener) {
    Entry& entry = triggers.emplace_back();
    entry.eventID = type;
    entry.callback.AddListener(std::move(listener));
    return entry;
}

void EventTrigger::Dispatch(EventTriggerType type, BaseEventData& eventData) {
    // A callback may add entries: go by index over the entries that existed when the event came.
    const std::size_t count = triggers.size();
    for (std::size_t i = 0; i < count && i < triggers.size(); ++i) {
        if (triggers[i].eventID != type) continue;
        const UIEvent<BaseEventData&> callback = triggers[i].callback;
        callback.Invoke(eventData);
    }
}

}  // namespace engine::ui
