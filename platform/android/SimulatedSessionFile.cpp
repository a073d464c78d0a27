/*
 * Writes the signed-in session as one JSON object and reads it back strictly. `Save` and `Load`
 * must agree on the same five keys: `Load` requires each of them and turns down others, so a new
 * field has to go into both, and files written before it would then be refused.
 */
#include "platform/android/SimulatedSessionFile.h"

#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/AtomicFileWriter.h"
#include "platform/engine/JsonReader.h"
#include "platform/engine/JsonText.h"
#include "platform/engine/WholeFile.h"

namespace android {

namespace {

constexpr unsigned kOwnerOnly = 0600;

}  // namespace

SimulatedSessionFile::SimulatedSessionFile(const std::filesystem::path& dataFolder)
    : path_(dataFolder / kFileName) {}

std::optional<SimulatedSessionFile::Record> SimulatedSessionFile::Load() const {
    std::error_code error;
    // `symlink_status` does not follow links, so a dangling link counts as present and ends in the
    // "cannot be read" error instead of passing for an empty store.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path_, error))) return std::nullopt;
    const std::optional<std::string> text = engine::WholeFile::ReadText(path_);
    const std::string where = "the stored SDK session " + path_.string();
    if (!text) throw engine::InputError(where + " cannot be read");
    const nlohmann::json value = engine::JsonText::Parse(*text, where);
    const engine::JsonReader reader(value, where);
    Record record;
    record.accountType = reader.Require<std::int32_t>("account_type");
    record.sessionKey = reader.Require<std::string>("session_key");
    record.accessToken = reader.Require<std::string>("access_token");
    record.expireOn = reader.Require<std::int64_t>("expire_on");
    const auto bound = reader.Require<std::vector<std::int32_t>>("bound_types");
    // The set merges duplicates: [2, 3, 2] loads as {2, 3}.
    record.boundTypes.insert(bound.begin(), bound.end());
    reader.RejectUnknownKeys();
    if (record.sessionKey.empty()) reader.Fail("'session_key' is empty");
    return record;
}

void SimulatedSessionFile::Save(const std::optional<Record>& record) const {
    if (!record) {
        std::error_code error;
        // `remove` reports no error for a file that does not exist, so saving none twice in a row
        // succeeds.
        std::filesystem::remove(path_, error);
        if (error) throw std::system_error(error, "removing " + path_.string());
        return;
    }
    nlohmann::ordered_json json;
    json["account_type"] = record->accountType;
    json["session_key"] = record->sessionKey;
    json["access_token"] = record->accessToken;
    json["expire_on"] = record->expireOn;
    json["bound_types"] = record->boundTypes;
    const std::string text = json.dump();
    engine::AtomicFileWriter::WriteFile(
        path_, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, kOwnerOnly);
}

}  // namespace android
