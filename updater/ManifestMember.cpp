#include "updater/ManifestMember.h"

#include <charconv>
#include <cstdint>
#include <utility>

#include "core/FormatError.h"
#include "core/InvariantText.h"
#include "updater/ManifestName.h"
#include "updater/VersionManifestParser.h"

namespace bingo {

namespace {

std::int32_t ParseSize(std::string_view key, std::string_view text) {
    std::int32_t size = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, size);
    // Digits only: no sign, so a size is never negative.
    if (text.empty() || text.front() < '0' || text.front() > '9' || error != std::errc() || stop != end) {
        ManifestMember::Fail(key, "size \"" + std::string(text) + "\" is not a number from 0 to 2147483647");
    }
    return size;
}

// Fills the entry from "name#size#hash".
void ReadRemoteName(FileDesc& entry, std::string_view key) {
    const std::string_view value = entry.RN;
    const std::size_t first = value.find('#');
    const std::size_t second = first == std::string_view::npos ? first : value.find('#', first + 1);
    if (second == std::string_view::npos)
        ManifestMember::Fail(key, "value is not of the form name#size#hash");
    const std::size_t third = value.find('#', second + 1);
    entry.S = ParseSize(key, value.substr(first + 1, second - first - 1));
    entry.H =
        std::string(value.substr(second + 1, third == std::string_view::npos ? third : third - second - 1));
}

}  // namespace

VersionManifest::Entry ManifestMember::Read(std::string_view key, std::string value) {
    auto entry = VersionManifestParser::Pools().Obtain();
    entry->N = std::string(InvariantText::Trim(key));
    if (!IsSafeRelativePath(entry->N)) Fail(key, "the name is not a safe relative path");
    entry->RN = std::move(value);
    ReadRemoteName(*entry, key);
    return entry;
}

void ManifestMember::Fail(std::string_view key, std::string_view why) {
    throw FormatError("Invalid manifest member \"" + std::string(key) + "\": " + std::string(why));
}

}  // namespace bingo
