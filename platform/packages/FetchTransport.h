#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace pkg {

// How the package system fetches files from its server roots: GETs that run over frames, and a way
// to drive one to its end on the calling thread for the synchronous loads.
class FetchTransport {
public:
    // One GET in flight. Destroying it aborts it.
    class Fetch {
    public:
        virtual ~Fetch() = default;
        virtual bool IsDone() const = 0;
        // Once done: why it failed (no answer, an HTTP error status), or none for a whole answer.
        virtual std::optional<std::string> Failure() const = 0;
        // The body received so far.
        virtual std::span<const std::uint8_t> Data() const = 0;
    };

    virtual ~FetchTransport() = default;
    // Starts a GET bounded by `timeoutSeconds`; nothing completes inside this call.
    virtual std::unique_ptr<Fetch> Get(const std::string& url, int timeoutSeconds) = 0;
    // Moves the transfers on the calling thread until `fetch` is done or `deadline` has passed.
    virtual void Drive(Fetch& fetch, std::chrono::steady_clock::time_point deadline) = 0;
};

}  // namespace pkg
