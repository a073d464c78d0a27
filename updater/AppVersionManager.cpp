/*
 * Keeps the updater's run-wide version state in one shared struct and moves the app-info record
 * and the resource manifests between memory and the writable root. Loads go through ReadText,
 * which resolves the name, checks that the file is there and decodes it before a parser sees the
 * text. Saves turn text into bytes and end in ReplaceFile. Loading a record does not put it in
 * force: a caller hands it to MakeCurrentAppInfo, and until then RequireAppInfo and
 * SaveCurrentAppInfo throw.
 */
#include "updater/AppVersionManager.h"

#include <filesystem>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/AssetsFileSystem.h"
#include "core/AtomicFileWriter.h"
#include "core/FileReader.h"
#include "core/io/Utf8Encoding.h"
#include "platform/engine/MainThread.h"
#include "updater/VersionManifestParser.h"

namespace bingo {

namespace {

// An empty appInfo means no record is in force, and an empty targetAppInfo means no target
// versions are set. Nothing here is locked, which is why the setters, loads and saves are marked
// main thread only.
struct State {
    std::optional<AppInfoManifest> appInfo;
    std::shared_ptr<const VantorConfig> vtConfig;
    std::string serverUrl;
    std::optional<AppInfoManifest> targetAppInfo;
    std::string channel;
};

// Built on the first call, so code that runs during static initialisation can use it too.
State& Current() {
    static State state;
    return state;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The buffer is sized from the reported length and then cut to the count Read returns, so a short
// read leaves no zero bytes at the end.
std::vector<std::uint8_t> ReadAllBytes(const std::filesystem::path& path) {
    bingo::FileReader reader(path);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(reader.Size()));
    bytes.resize(reader.Read(bytes));
    return bytes;
}

// Commit comes last, so a Write that throws leaves before the new content is put in place.
void ReplaceFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    AtomicFileWriter writer(path);
    writer.Write(bytes);
    writer.Commit();
}

// A view without a copy: the text must outlive the span, as the local json in SaveCurrentAppInfo
// does.
std::span<const std::uint8_t> BytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// False for a missing path and also for a folder; other file-system failures throw.
bool IsFile(const std::string& path) { return std::filesystem::is_regular_file(path); }

}  // namespace

// Points into the shared state, so a caller's edits change the record in force at once but reach
// the disk only with SaveCurrentAppInfo.
AppInfoManifest* AppVersionManager::AppInfo() {
    auto& appInfo = Current().appInfo;
    return appInfo ? &*appInfo : nullptr;
}

AppInfoManifest& AppVersionManager::RequireAppInfo() {
    BINGO_MAIN_THREAD_ONLY("AppVersionManager");
    AppInfoManifest* record = AppInfo();
    if (record == nullptr) throw std::logic_error("No app info record is in force; nothing was saved");
    return *record;
}

const std::shared_ptr<const VantorConfig>& AppVersionManager::VTConfig() { return Current().vtConfig; }

const std::string& AppVersionManager::ServerUrl() { return Current().serverUrl; }

const AppInfoManifest* AppVersionManager::TargetAppInfo() {
    const auto& target = Current().targetAppInfo;
    return target ? &*target : nullptr;
}

const std::string& AppVersionManager::Channel() { return Current().channel; }

AppInfoManifest AppVersionManager::ParseAppInfo(std::string_view contents) {
    return AppInfoManifest::FromJson(contents);
}

AppInfoManifest AppVersionManager::ParseAppInfo(std::span<const std::uint8_t> bytes) {
    return ParseAppInfo(std::string_view(Encoding().GetString(bytes)));
}

const tessaro::core::io::Encoding& AppVersionManager::Encoding() {
    static const tessaro::core::io::Utf8Encoding encoding;
    return encoding;
}

void AppVersionManager::MakeCurrentVantorConfig(std::shared_ptr<const VantorConfig> config) {
    BINGO_MAIN_THREAD_ONLY("AppVersionManager");
    Current().vtConfig = std::move(config);
}

void AppVersionManager::MakeCurrentServerUrl(std::string url) {
    BINGO_MAIN_THREAD_ONLY("AppVersionManager");
    Current().serverUrl = std::move(url);
}

