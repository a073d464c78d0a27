#include "updater/DeferredDownloadConfig.h"

#include "core/io/FileNotFoundError.h"
#include "platform/engine/Engine.h"
#include "updater/JsonRecord.h"

namespace bingo {

namespace {

constexpr std::string_view kRecordName = "deferred download settings";

}  // namespace

DeferredDownloadConfig DeferredDownloadConfig::FromJson(std::string_view json) {
    const nlohmann::json object = JsonRecord::ParseObject(json, kRecordName);
    DeferredDownloadConfig config;
    JsonRecord::ReadText(object, kRecordName, "cdnUrl", config.cdnUrl);
    JsonRecord::ReadText(object, kRecordName, "ossUrl", config.ossUrl);
    JsonRecord::ReadText(object, kRecordName, "cdnUrl2", config.cdnUrl2);
    JsonRecord::ReadText(object, kRecordName, "remoteRoot", config.remoteRoot);
    return config;
}

DeferredDownloadConfig DeferredDownloadConfig::LoadBuiltin() {
    const auto text = engine::Engine::Current().GetResources().LoadText(kAssetName);
    if (!text) throw tessaro::core::io::FileNotFoundError(std::string(kAssetName));
    return FromJson(*text);
}

}  // namespace bingo
