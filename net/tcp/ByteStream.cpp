/*
 * Keeps bytes in a vector with one position shared by reading and writing. The methods hold that
 * position at or below the length, which Remaining depends on: its unsigned subtraction would wrap
 * otherwise.
 */
#include "net/tcp/ByteStream.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace tessaro::framework::network {

void ByteStream::SetPosition(std::size_t position) { position_ = std::min(position, data_.size()); }

void ByteStream::SetLength(std::size_t length) {
    data_.resize(length);
    position_ = std::min(position_, length);
}

void ByteStream::Write(std::span<const std::uint8_t> bytes) {
    if (position_ == data_.size()) {
        // At the end, as frames are written: no zero-fill before the copy.
        Append(bytes);
        position_ = data_.size();
        return;
    }
    // Overwrites in place and grows only by what reaches past the end: 5 bytes written at position
    // 8 of 10 give a length of 13.
    const std::size_t end = position_ + bytes.size();
    if (end > data_.size()) data_.resize(end);
    if (!bytes.empty()) std::memcpy(data_.data() + position_, bytes.data(), bytes.size());
    position_ = end;
}

void ByteStream::Append(std::span<const std::uint8_t> bytes) {
    data_.insert(data_.end(), bytes.begin(), bytes.end());
}

std::size_t ByteStream::Read(std::span<std::uint8_t> into) {
    const std::size_t count = std::min(into.size(), Remaining());
    // An empty span may have a null pointer, which memcpy does not accept even for zero bytes.
    if (count != 0) std::memcpy(into.data(), data_.data() + position_, count);
    position_ += count;
    return count;
}

void ByteStream::Compact() {
    data_.erase(data_.begin(), data_.begin() + static_cast<std::ptrdiff_t>(position_));
    position_ = 0;
}

void ByteStream::Clear() {
    data_.clear();
    position_ = 0;
}

std::vector<std::uint8_t> ByteStream::Release() {
    position_ = 0;
    return std::exchange(data_, {});
}

}  // namespace tessaro::framework::network
