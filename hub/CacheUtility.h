#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "hub/MemoryStream.h"

namespace bingo {

// Lends pooled memory streams, so that repeated compressions reuse their buffers. Safe on any thread.
class CacheUtility {
public:
    // Buffers that grew beyond this are freed instead of kept, so one large job does not pin memory.
    static constexpr std::size_t kMaxKeptCapacity = 4 * 1024 * 1024;

    // An empty stream with room for at least `requiredSize` bytes.
    static MemoryStream GetStream(std::size_t requiredSize);
    // A stream holding a copy of `data`, positioned at its start.
    static MemoryStream GetStream(std::span<const std::uint8_t> data);

    // Buffers waiting in the pool.
    static std::int32_t PooledCount();

    // Empties the pool (tests start from a clean process state).
    static void ResetForTesting();
};

}  // namespace bingo
