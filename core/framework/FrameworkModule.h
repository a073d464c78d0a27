#pragma once

namespace tessaro::framework {

class FrameworkEntry;

// Base of the framework modules. Only the registry (`FrameworkEntry`) initialises, steps and shuts
// them down; a module overrides the four operations.
class FrameworkModule {
public:
    virtual ~FrameworkModule() = default;
    FrameworkModule(const FrameworkModule&) = delete;
    FrameworkModule& operator=(const FrameworkModule&) = delete;

protected:
    FrameworkModule() = default;

private:
    friend class FrameworkEntry;
    virtual void Init() = 0;
    // The frame's scaled and unscaled durations in seconds.
    virtual void Update(float elapseTime, float realElapseTime) = 0;
    virtual void LateUpdate() = 0;
    virtual void Shutdown() = 0;
};

}  // namespace tessaro::framework
