#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tessaro::framework::network {

// A growable in-memory byte stream with a read/write position. Writes go at the position and grow
// the stream; `Append` adds at the end and leaves the position alone. Not shared across threads.
class ByteStream {
public:
    std::size_t Length() const { return data_.size(); }
    std::size_t Position() const { return position_; }
    std::size_t Remaining() const { return data_.size() - position_; }
    // At most to the end.
    void SetPosition(std::size_t position);
    // Cuts or zero-fills the content; the position stays within it.
    void SetLength(std::size_t length);

    void Reserve(std::size_t capacity) { data_.reserve(capacity); }
    void Write(std::span<const std::uint8_t> bytes);
    void Append(std::span<const std::uint8_t> bytes);
    // Copies up to `into.size()` bytes from the position and moves past them; 0 at the end.
    std::size_t Read(std::span<std::uint8_t> into);

    // Drops the bytes before the position: the stream then holds only the unread ones, from 0.
    void Compact();
    void Clear();
    // Hands the content over and leaves the stream empty.
    std::vector<std::uint8_t> Release();
    std::span<const std::uint8_t> View() const { return data_; }

private:
    std::vector<std::uint8_t> data_;
    std::size_t position_ = 0;
};

}  // namespace tessaro::framework::network
