#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace android {

// Where the simulated SDK keeps its signed-in session on the device: one file in the app's data
// folder, so that the next start of the app can sign in from the cache. The file holds the session
// key and the access token, so only its owner may read it, and it is replaced in one step.
class SimulatedSessionFile {
public:
    static constexpr std::string_view kFileName = "vessa_sdk_session.json";

    struct Record {
        std::int32_t accountType = 0;
        std::string sessionKey;
        std::string accessToken;
        std::int64_t expireOn = 0;
        std::set<std::int32_t> boundTypes;  // the social account types bound to the account
        friend bool operator==(const Record&, const Record&) = default;
    };

    explicit SimulatedSessionFile(const std::filesystem::path& dataFolder);

    const std::filesystem::path& Path() const { return path_; }
    // The stored record, or none when nothing is stored. Throws engine::InputError, naming the file,
    // when it holds no record of this form.
    std::optional<Record> Load() const;
    // Stores `record`, or removes what is stored for none. Throws std::system_error.
    void Save(const std::optional<Record>& record) const;

private:
    std::filesystem::path path_;
};

}  // namespace android
