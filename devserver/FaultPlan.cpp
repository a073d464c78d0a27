/*
 * Keeps a queue of planned faults per path, all under one mutex: planning appends at the back, and
 * each request takes from the front.
 */
#include "devserver/FaultPlan.h"

#include <stdexcept>
#include <utility>

namespace bingo::devserver {

void FaultPlan::Add(const std::string& path, Fault fault, int times) {
    // A count of 0 would never be used up: `Take` counts down only positive values.
    if (times < 1) throw std::invalid_argument("a fault is planned for at least one request");
    const engine::MutexLock lock(mutex_);
    planned_[path].push_back({std::move(fault), times});
}

void FaultPlan::Always(const std::string& path, Fault fault) {
    const engine::MutexLock lock(mutex_);
    // Faults added to this path later wait behind this one until a `Clear`.
    planned_[path].push_back({std::move(fault), -1});
}

void FaultPlan::Clear() {
    const engine::MutexLock lock(mutex_);
    planned_.clear();
}

void FaultPlan::Clear(const std::string& path) {
    const engine::MutexLock lock(mutex_);
    planned_.erase(path);
}

std::optional<Fault> FaultPlan::Take(const std::string& path) {
    const engine::MutexLock lock(mutex_);
    const auto found = planned_.find(path);
    if (found == planned_.end() || found->second.empty()) return std::nullopt;
    auto& queue = found->second;
    // Copied, since the erase below may destroy the entry.
    const Fault fault = queue.front().fault;
    // Planned for 2 requests, `remaining` goes 2, 1, 0 and the entry leaves; -1 skips the
    // countdown and stays in front.
    if (queue.front().remaining > 0 && --queue.front().remaining == 0) queue.erase(queue.begin());
    if (queue.empty()) planned_.erase(found);
    return fault;
}

}  // namespace bingo::devserver
