/*
 * Resolves a host on a background thread and passes the result back through a State shared by the
 * worker and the HostLookup, so the last of them to let go frees it. Finish sets the address and
 * the done flag under one lock, and the readers take the same lock, so whoever sees done also sees
 * the final address.
 */
#include "platform/engine/HostLookup.h"

#include <chrono>
#include <thread>

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include "platform/engine/Mutex.h"

namespace engine {

struct HostLookup::State {
    mutable Mutex mutex;
    mutable ConditionVariable signal;
    bool done BINGO_GUARDED_BY(mutex) = false;
    std::string address BINGO_GUARDED_BY(mutex);

    void Finish(std::string found) {
        {
            MutexLock lock(mutex);
            address = std::move(found);
            done = true;
        }
        // Notifying after the lock is released spares a woken waiter from blocking on the mutex at
        // once.
        signal.notify_all();
    }
};

namespace {

std::string TextOf(const sockaddr* address) {
    char text[INET6_ADDRSTRLEN] = {};
    // The address bytes sit at different offsets in the two structures, so the family picks the
    // cast; Resolve passes only IPv4 and IPv6 entries.
    const void* raw =
        address->sa_family == AF_INET
            ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in*>(address)->sin_addr)
            : static_cast<const void*>(&reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr);
    return inet_ntop(address->sa_family, raw, text, sizeof text) != nullptr ? std::string(text)
                                                                            : std::string();
}

// The first IPv4 or IPv6 address of `host`; "" on any failure.
std::string Resolve(const std::string& host, bool numericOnly) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Without a socket type, getaddrinfo may list the same address once for each type.
    hints.ai_socktype = SOCK_STREAM;
    // AI_NUMERICHOST rules out name service queries, so the call Start makes on the caller's
    // thread does not wait for the network.
    hints.ai_flags = numericOnly ? AI_NUMERICHOST : 0;
    addrinfo* found = nullptr;
    if (host.empty() || getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr)
        return {};
    std::string text;
    // Stops at the first entry that yields text; the string is a copy, so the list can be freed
    // afterwards.
    for (const addrinfo* entry = found; entry != nullptr && text.empty(); entry = entry->ai_next) {
        if (entry->ai_family == AF_INET || entry->ai_family == AF_INET6) text = TextOf(entry->ai_addr);
    }
    freeaddrinfo(found);
    return text;
}

bool IsNumeric(const std::string& host) {
    unsigned char scratch[sizeof(in6_addr)];
    return inet_pton(AF_INET, host.c_str(), scratch) == 1 || inet_pton(AF_INET6, host.c_str(), scratch) == 1;
}

}  // namespace

std::shared_ptr<HostLookup> HostLookup::Start(const std::string& host) {
    auto state = std::make_shared<State>();
    // An empty host is finished here as well: done, with an empty address.
    if (host.empty() || IsNumeric(host)) {
        state->Finish(Resolve(host, true));
    } else {
        // Detached: a look-up that outlives its caller's interest only writes into the shared state.
        std::thread([state, host] { state->Finish(Resolve(host, false)); }).detach();
    }
    return std::make_shared<HostLookup>(std::move(state));
}

HostLookup::~HostLookup() = default;

bool HostLookup::IsDone() const {
    MutexLock lock(state_->mutex);
    return state_->done;
}

std::string HostLookup::FirstAddress() const {
    MutexLock lock(state_->mutex);
    return state_->address;
}

bool HostLookup::Wait(std::chrono::milliseconds timeout) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    MutexLock lock(state_->mutex);
    // The loop absorbs spurious wake-ups, and the deadline fixed beforehand keeps them from
    // stretching the wait. On a timeout the flag is read once more, since the worker may have
    // finished just before the lock was retaken.
    while (!state_->done) {
        if (state_->signal.wait_until(lock, deadline) == std::cv_status::timeout) return state_->done;
    }
    return true;
}

}  // namespace engine
