#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/EngineService.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Vector4.h"

namespace engine {

class Engine;

// The global properties that every shader reads, set by name (`Engine::Service<ShaderGlobals>()`).
// Nothing is drawn here, so the values are kept, with how often each was set, for whoever checks what
// the shaders would see.
class ShaderGlobals final : public EngineService {
public:
    explicit ShaderGlobals(Engine& /*engine*/) {}

    void SetGlobalFloat(std::string_view name, float value);
    void SetGlobalVector(std::string_view name, Vector4 value);
    void SetGlobalMatrix(std::string_view name, const Matrix4x4& value);

    std::optional<float> GetGlobalFloat(std::string_view name) const;
    std::optional<Vector4> GetGlobalVector(std::string_view name) const;
    std::optional<Matrix4x4> GetGlobalMatrix(std::string_view name) const;
    // How many times the property was set.
    int WriteCount(std::string_view name) const;

private:
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Vector4, std::less<>> vectors_;
    std::map<std::string, Matrix4x4, std::less<>> matrices_;
    std::map<std::string, int, std::less<>> writes_;
};

}  // namespace engine
