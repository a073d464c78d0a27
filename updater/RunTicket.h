#pragma once

#include <cstdint>
#include <memory>

namespace bingo {

// Names one run of the updater. A callback of a fetch or of the host keeps the ticket of the run that
// asked; once the updater was started again (or is gone), the ticket is stale and the answer dropped.
class RunTicket {
public:
    RunTicket(std::weak_ptr<const std::uint64_t> run, std::uint64_t generation)
        : run_(std::move(run)), generation_(generation) {}

    bool IsCurrent() const {
        const auto run = run_.lock();
        return run && *run == generation_;
    }

private:
    std::weak_ptr<const std::uint64_t> run_;
    std::uint64_t generation_;
};

}  // namespace bingo
