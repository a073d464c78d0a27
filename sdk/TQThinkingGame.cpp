/*
 * Forwards analytics events, user properties and the request for the distinct id to the Java
 * wrapper. Constructing the facade already sends one set of user properties, the graphics facts,
 * so the wrapper must be initialised before the constructor body runs.
 */
#include "sdk/TQThinkingGame.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "sdk/GraphicAPIVersion.h"
#include "sdk/TQSdkUtils.h"

namespace tessaro {

TQThinkingGame::TQThinkingGame() : wrapper_(kJavaClass) {
    UserSet(TQUserTraceType::USER_SETONCE, GraphicsPropertiesJson());
}

std::string TQThinkingGame::GraphicsPropertiesJson() {
    engine::Engine* running = engine::Engine::TryCurrent();
    // Without a running engine the properties are still built, from a default GraphicsInfo.
    const engine::GraphicsInfo graphics =
        running != nullptr ? running->GetGraphics() : engine::GraphicsInfo{};
    // ordered_json keeps the keys in the order they are added.
    nlohmann::ordered_json json;
    json["tq__graphics_shader_level"] = graphics.shaderLevel;
    json["tq__graphics_device_type"] = engine::GraphicsDeviceTypeName(graphics.deviceType);
    json["tq__graphics_api_version"] =
        GraphicAPIVersionName(GraphicAPIVersionOf(graphics.deviceType, graphics.deviceVersion));
    json["tq__graphics_ASTC_4x4"] = graphics.SupportsTextureFormat(engine::TextureFormat::ASTC_4x4);
    json["tq__graphics_ASTC_HDR_4x4"] = graphics.SupportsTextureFormat(engine::TextureFormat::ASTC_HDR_4x4);
    return json.dump();
}

void TQThinkingGame::TraceEvent(const std::string& eventName, const std::string& paramsJson) {
    if (eventName.empty()) {
        TQSdkUtils::LogError(" `eventName` must not be empty.");
        return;
    }
    // Only the name is checked: an empty paramsJson is passed on here, whereas UserSet drops it.
    wrapper_.Call("traceEvent", eventName, paramsJson);
}

void TQThinkingGame::UserSet(TQUserTraceType mode, const std::string& paramsJson) {
    if (paramsJson.empty()) {
        TQSdkUtils::LogError(" `paramsJson` must not be empty.");
        return;
    }
    // The mode crosses to Java as its number, for example 1 for USER_SETONCE.
    wrapper_.Call("userSet", static_cast<std::int32_t>(mode), paramsJson);
}

std::string TQThinkingGame::GetDistinctId() { return wrapper_.Call<std::string>("getDistinctId"); }

}  // namespace tessaro
