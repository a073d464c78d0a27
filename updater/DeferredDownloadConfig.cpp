/*
 * Fills the deferred downloader's settings from JSON text, either given by the caller or loaded
 * from the built-in asset.
 */
#include "updater/DeferredDownloadConfig.h"

#include "core/io/FileNotFoundError.h"
#include "platform/engine/Engine.h"
#include "updater/JsonRecord.h"

namespace bingo {

namespace {

constexpr std::string_view kRecordName = "deferred download settings";

}  // namespace

DeferredDownloadConfig DeferredDownloadConfig::FromJson(std::string_view json) {
    DeferredDownloadConfig config;
    // Each key is paired with the address of the field it fills, so a new setting needs a pair
    // here.
    JsonRecord::Read(json, kRecordName,
                     {{"cdnUrl", &config.cdnUrl},
                      {"ossUrl", &config.ossUrl},
                      {"cdnUrl2", &config.cdnUrl2},
                      {"remoteRoot", &config.remoteRoot}});
    return config;
}

DeferredDownloadConfig DeferredDownloadConfig::LoadBuiltin() {
    const auto text = engine::Engine::Current().GetResources().LoadText(kAssetName);
    // An absent asset stops here, so it never passes as settings with empty URLs.
    if (!text) throw tessaro::core::io::FileNotFoundError(std::string(kAssetName));
    return FromJson(*text);
}

}  // namespace bingo
