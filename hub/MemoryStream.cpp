/*
 * Reads and writes a pooled buffer at one shared position. Each method leaves the position at or
 * before the end, so the subtraction in `Read` cannot wrap.
 */
#include "hub/MemoryStream.h"

#include <algorithm>
#include <cstring>

namespace bingo {

MemoryStream::MemoryStream(Buffer buffer, Giver giveBack) : buffer_(std::move(buffer)), giveBack_(giveBack) {}

MemoryStream::~MemoryStream() {
    // A moved-from stream has no buffer left, so the memory is given back once, by the stream that
    // took it over.
    if (buffer_ && giveBack_ != nullptr) giveBack_(std::move(buffer_));
}

MemoryStream::MemoryStream(MemoryStream&& other) noexcept
    : buffer_(std::move(other.buffer_)), giveBack_(other.giveBack_), position_(other.position_) {
    other.giveBack_ = nullptr;
    other.position_ = 0;
}

void MemoryStream::Write(std::span<const std::uint8_t> bytes) {
    std::vector<std::uint8_t>& buffer = *buffer_;
    const std::size_t end = position_ + bytes.size();
    // Writing 3 bytes at position 2 of 4 overwrites two and grows the stream to 5. `bytes` must
    // not point into this buffer, as growing may move it.
    if (end > buffer.size()) buffer.resize(end);
    if (!bytes.empty()) std::memcpy(buffer.data() + position_, bytes.data(), bytes.size());
    position_ = end;
}

std::size_t MemoryStream::Read(std::span<std::uint8_t> into) {
    const std::size_t n = std::min(into.size(), buffer_->size() - position_);
    if (n > 0) std::memcpy(into.data(), buffer_->data() + position_, n);
    position_ += n;
    return n;
}

void MemoryStream::Seek(std::size_t position) { position_ = std::min(position, buffer_->size()); }

}  // namespace bingo
