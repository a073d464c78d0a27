#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace web {

// Body buffers handed back after use, so that the next transfer starts with grown capacity instead
// of reallocating its way up. Main thread only.
class BufferPool {
public:
    static constexpr std::size_t kDefaultMaxBuffers = 8;
    // Larger buffers are freed rather than kept, so one big download does not pin its memory.
    static constexpr std::size_t kDefaultMaxCapacity = 4 * 1024 * 1024;

    explicit BufferPool(std::size_t maxBuffers = kDefaultMaxBuffers,
                        std::size_t maxCapacity = kDefaultMaxCapacity)
        : maxBuffers_(maxBuffers), maxCapacity_(maxCapacity) {}

    // An empty buffer, with the capacity of one given back earlier when there is one.
    std::vector<std::uint8_t> Take();
    void Give(std::vector<std::uint8_t> buffer);
    std::size_t Size() const { return buffers_.size(); }

private:
    std::size_t maxBuffers_;
    std::size_t maxCapacity_;
    std::vector<std::vector<std::uint8_t>> buffers_;
};

}  // namespace web
