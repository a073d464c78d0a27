/*
 * Converts the installed-version record to and from JSON and replaces the patch part of its app
 * version. Reading and writing use the same four member names, so a field added to one must be
 * added to the other.
 */
#include "updater/AppInfoManifest.h"

#include <nlohmann/json.hpp>

#include "updater/JsonRecord.h"
#include "updater/Version.h"

namespace bingo {

namespace {

constexpr std::string_view kRecordName = "app info";
constexpr int kIndent = 4;

}  // namespace

std::string AppInfoManifest::ToJson() const {
    // The ordered type keeps members in insertion order; the plain one would sort them by name.
    nlohmann::ordered_json object;
    object["version"] = version;
    object["dataResVersion"] = dataResVersion;
    object["vessaDataResVersion"] = vessaDataResVersion;
    object["TargetPlatform"] = TargetPlatform;
    return object.dump(kIndent);
}

AppInfoManifest AppInfoManifest::FromJson(std::string_view json) {
    AppInfoManifest record;
    JsonRecord::Read(json, kRecordName,
                     {{"version", &record.version},
                      {"dataResVersion", &record.dataResVersion},
                      {"vessaDataResVersion", &record.vessaDataResVersion},
                      {"TargetPlatform", &record.TargetPlatform}});
    return record;
}

void AppInfoManifest::ReplaceVersionPatch(std::string_view patch) {
    // Works on a copy and assigns last, so an exception on the way leaves `version` untouched.
    Version parsed(version);
    parsed.Patch = std::string(patch);
    std::string updated = parsed.GetVersionString();
    // A version that no longer parses would fail every later start, so it is checked before it is kept.
    Version().Prase(updated);
    version = std::move(updated);
}

}  // namespace bingo
