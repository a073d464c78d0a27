#pragma once

#include <memory>

namespace bingo {

// Gives an object a liveness token, so that callbacks bound to it can tell when it is gone.
// A copy gets a token of its own.
class Tracked {
public:
    Tracked() = default;
    Tracked(const Tracked&) : Tracked() {}
    Tracked& operator=(const Tracked&) { return *this; }
    ~Tracked() = default;

    std::weak_ptr<const void> Watch() const { return token_; }

private:
    std::shared_ptr<const char> token_ = std::make_shared<const char>('\0');
};

}  // namespace bingo
