#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/web/Headers.h"

namespace web {

// What the I/O thread received for one transfer and the main thread has not taken yet: body bytes
// and the head of the latest answer. The two sides meet under a lock; bytes are swapped out, so the
// lock is never held for a copy.
class TransferInbox {
public:
    struct Head {
        int status = 0;
        std::string message;
        Headers headers;
    };

    explicit TransferInbox(std::size_t maxBodySize) : maxBodySize_(maxBodySize) {}

    // --- I/O thread ---------------------------------------------------------------------------------
    // False, keeping nothing, when the bytes would take the body past the cap.
    bool AddBody(const char* data, std::size_t size);
    // A new answer (after a redirect or an interim 1xx): its fields replace the last ones.
    void BeginHead(int status, std::string message);
    void AddHeader(std::string name, std::string value);

    // --- Main thread --------------------------------------------------------------------------------
    // The head when it changed since the last call.
    std::optional<Head> TakeHead();
    // Appends the bytes that arrived since the last call.
    void TakeBody(std::vector<std::uint8_t>& body);
    bool OverCap() const;
    // Bytes or a head wait to be taken. Any thread.
    bool HasArrivals() const;
    std::size_t MaxBodySize() const { return maxBodySize_; }

private:
    const std::size_t maxBodySize_;
    mutable std::mutex mutex_;
    std::vector<std::uint8_t> incoming_;
    std::size_t received_ = 0;
    bool overCap_ = false;
    Head head_;
    bool headChanged_ = false;
    std::vector<std::uint8_t> spare_;  // main thread: the last batch, swapped back in once emptied
};

}  // namespace web
