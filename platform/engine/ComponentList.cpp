/*
 * Keeps the array of slots behind the engine's notification passes. Each component remembers its
 * slot index, so finding, refreshing and removing it need no search. Removal only blanks the slot,
 * because a running pass relies on indices staying put; closing the holes waits for the end of an
 * outermost pass.
 */
#include "platform/engine/ComponentList.h"

#include <utility>

#include "platform/engine/Component.h"

namespace engine {

void ComponentList::Add(Component& component) {
    component.slot_ = slots_.size();
    slots_.push_back({&component});
    Refresh(component);
}

void ComponentList::Remove(Component& component) {
    if (Slot* slot = SlotOf(component)) {
        *slot = Slot{};
        holes_ = true;
    }
}

void ComponentList::Refresh(const Component& component) {
    if (Slot* slot = SlotOf(component)) {
        slot->live = component.IsActiveAndEnabled();
        slot->started = component.started_;
    }
}

ComponentList::Slot* ComponentList::SlotOf(const Component& component) {
    // A component never added holds the largest index and fails the range check; a removed one
    // fails the pointer comparison.
    if (component.slot_ >= slots_.size() || slots_[component.slot_].component != &component) return nullptr;
    return &slots_[component.slot_];
}

void ComponentList::Retire(std::shared_ptr<Object> gone) {
    // Outside a pass the parameter itself drops the reference on return.
    if (passes_ > 0) retired_.push_back(std::move(gone));
}

void ComponentList::AfterPasses() {
    if (holes_) {
        std::size_t kept = 0;
        for (const Slot& slot : slots_) {
            if (slot.component == nullptr) continue;
            // Order is kept: with slots A, hole, C, component C moves from index 2 to 1.
            slot.component->slot_ = kept;
            slots_[kept++] = slot;
        }
        slots_.resize(kept);
        holes_ = false;
    }
    // Moved out first: a destructor that runs here may start a pass of its own.
    const auto released = std::move(retired_);
    retired_.clear();
}

}  // namespace engine
