#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "devserver/Fault.h"
#include "platform/engine/Mutex.h"

namespace bingo::devserver {

// The faults that tests plan per path (the URL path without its query), used up in the order added.
// Safe to change while the server answers.
class FaultPlan {
public:
    // For the next `times` requests of `path`, after the faults already planned for it.
    void Add(const std::string& path, Fault fault, int times = 1);
    // For every request of `path` once the faults before it are used up.
    void Always(const std::string& path, Fault fault);
    void Clear();
    void Clear(const std::string& path);

    // The fault for a request of `path` now, used up by this call; none when the request goes right.
    std::optional<Fault> Take(const std::string& path);

private:
    struct Planned {
        Fault fault;
        int remaining;  // negative: always
    };
    engine::Mutex mutex_;
    std::map<std::string, std::vector<Planned>> planned_ BINGO_GUARDED_BY(mutex_);
};

}  // namespace bingo::devserver
