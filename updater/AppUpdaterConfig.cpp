/*
 * Turns JSON text, passed in or loaded from the built-in asset, into a settings object by tying
 * each JSON member name to a field.
 */
#include "updater/AppUpdaterConfig.h"

#include "platform/engine/Engine.h"
#include "updater/JsonRecord.h"

namespace bingo {

namespace {

constexpr std::string_view kRecordName = "updater settings";

}  // namespace

AppUpdaterConfig AppUpdaterConfig::FromJson(std::string_view json) {
    AppUpdaterConfig config;
    // The list holds pointers into the local `config`, so only members found in the text overwrite
    // a field; skipAppUpdater stays false unless the text sets it.
    JsonRecord::Read(json, kRecordName,
                     {{"cdnUrl", &config.cdnUrl},
                      {"ossUrl", &config.ossUrl},
                      {"cdnUrl2", &config.cdnUrl2},
                      {"serverUrl", &config.serverUrl},
                      {"channel", &config.channel},
                      {"remoteRoot", &config.remoteRoot},
                      {"skipAppUpdater", &config.skipAppUpdater}});
    return config;
}

AppUpdaterConfig AppUpdaterConfig::LoadBuiltin() {
    const auto text = engine::Engine::Current().GetResources().LoadText(kAssetName);
    if (!text) throw engine::ResourceError("built-in resource '" + std::string(kAssetName) + "' is missing");
    return FromJson(*text);
}

}  // namespace bingo
