/*
 * Keeps emptied vectors as a stack, so the buffer given back last is reused first.
 */
#include "platform/web/BufferPool.h"

#include "platform/engine/MainThread.h"

namespace web {

std::vector<std::uint8_t> BufferPool::Take() {
    BINGO_MAIN_THREAD_ONLY("BufferPool");
    if (buffers_.empty()) return {};
    std::vector<std::uint8_t> buffer = std::move(buffers_.back());
    buffers_.pop_back();
    return buffer;
}

void BufferPool::Give(std::vector<std::uint8_t> buffer) {
    BINGO_MAIN_THREAD_ONLY("BufferPool");
    // A buffer refused here is freed on return; one without capacity would save the next taker
    // nothing.
    if (buffer.capacity() == 0 || buffer.capacity() > maxCapacity_ || buffers_.size() >= maxBuffers_) return;
    buffer.clear();
    buffers_.push_back(std::move(buffer));
}

}  // namespace web
