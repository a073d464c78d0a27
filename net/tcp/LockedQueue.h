/*
 * Guards a deque with one mutex that each method holds for its whole body, so no thread sees a
 * half-done change.
 */
#pragma once

#include <deque>
#include <optional>
#include <utility>

#include "platform/engine/Mutex.h"

namespace tessaro::framework::network {

// A first-in-first-out queue that I/O threads fill while the main thread takes from it.
template <class T>
class LockedQueue {
public:
    void Push(T item) {
        const engine::MutexLock lock(mutex_);
        items_.push_back(std::move(item));
    }
    // Tests and removes under a single lock, which a Size call followed by a pop could not do. The
    // item is moved out, so the caller handles it with the lock released and may push meanwhile.
    std::optional<T> TryPop() {
        const engine::MutexLock lock(mutex_);
        if (items_.empty()) return std::nullopt;
        std::optional<T> item(std::move(items_.front()));
        items_.pop_front();
        return item;
    }
    void Clear() {
        const engine::MutexLock lock(mutex_);
        items_.clear();
    }
    std::size_t Size() const {
        const engine::MutexLock lock(mutex_);
        return items_.size();
    }

private:
    mutable engine::Mutex mutex_;
    std::deque<T> items_ BINGO_GUARDED_BY(mutex_);
};

}  // namespace tessaro::framework::network
