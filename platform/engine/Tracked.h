#pragma once

#include <memory>

namespace engine {

// What a callback keeps of its target: it tells whether the target still lives.
using Liveness = std::weak_ptr<const void>;

// Gives an object a liveness token, so that callbacks bound to it can tell when it is gone. Hold it
// as a base or as a member; the token goes with the object. A copy gets a token of its own.
class Tracked {
public:
    Tracked() = default;
    Tracked(const Tracked&) : Tracked() {}
    // Keeps this object's own token: there is nothing to copy, so assigning to itself is harmless.
    Tracked& operator=(const Tracked&) { return *this; }  // NOLINT(bugprone-unhandled-self-assignment)
    ~Tracked() = default;

    Liveness Watch() const { return token_; }

private:
    std::shared_ptr<const char> token_ = std::make_shared<const char>('\0');
};

}  // namespace engine
