#include "updater/AppVersionManager.h"

#include <utility>

#include "core/io/Utf8Encoding.h"

namespace bingo {

namespace {

struct State {
    std::optional<AppInfoManifest> appInfo;
    std::shared_ptr<const VantorConfig> vtConfig;
    std::string serverUrl;
    std::optional<AppInfoManifest> targetAppInfo;
    std::string channel;
};

State& Current() {
    static State state;
    return state;
}

}  // namespace

AppInfoManifest* AppVersionManager::AppInfo() {
    auto& appInfo = Current().appInfo;
    return appInfo ? &*appInfo : nullptr;
}

const std::shared_ptr<const VantorConfig>& AppVersionManager::VTConfig() { return Current().vtConfig; }

const std::string& AppVersionManager::ServerUrl() { return Current().serverUrl; }

const AppInfoManifest* AppVersionManager::TargetAppInfo() {
    const auto& target = Current().targetAppInfo;
    return target ? &*target : nullptr;
}

const std::string& AppVersionManager::Channel() { return Current().channel; }

AppInfoManifest AppVersionManager::ParseAppInfo(std::string_view contents) { return AppInfoManifest::FromJson(contents); }

AppInfoManifest AppVersionManager::ParseAppInfo(std::span<const std::uint8_t> bytes) {
    return ParseAppInfo(std::string_view(Encoding().GetString(bytes)));
}

const tessaro::core::io::Encoding& AppVersionManager::Encoding() {
    static const tessaro::core::io::Utf8Encoding m_Encoding;
    return m_Encoding;
}

void AppVersionManager::MakeCurrentVantorConfig(std::shared_ptr<const VantorConfig> config) {
    Current().vtConfig = std::move(config);
}

void AppVersionManager::MakeCurrentServerUrl(std::string url) { Current().serverUrl = std::move(url); }

void AppVersionManager::SetChannel(std::string channel) { Current().channel = std::move(channel); }

void AppVersionManager::SetTargetVersion(std::optional<AppInfoManifest> targetAppInfo) {
    Current().targetAppInfo = std::move(targetAppInfo);
}

std::string AppVersionManager::GetAppVersionDesc() {
    const AppInfoManifest* record = AppInfo();
    if (record == nullptr) return {};
    const auto quoted = [](const std::string& value) { return "\"" + value + "\""; };
    return "App Version : " + quoted(record->version) + " \r\n" + "Data Version : " + quoted(record->dataResVersion) +
           " \r\n" + "Vessa Data Version : " + quoted(record->vessaDataResVersion) + " \r\n" +
           "Platform : " + quoted(record->TargetPlatform);
}

void AppVersionManager::ResetForTesting() { Current() = State(); }

}  // namespace bingo
