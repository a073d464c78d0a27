#include "updater/AppUpdaterConfig.h"

#include "platform/engine/Engine.h"
#include "updater/JsonRecord.h"

namespace bingo {

namespace {

constexpr std::string_view kRecordName = "updater settings";

}  // namespace

AppUpdaterConfig AppUpdaterConfig::FromJson(std::string_view json) {
    const nlohmann::json object = JsonRecord::ParseObject(json, kRecordName);
    AppUpdaterConfig config;
    JsonRecord::ReadText(object, kRecordName, "cdnUrl", config.cdnUrl);
    JsonRecord::ReadText(object, kRecordName, "ossUrl", config.ossUrl);
    JsonRecord::ReadText(object, kRecordName, "cdnUrl2", config.cdnUrl2);
    JsonRecord::ReadText(object, kRecordName, "serverUrl", config.serverUrl);
    JsonRecord::ReadText(object, kRecordName, "channel", config.channel);
    JsonRecord::ReadText(object, kRecordName, "remoteRoot", config.remoteRoot);
    JsonRecord::ReadBool(object, kRecordName, "skipAppUpdater", config.skipAppUpdater);
    return config;
}

AppUpdaterConfig AppUpdaterConfig::LoadBuiltin() {
    const auto text = engine::Engine::Current().GetResources().LoadText(kAssetName);
    if (!text) throw engine::ResourceError("built-in resource '" + std::string(kAssetName) + "' is missing");
    return FromJson(*text);
}

}  // namespace bingo
