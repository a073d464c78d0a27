#pragma once

namespace tessaro::core::resourcepools {

// An object that knows how to give itself back to its pool.
class IRecyclable {
public:
    virtual ~IRecyclable() = default;
    virtual void Recycle() = 0;
};

}  // namespace tessaro::core::resourcepools
