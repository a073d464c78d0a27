#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Shader.h"
#include "platform/engine/Vector4.h"

namespace engine {

// A shader with its property values, made at run time.
class Material {
public:
    explicit Material(std::shared_ptr<const Shader> shader) : shader_(std::move(shader)) {}

    bool hideAndDontSave = false;  // hidden in the scene and never written out

    const std::shared_ptr<const Shader>& GetShader() const { return shader_; }
    void SetVector(std::string_view name, Vector4 value) {
        vectors_.insert_or_assign(std::string(name), value);
    }
    void SetFloat(std::string_view name, float value) { floats_.insert_or_assign(std::string(name), value); }
    std::optional<Vector4> GetVector(std::string_view name) const;
    std::optional<float> GetFloat(std::string_view name) const;

private:
    std::shared_ptr<const Shader> shader_;
    std::map<std::string, Vector4, std::less<>> vectors_;
    std::map<std::string, float, std::less<>> floats_;
};

}  // namespace engine
