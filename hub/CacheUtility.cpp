#include "hub/CacheUtility.h"

#include <vector>

#include "core/resourcepools/ResourcePool.h"

namespace bingo {

namespace {

using Pool = tessaro::core::resourcepools::ResourcePool<std::vector<std::uint8_t>>;

Pool& Buffers() {
    static Pool pool([] { return std::make_shared<std::vector<std::uint8_t>>(); }, {},
                     [](std::vector<std::uint8_t>& buffer) {
                         buffer.clear();
                         if (buffer.capacity() > CacheUtility::kMaxKeptCapacity) buffer.shrink_to_fit();
                     });
    return pool;
}

void GiveBack(MemoryStream::Buffer buffer) { Buffers().Recycle(std::move(buffer)); }

}  // namespace

MemoryStream CacheUtility::GetStream(std::size_t requiredSize) {
    MemoryStream::Buffer buffer = Buffers().Obtain();
    buffer->reserve(requiredSize);
    return MemoryStream(std::move(buffer), &GiveBack);
}

MemoryStream CacheUtility::GetStream(std::span<const std::uint8_t> data) {
    MemoryStream stream = GetStream(data.size());
    stream.Write(data);
    stream.Seek(0);
    return stream;
}

std::int32_t CacheUtility::PooledCount() { return Buffers().Count(); }

void CacheUtility::ResetForTesting() { Buffers().Clear(); }

}  // namespace bingo
