#pragma once

#include <optional>
#include <string>

#include "platform/engine/Material.h"

namespace engine {

// An image the frame is drawn into. Nothing is drawn here: an image records what it was made from,
// the image it was copied from and, when it was drawn through a material, a copy of that material.
struct RenderTexture {
    std::string content;
    std::optional<Material> drawnThrough;

    // Copies `source` into `destination` unchanged.
    static void Blit(const RenderTexture& source, RenderTexture& destination) {
        destination.content = source.content;
        destination.drawnThrough.reset();
    }
    // Draws `source` into `destination` through `material`.
    static void Blit(const RenderTexture& source, RenderTexture& destination, const Material& material) {
        destination.content = source.content;
        destination.drawnThrough = material;
    }
};

}  // namespace engine
