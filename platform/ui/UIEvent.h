#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine::ui {

// The event of a UI element (a click, a changed value). It holds two kinds of listener: those that a
// template configures, which run first and stay for the element's life, and those added at run time,
// which run after them in the order they were added and can be removed. A call runs over the lists as
// they were when it began, so listeners may add or remove listeners while it runs. An error thrown by
// a listener ends the call and reaches the caller.
template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = std::uint64_t;

    void AddPersistentListener(Listener listener) {
        persistent_.push_back(std::make_shared<const Listener>(std::move(listener)));
    }
    // Returns the key with which `RemoveListener` removes it.
    ListenerId AddListener(Listener listener) {
        const ListenerId id = nextId_++;
        runtime_.push_back({id, std::make_shared<const Listener>(std::move(listener))});
        return id;
    }
    bool RemoveListener(ListenerId id) {
        return std::erase_if(runtime_, [id](const Entry& entry) { return entry.id == id; }) > 0;
    }
    // Removes the listeners added at run time; those of the template stay.
    void RemoveAllListeners() { runtime_.clear(); }

    std::size_t PersistentCount() const { return persistent_.size(); }
    std::size_t RuntimeCount() const { return runtime_.size(); }

    void Invoke(Args... args) const {
        std::vector<std::shared_ptr<const Listener>> snapshot(persistent_);
        for (const Entry& entry : runtime_) snapshot.push_back(entry.listener);
        for (const auto& listener : snapshot) {
            if (*listener) (*listener)(args...);
        }
    }

private:
    struct Entry {
        ListenerId id;
        std::shared_ptr<const Listener> listener;
    };
    std::vector<std::shared_ptr<const Listener>> persistent_;
    std::vector<Entry> runtime_;
    ListenerId nextId_ = 1;
};

}  // namespace engine::ui
