#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class Component;
class Object;

// The components that the frame loop notifies, in the order they were added. A pass walks the list
// by index, without copying it or touching a reference count: a component added during a pass waits
// for the next pass, one destroyed during a pass leaves a hole that is skipped, and the holes close
// once the outermost pass is over. What the scene lets go of during a pass is held until then, so a
// component whose own notification destroys it (or its object) stays valid until it returns.
//
// Each slot also keeps whether its component is active and enabled and whether it has started, so a
// pass reads one array and touches only the components it notifies. The engine calls `Refresh`
// whenever either may have changed, before anything else can run.
class ComponentList {
public:
    enum class Which { Live, Unstarted, Started };  // all three are active and enabled

    ComponentList() = default;
    ComponentList(const ComponentList&) = delete;
    ComponentList& operator=(const ComponentList&) = delete;

    void Add(Component& component);
    // No pass reaches the component from here on.
    void Remove(Component& component);
    // Reads again whether the component is active and enabled and whether it has started.
    void Refresh(const Component& component);
    // Takes the scene's reference to something destroyed: dropped at once outside a pass, after the
    // outermost pass otherwise.
    void Retire(std::shared_ptr<Object> gone);

    template <class Fn>
    void ForEach(Which which, Fn&& notify) {
        const Pass pass(*this);
        // Components added during the pass lie past the end it started with; the list may grow (and
        // move) under a notification, so each turn reads its slot afresh.
        const std::size_t end = slots_.size();
        for (std::size_t i = 0; i < end; ++i) {
            const Slot slot = slots_[i];
            if (slot.component != nullptr && slot.Matches(which)) notify(*slot.component);
        }
    }

private:
    struct Slot {
        Component* component = nullptr;
        bool live = false;  // active in the hierarchy and enabled
        bool started = false;

        bool Matches(Which which) const {
            return live && (which == Which::Live || started == (which == Which::Started));
        }
    };

    class Pass {
    public:
        explicit Pass(ComponentList& list) : list_(list) { ++list_.passes_; }
        ~Pass() {
            if (--list_.passes_ == 0) list_.AfterPasses();
        }
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;

    private:
        ComponentList& list_;
    };

    Slot* SlotOf(const Component& component);
    void AfterPasses();

    std::vector<Slot> slots_;
    std::vector<std::shared_ptr<Object>> retired_;
    int passes_ = 0;
    bool holes_ = false;
};

}  // namespace engine
