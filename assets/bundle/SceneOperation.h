#pragma once

#include <cstdint>

#include "platform/engine/Engine.h"

namespace bingo {

// A scene load or unload over frames: done from the frame after it began, when the engine has
// carried it out (its scene changes take effect at the end of a frame).
class SceneOperation {
public:
    explicit SceneOperation(engine::Engine& engine)
        : engine_(engine), startFrame_(engine.Time().frameCount) {}
    bool IsDone() const { return engine_.Time().frameCount > startFrame_; }

private:
    engine::Engine& engine_;
    std::int64_t startFrame_;
};

}  // namespace bingo
