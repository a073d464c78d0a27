#pragma once

#include <cstdint>
#include <string_view>

#include "platform/engine/GraphicsInfo.h"

namespace tessaro {

enum class GraphicAPIVersion : std::int32_t {
    OpenGLES3_0 = 0,
    OpenGLES3_1 = 1,
    OpenGLES3_2 = 2,
    Vulkan1_0 = 3,
    Vulkan1_1 = 4,
    Vulkan1_2 = 5,
    OpenGLES2_0 = 6,
    Metal = 7,
    DirectX9 = 8,
    DirectX11_0 = 9,
    DirectX11_1 = 10,
    OpenGL = 11,
    Other = 12,
};

std::string_view GraphicAPIVersionName(GraphicAPIVersion version);
// The API version of a graphics device, from its type and its version text.
GraphicAPIVersion GraphicAPIVersionOf(engine::GraphicsDeviceType type, std::string_view versionText);

}  // namespace tessaro
