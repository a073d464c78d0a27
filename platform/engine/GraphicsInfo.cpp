#include "platform/engine/GraphicsInfo.h"

namespace engine {

const char* GraphicsDeviceTypeName(GraphicsDeviceType type) {
    switch (type) {
        case GraphicsDeviceType::Null:
            return "Null";
        case GraphicsDeviceType::OpenGLES2:
            return "OpenGLES2";
        case GraphicsDeviceType::OpenGLES3:
            return "OpenGLES3";
        case GraphicsDeviceType::Metal:
            return "Metal";
        case GraphicsDeviceType::Vulkan:
            return "Vulkan";
        case GraphicsDeviceType::Direct3D11:
            return "Direct3D11";
        case GraphicsDeviceType::Direct3D12:
            return "Direct3D12";
        case GraphicsDeviceType::OpenGLCore:
            return "OpenGLCore";
    }
    return "Null";
}

}  // namespace engine
