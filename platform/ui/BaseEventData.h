#pragma once

namespace engine::ui {

class EventSystem;

// What every UI event carries: the event system that sent it.
class BaseEventData {
public:
    explicit BaseEventData(EventSystem* eventSystem = nullptr) : eventSystem_(eventSystem) {}
    virtual ~BaseEventData() = default;
    BaseEventData(const BaseEventData&) = default;
    BaseEventData& operator=(const BaseEventData&) = default;

    EventSystem* GetEventSystem() const { return eventSystem_; }
    // A handler that consumed the event marks it.
    bool used = false;

private:
    EventSystem* eventSystem_;
};

}  // namespace engine::ui
