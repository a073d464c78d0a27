#pragma once

#include <deque>
#include <mutex>
#include <optional>
#include <utility>

namespace tessaro::framework::network {

// A first-in-first-out queue that I/O threads fill while the main thread takes from it.
template <class T>
class LockedQueue {
public:
    void Push(T item) {
        const std::lock_guard lock(mutex_);
        items_.push_back(std::move(item));
    }
    std::optional<T> TryPop() {
        const std::lock_guard lock(mutex_);
        if (items_.empty()) return std::nullopt;
        std::optional<T> item(std::move(items_.front()));
        items_.pop_front();
        return item;
    }
    void Clear() {
        const std::lock_guard lock(mutex_);
        items_.clear();
    }
    std::size_t Size() const {
        const std::lock_guard lock(mutex_);
        return items_.size();
    }

private:
    mutable std::mutex mutex_;
    std::deque<T> items_;
};

}  // namespace tessaro::framework::network
