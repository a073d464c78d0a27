/*
 * Maps a graphics device to an API version, and a version to its name. The device type picks the
 * family; where a family has several versions, a fragment of the version text decides.
 */
#include "sdk/GraphicAPIVersion.h"

#include <array>
#include <utility>

namespace tessaro {

namespace {

// Indexed by the enum's numeric value, so the order must follow the enumerators: Metal is 7 and
// kNames[7] is "Metal". "Other" stays last as the fallback name.
constexpr std::array<std::string_view, 13> kNames{
    "OpenGLES3_0", "OpenGLES3_1", "OpenGLES3_2", "Vulkan1_0",   "Vulkan1_1", "Vulkan1_2", "OpenGLES2_0",
    "Metal",       "DirectX9",    "DirectX11_0", "DirectX11_1", "OpenGL",    "Other"};

using Rule = std::pair<std::string_view, GraphicAPIVersion>;

// The first rule whose text the version text contains, in order.
template <std::size_t N>
GraphicAPIVersion FirstMatch(std::string_view versionText, const std::array<Rule, N>& rules) {
    for (const auto& [fragment, version] : rules) {
        if (versionText.find(fragment) != std::string_view::npos) return version;
    }
    return GraphicAPIVersion::Other;
}

}  // namespace

std::string_view GraphicAPIVersionName(GraphicAPIVersion version) {
    // A negative value turns into a huge index and also gets the fallback name.
    const auto index = static_cast<std::size_t>(version);
    return index < kNames.size() ? kNames[index] : kNames.back();
}

GraphicAPIVersion GraphicAPIVersionOf(engine::GraphicsDeviceType type, std::string_view versionText) {
    using engine::GraphicsDeviceType;
    using enum GraphicAPIVersion;
    switch (type) {
        case GraphicsDeviceType::OpenGLES3:
            return FirstMatch(
                versionText,
                std::array<Rule, 3>{{{"3.2", OpenGLES3_2}, {"3.1", OpenGLES3_1}, {"3.0", OpenGLES3_0}}});
        case GraphicsDeviceType::OpenGLES2:
            return OpenGLES2_0;
        case GraphicsDeviceType::Metal:
            return Metal;
        case GraphicsDeviceType::Vulkan:
            // With the trailing dot, "1.1." is found in "1.1.128" but not in "1.10"; the text
            // "1.3.0" matches no rule and gives Other.
            return FirstMatch(
                versionText,
                std::array<Rule, 3>{{{"1.0.", Vulkan1_0}, {"1.1.", Vulkan1_1}, {"1.2.", Vulkan1_2}}});
        case GraphicsDeviceType::Direct3D11:
            return FirstMatch(
                versionText, std::array<Rule, 2>{{{"level 11.0", DirectX11_0}, {"level 11.1", DirectX11_1}}});
        case GraphicsDeviceType::OpenGLCore:
            return OpenGL;
        default:
            return Other;
    }
}

}  // namespace tessaro
