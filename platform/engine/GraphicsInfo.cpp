/*
 * Gives graphics device types their printed names by searching a constant table. The results are
 * string literals, so callers may keep the pointer and must not free it.
 */
#include "platform/engine/GraphicsInfo.h"

#include "platform/engine/EnumNames.h"

namespace engine {

namespace {

// A member added to the enumeration needs a row here too; without one it still compiles but prints
// as "Null", the same text as the real Null member.
constexpr engine::EnumName<GraphicsDeviceType> kNames[] = {{GraphicsDeviceType::Null, "Null"},
                                                           {GraphicsDeviceType::OpenGLES2, "OpenGLES2"},
                                                           {GraphicsDeviceType::OpenGLES3, "OpenGLES3"},
                                                           {GraphicsDeviceType::Metal, "Metal"},
                                                           {GraphicsDeviceType::Vulkan, "Vulkan"},
                                                           {GraphicsDeviceType::Direct3D11, "Direct3D11"},
                                                           {GraphicsDeviceType::Direct3D12, "Direct3D12"},
                                                           {GraphicsDeviceType::OpenGLCore, "OpenGLCore"}};

}  // namespace

const char* GraphicsDeviceTypeName(GraphicsDeviceType type) {
    return engine::EnumNameOr(type, kNames, "Null");
}

}  // namespace engine
