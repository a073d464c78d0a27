/*
 * Writes copies of two built-in JSON settings files with their server addresses replaced by paths
 * below one base URL, and adds the shipped bundle list when the content folder has one.
 */
#include "app/SettingsOverlay.h"

#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace bingo::app {

namespace {

nlohmann::ordered_json ReadBuiltin(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the built-in settings " + file.string());
    try {
        // The ordered JSON type keeps the keys in the order of the built-in file, so the written
        // copy differs little from it.
        return nlohmann::ordered_json::parse(in);
    } catch (const nlohmann::json::exception& error) {
        throw std::runtime_error("the built-in settings " + file.string() + " are not JSON: " + error.what());
    }
}

void WriteFile(const std::filesystem::path& file, const nlohmann::ordered_json& settings) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << settings.dump(2) << '\n';
    // A failed open also leaves the stream in a failed state, so this check covers opening as well
    // as writing.
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

std::filesystem::path SettingsOverlay::StreamingAssets(const std::filesystem::path& content) {
    return content / "streaming";
}

void SettingsOverlay::Write(const std::filesystem::path& folder, const std::string& baseUrl,
                            const std::filesystem::path& builtinData, const std::filesystem::path& content) {
    std::filesystem::create_directories(folder);
    nlohmann::ordered_json updater = ReadBuiltin(builtinData / "appupdater.json");
    updater["cdnUrl"] = baseUrl + "/cdn1";
    updater["cdnUrl2"] = baseUrl + "/cdn2";
    updater["ossUrl"] = baseUrl + "/oss";
    updater["serverUrl"] = baseUrl + "/files";
    WriteFile(folder / "appupdater.json", updater);

    nlohmann::ordered_json packages = ReadBuiltin(builtinData / "PackageSettings.json");
    packages["mainCdnBase"] = baseUrl + "/cdn/";
    packages["fallbackCdnBase"] = baseUrl + "/oss/";
    WriteFile(folder / "PackageSettings.json", packages);

    const std::filesystem::path shipped = content / "buildin_ablist.txt";
    if (std::filesystem::exists(shipped)) {
        // Without the overwrite option, a second run into the same folder would fail on the
        // existing copy.
        std::filesystem::copy_file(shipped, folder / "buildin_ablist.txt",
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

}  // namespace bingo::app
