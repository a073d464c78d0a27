/*
 * Redirects the shell to one server by reading the built-in JSON, replacing just the address
 * fields and saving the result in an overlay folder. Write does this for two settings files in
 * turn, then copies the list of shipped bundles if there is one. A failure part-way throws and
 * leaves the files written so far in place.
 */
#include "app/SettingsOverlay.h"

#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "core/AtomicFileWriter.h"
#include "platform/engine/WholeFile.h"

namespace bingo::app {

namespace {

nlohmann::ordered_json ReadBuiltin(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the built-in settings " + file.string());
    try {
        // The JSON library's exceptions do not derive from std::runtime_error, so they are turned
        // into the type that Write promises its callers.
        return nlohmann::ordered_json::parse(in);
    } catch (const nlohmann::json::exception& error) {
        throw std::runtime_error("the built-in settings " + file.string() + " are not JSON: " + error.what());
    }
}

// Every file goes through the one-step writer, which replaces a link planted at the path instead of
// following it out of the data folder; its std::system_error is a std::runtime_error.
void WriteSettings(const std::filesystem::path& file, const nlohmann::ordered_json& settings) {
    const std::string text = settings.dump(2) + '\n';
    AtomicFileWriter::WriteFile(file, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

}  // namespace

std::filesystem::path SettingsOverlay::StreamingAssets(const std::filesystem::path& content) {
    return content / "streaming";
}

void SettingsOverlay::Write(const std::filesystem::path& folder, const std::string& baseUrl,
                            const std::filesystem::path& builtinData, const std::filesystem::path& content) {
    std::filesystem::create_directories(folder);
    nlohmann::ordered_json updater = ReadBuiltin(builtinData / "appupdater.json");
    // baseUrl is joined as it stands, so it must not end in a slash. The document sources are
    // written without a closing slash, while the package roots further down end in one.
    updater["cdnUrl"] = baseUrl + "/cdn1";
    updater["cdnUrl2"] = baseUrl + "/cdn2";
    updater["ossUrl"] = baseUrl + "/oss";
    updater["serverUrl"] = baseUrl + "/files";
    WriteSettings(folder / "appupdater.json", updater);

    nlohmann::ordered_json packages = ReadBuiltin(builtinData / "PackageSettings.json");
    packages["mainCdnBase"] = baseUrl + "/cdn/";
    packages["fallbackCdnBase"] = baseUrl + "/oss/";
    WriteSettings(folder / "PackageSettings.json", packages);

    const std::filesystem::path shipped = content / "buildin_ablist.txt";
    // A content folder without the list is accepted, but a list that exists and cannot be read
    // stops the start.
    if (std::filesystem::exists(shipped)) {
        const auto list = engine::WholeFile::ReadBytes(shipped);
        if (!list) throw std::runtime_error("cannot read the list of shipped bundles " + shipped.string());
        AtomicFileWriter::WriteFile(folder / "buildin_ablist.txt", *list);
    }
}

}  // namespace bingo::app
