#include "updater/ManifestName.h"

#include <array>

#include "core/InvariantText.h"
#include "platform/engine/SafeName.h"

namespace bingo {

namespace {

// The updater's own files at the writable root; a downloaded entry must never replace one.
constexpr std::array<std::string_view, 4> kReservedFiles = {
    "app_info.x",
    "res_data.json",
    "res_android.json",
    "res_deferred_local.json",
};
constexpr std::string_view kDownloadCacheFolder = "g_caches";

// Compared without regard to letter case, since the storage may not tell "App_Info.x" apart.
bool IsReservedName(std::string_view name) {
    for (const std::string_view reserved : kReservedFiles) {
        if (InvariantText::EqualsIgnoreCase(name, reserved)) return true;
    }
    return InvariantText::EqualsIgnoreCase(name.substr(0, name.find('/')), kDownloadCacheFolder);
}

}  // namespace

bool IsSafeRelativePath(std::string_view name) {
    return engine::IsSafeRelativeName(name) && !IsReservedName(name);
}

}  // namespace bingo
