#include "updater/ManifestName.h"

#include <array>

#include "updater/InvariantText.h"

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

bool IsSafeSegment(std::string_view segment) { return !segment.empty() && segment != "." && segment != ".."; }

// Compared without regard to letter case, since the storage may not tell "App_Info.x" apart.
bool IsReservedName(std::string_view name) {
    for (const std::string_view reserved : kReservedFiles) {
        if (InvariantText::EqualsIgnoreCase(name, reserved)) return true;
    }
    return InvariantText::EqualsIgnoreCase(name.substr(0, name.find('/')), kDownloadCacheFolder);
}

}  // namespace

bool IsSafeRelativePath(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = name.find('/', start);
        if (!IsSafeSegment(name.substr(start, slash - start))) return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return !IsReservedName(name);
}

}  // namespace bingo
