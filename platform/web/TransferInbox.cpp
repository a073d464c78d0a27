#include "platform/web/TransferInbox.h"

namespace web {

bool TransferInbox::AddBody(const char* data, std::size_t size) {
    const std::lock_guard lock(mutex_);
    if (size > maxBodySize_ - received_) {
        overCap_ = true;
        return false;
    }
    incoming_.insert(incoming_.end(), data, data + size);
    received_ += size;
    return true;
}

void TransferInbox::BeginHead(int status, std::string message) {
    const std::lock_guard lock(mutex_);
    head_.status = status;
    head_.message = std::move(message);
    head_.headers.Clear();
    headChanged_ = true;
}

void TransferInbox::AddHeader(std::string name, std::string value) {
    const std::lock_guard lock(mutex_);
    head_.headers.Add(std::move(name), std::move(value));
    headChanged_ = true;
}

std::optional<TransferInbox::Head> TransferInbox::TakeHead() {
    const std::lock_guard lock(mutex_);
    if (!headChanged_) return std::nullopt;
    headChanged_ = false;
    return head_;
}

void TransferInbox::TakeBody(std::vector<std::uint8_t>& body) {
    spare_.clear();
    {
        const std::lock_guard lock(mutex_);
        incoming_.swap(spare_);
    }
    body.insert(body.end(), spare_.begin(), spare_.end());
    spare_.clear();
}

bool TransferInbox::HasArrivals() const {
    const std::lock_guard lock(mutex_);
    return headChanged_ || !incoming_.empty();
}

bool TransferInbox::OverCap() const {
    const std::lock_guard lock(mutex_);
    return overCap_;
}

}  // namespace web
