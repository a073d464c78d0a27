#pragma once

#include <set>
#include <string>

namespace engine {

enum class GraphicsDeviceType {
    Null,
    OpenGLES2,
    OpenGLES3,
    Metal,
    Vulkan,
    Direct3D11,
    Direct3D12,
    OpenGLCore
};

enum class TextureFormat {
    ASTC_4x4,
    ASTC_5x5,
    ASTC_6x6,
    ASTC_8x8,
    ASTC_10x10,
    ASTC_12x12,
    ASTC_HDR_4x4,
    ETC2_RGBA8
};

// The member name ("OpenGLES3", "Vulkan", ...).
const char* GraphicsDeviceTypeName(GraphicsDeviceType type);

// Facts about the graphics device. Nothing is drawn here, so they describe a typical phone; tests and
// the program set what they need.
struct GraphicsInfo {
    int shaderLevel = 50;
    GraphicsDeviceType deviceType = GraphicsDeviceType::OpenGLES3;
    std::string deviceVersion = "OpenGL ES 3.2 headless";
    std::string deviceVendor = "Headless";
    bool supportsImageEffects = true;  // post-effects over the finished frame
    std::set<TextureFormat> supportedFormats{TextureFormat::ASTC_4x4,   TextureFormat::ASTC_5x5,
                                             TextureFormat::ASTC_6x6,   TextureFormat::ASTC_8x8,
                                             TextureFormat::ASTC_10x10, TextureFormat::ASTC_12x12,
                                             TextureFormat::ETC2_RGBA8};

    bool SupportsTextureFormat(TextureFormat format) const { return supportedFormats.contains(format); }
};

}  // namespace engine