void AppVersionManager::SetChannel(std::string channel) {
    BINGO_MAIN_THREAD_ONLY("AppVersionManager");
    Current().channel = std::move(channel);
}

void AppVersionManager::SetTargetVersion(std::optional<AppInfoManifest> targetAppInfo) {
    BINGO_MAIN_THREAD_ONLY("AppVersionManager");
    Current().targetAppInfo = std::move(targetAppInfo);
}

void AppVersionManager::MakeCurrentAppInfo(AppInfoManifest appInfo) {
    BINGO_MAIN_THREAD_ONLY("AppVersionManager");
    // Set first because SaveCurrentAppInfo writes what RequireAppInfo returns; if the write
    // throws, the new record is still in force in memory.
    Current().appInfo = std::move(appInfo);
    SaveCurrentAppInfo();
}

void AppVersionManager::SaveCurrentAppInfo() {
    BINGO_MAIN_THREAD_ONLY("AppVersionManager");
    // Serialised before the file is touched, so a missing record or a failed conversion leaves the
    // old file as it was.
    const std::string json = RequireAppInfo().ToJson();
    ReplaceFile(WritePath(AssetsFileSystem::AppInfoFileName), BytesOf(json));
}

std::optional<AppInfoManifest> AppVersionManager::LoadLocalAppInfo() {
    BINGO_MAIN_THREAD_ONLY("AppVersionManager");
    const std::optional<std::string> text = ReadText(AssetsFileSystem::AppInfoFileName);
    if (!text) return std::nullopt;
    return ParseAppInfo(std::string_view(*text));
}

std::optional<std::string> AppVersionManager::LoadLocalResManifestContents(std::string_view manifestName) {
    BINGO_MAIN_THREAD_ONLY("AppVersionManager");
    return ReadText(manifestName);
}

std::optional<VersionManifest> AppVersionManager::LoadLocalResManifest(std::string_view manifestName) {
    BINGO_MAIN_THREAD_ONLY("AppVersionManager");
    const std::optional<std::string> text = ReadText(manifestName);
    if (!text) return std::nullopt;
    return VersionManifestParser::Parse(*text, "");
}

bool AppVersionManager::IsLocalResManifestExist(std::string_view manifestName) {
    return IsFile(WritePath(manifestName));
}

void AppVersionManager::SaveToLocalDataResManifest(std::string_view json, std::string_view fileName) {
    BINGO_MAIN_THREAD_ONLY("AppVersionManager");
    SaveToLocalDataResManifest(BytesOf(json), fileName);
}

void AppVersionManager::SaveToLocalDataResManifest(std::span<const std::uint8_t> bytes,
                                                   std::string_view fileName) {
    BINGO_MAIN_THREAD_ONLY("AppVersionManager");
    ReplaceFile(WritePath(fileName), bytes);
}

// Loads, saves and existence checks all resolve their names here, so a refused name throws in each
// of them.
std::string AppVersionManager::WritePath(std::string_view name) {
    std::optional<std::string> path = AssetsFileSystem::GetWritePath(name, true, std::nullopt);
    if (!path) throw std::invalid_argument("Not a local file name: \"" + std::string(name) + "\"");
    return std::move(*path);
}

std::optional<std::string> AppVersionManager::ReadText(std::string_view name) {
    const std::string path = WritePath(name);
    if (!IsFile(path)) return std::nullopt;
    std::string text = Encoding().GetString(ReadAllBytes(path));
    // The mark is three bytes in UTF-8; left in place it would stand before the opening brace and
    // reach the JSON parser as text.
    if (std::string_view(text).starts_with(kByteOrderMark)) text.erase(0, kByteOrderMark.size());
    return text;
}

std::string AppVersionManager::GetAppVersionDesc() {
    const AppInfoManifest* record = AppInfo();
    if (record == nullptr) return {};
    const auto quoted = [](const std::string& value) { return "\"" + value + "\""; };
    return "App Version : " + quoted(record->version) + " \r\n" +
           "Data Version : " + quoted(record->dataResVersion) + " \r\n" +
           "Vessa Data Version : " + quoted(record->vessaDataResVersion) + " \r\n" +
           "Platform : " + quoted(record->TargetPlatform);
}

void AppVersionManager::ResetForTesting() { Current() = State(); }

}  // namespace bingo
