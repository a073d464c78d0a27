#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "assets/bundle/ResManifest.h"

namespace google::protobuf {
class MessageLite;
}  // namespace google::protobuf

namespace bingo {

// Settings and static helpers of the bundle manager. Static only; `ResetForTesting` forgets the
// cached path and the table read at start-up.
class AbHelp {
public:
    static constexpr std::string_view AbConfigInfoClientName = "FileListClientInfo.x";
    static constexpr std::string_view RootFolder = "Assets";
    static constexpr std::string_view AbFileExt = ".x";

    AbHelp() = delete;

    // The table read at start-up; none before.
    static std::optional<tessaro::assetbundlemanager::runtime::ResManifest>& AbConfig();

    static std::string GetPlatformStr() { return "/Android/"; }
    static std::string GetPlatformNameNoSlash() { return "Android"; }
    // The engine's persistent data path, read once.
    static const std::string& PersistentDataPath();
    // persistent + "/Assets/" + path + ext; the "Assets" folder is made on the first call, and with
    // `createFolder` every folder of the path. None for an empty path or one that would leave the
    // folder ("..", absolute, backslash, NUL).
    static std::optional<std::string> GetWritePath(std::string_view path, bool createFolder,
                                                   std::optional<std::string_view> ext);
    // Deletes what `GetWritePath(RootFolder, false, none)` names, with its content, when it exists.
    static void DeleteRootFolder();
    // The size in B, KB, MB, GB or TB with two decimals ("1.00KB"); "." whatever the device language.
    static std::string GetSizeStr(double size);
    // Above 10,000 in "W", above 1,000 in "K", else no unit; two decimals.
    static std::string GetTriStr(double size);
    // The length in bytes of the object's binary (protobuf wire) form. A message that cannot be
    // serialised, for a missing required field or a size beyond the wire format's 2 GiB, throws
    // `std::runtime_error` naming it.
    static std::size_t GetObjectSize(const google::protobuf::MessageLite& o);

    static void ResetForTesting();
};

}  // namespace bingo
