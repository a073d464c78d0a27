#pragma once

#include <atomic>
#include <cstddef>
#include <deque>
#include <optional>
#include <utility>

#include "platform/engine/Mutex.h"

namespace tessaro::framework::network {

// A first-in-first-out queue that I/O threads fill while the main thread takes from it. Taking from
// an empty queue does not lock: the main thread asks every frame, and a lock it held then would make
// an I/O thread that is handing over an answer sleep until it lets go.
template <class T>
class LockedQueue {
public:
    void Push(T item) {
        const engine::MutexLock lock(mutex_);
        items_.push_back(std::move(item));
        count_.store(items_.size(), std::memory_order_release);
    }
    std::optional<T> TryPop() {
        // An item pushed just after this look is taken at the next call.
        if (count_.load(std::memory_order_acquire) == 0) return std::nullopt;
        const engine::MutexLock lock(mutex_);
        if (items_.empty()) return std::nullopt;
        std::optional<T> item(std::move(items_.front()));
        items_.pop_front();
        count_.store(items_.size(), std::memory_order_release);
        return item;
    }
    void Clear() {
        const engine::MutexLock lock(mutex_);
        items_.clear();
        count_.store(0, std::memory_order_release);
    }
    std::size_t Size() const { return count_.load(std::memory_order_acquire); }

private:
    mutable engine::Mutex mutex_;
    std::deque<T> items_ BINGO_GUARDED_BY(mutex_);
    std::atomic<std::size_t> count_{0};  // items_.size(), written under the lock
};

}  // namespace tessaro::framework::network
