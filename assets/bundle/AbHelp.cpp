/*
 * Builds write paths under the engine's persistent data folder, formats sizes and counts as text,
 * and measures protobuf messages. The cached path, the start-up table and the first-call flag
 * share one static object, reached through `Current()` and replaced whole by `ResetForTesting`. It
 * has no lock.
 */
#include "assets/bundle/AbHelp.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <system_error>

#include <google/protobuf/message_lite.h>

#include "platform/engine/Engine.h"
#include "platform/packages/NameRules.h"

namespace bingo {

namespace {

struct State {
    std::optional<tessaro::assetbundlemanager::runtime::ResManifest> abConfig;
    std::string persistentDataPath;
    bool firstGetWritePath = true;
};

State& Current() {
    static State state;
    return state;
}

std::string TwoDecimals(double value, std::string_view unit) {
    std::array<char, 64> text{};
    // `snprintf` cuts the text at 63 characters plus the terminator, so a huge value loses its
    // tail instead of overrunning the buffer.
    std::snprintf(text.data(), text.size(), "%.2f", value);  // the C locale: "." always
    return std::string(text.data()) + std::string(unit);
}

}  // namespace

std::optional<tessaro::assetbundlemanager::runtime::ResManifest>& AbHelp::AbConfig() {
    return Current().abConfig;
}

const std::string& AbHelp::PersistentDataPath() {
    std::string& path = Current().persistentDataPath;
    // An empty string means "not read yet". `generic_string` gives forward slashes, which the
    // joins in `GetWritePath` rely on.
    if (path.empty()) path = engine::Engine::Current().GetApplication().persistentDataPath.generic_string();
    return path;
}

std::optional<std::string> AbHelp::GetWritePath(std::string_view path, bool createFolder,
                                                std::optional<std::string_view> ext) {
    if (path.empty() || !pkg::NameRules::IsSafeRelativeName(path)) return std::nullopt;
    const std::string root = PersistentDataPath() + "/" + std::string(RootFolder);
    std::error_code error;
    // The flag is cleared even when the folder cannot be made, so creation is tried once. A path
    // rejected above does not use up that try.
    if (std::exchange(Current().firstGetWritePath, false)) std::filesystem::create_directories(root, error);
    std::string result = root;
    std::string_view rest = path;
    while (!rest.empty()) {
        const auto slash = rest.find('/');
        const std::string_view piece = rest.substr(0, slash);
        result += "/";
        result += piece;
        if (slash == std::string_view::npos) break;
        // Reached only for pieces followed by a slash: "a/b/c" makes "a" and "a/b", while "c" is
        // left to the caller as the file name. A failure goes into `error` and the path is still
        // returned.
        if (createFolder) std::filesystem::create_directories(result, error);
        rest.remove_prefix(slash + 1);
    }
    if (ext) result += *ext;
    return result;
}

void AbHelp::DeleteRootFolder() {
    const auto folder = GetWritePath(RootFolder, false, std::nullopt);
    std::error_code error;
    if (folder && std::filesystem::exists(*folder, error)) std::filesystem::remove_all(*folder, error);
}

std::string AbHelp::GetSizeStr(double size) {
    static constexpr std::array<std::string_view, 5> kSizeName{"B", "KB", "MB", "GB", "TB"};
    std::size_t unit = 0;
    // The comparison is strict: 1024 stays "1024.00B" and 1536 becomes "1.50KB". The second
    // condition stops at TB, so larger sizes just grow in number.
    while (size > 1024.0 && unit + 1 < kSizeName.size()) {
        size /= 1024.0;
        ++unit;
    }
    return TwoDecimals(size, kSizeName[unit]);
}

std::string AbHelp::GetTriStr(double size) {
    // Strict limits again: 25000 gives "2.50W", but exactly 10000 falls through to "10.00K" and
    // exactly 1000 to "1000.00".
    if (size > 10000.0) return TwoDecimals(size / 10000.0, "W");
    if (size > 1000.0) return TwoDecimals(size / 1000.0, "K");
    return TwoDecimals(size, "");
}

std::size_t AbHelp::GetObjectSize(const google::protobuf::MessageLite& o) {
    // Checked before measuring, so the error can list the missing required fields.
    if (!o.IsInitialized())
        throw std::runtime_error("Cannot serialise " + o.GetTypeName() + ": " +
                                 o.InitializationErrorString());
    const std::size_t size = o.ByteSizeLong();
    // The wire format's own limit: the serialisers refuse anything larger.
    if (size > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw std::runtime_error("Cannot serialise " + o.GetTypeName() + ": " + std::to_string(size) +
                                 " bytes is beyond 2 GiB");
    return size;
}

void AbHelp::ResetForTesting() { Current() = State(); }

}  // namespace bingo
