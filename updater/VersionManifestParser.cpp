/*
 * Turns manifest JSON into a list of file entries and back. Parsing is event-driven: the reader
 * remembers each key, builds an entry from a pool when the string value arrives, and splits that
 * value into size and hash. Bad input leaves by exception from inside the callbacks, so a manifest
 * is built only after the whole text was accepted. Writing uses just the name and the unsplit
 * value, so a size or hash changed alone does not reach the text.
 */
#include "updater/VersionManifestParser.h"

#include <charconv>
#include <cstdint>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/FormatError.h"
#include "core/InvariantText.h"
#include "platform/engine/JsonParseGuard.h"
#include "updater/ManifestName.h"

namespace bingo {

namespace {

using json = nlohmann::json;

[[noreturn]] void FailMember(std::string_view key, std::string_view why) {
    throw FormatError("Invalid manifest member \"" + std::string(key) + "\": " + std::string(why));
}

// The first-character test is needed because from_chars accepts a leading minus. "12a" stops
// before the end, and 2147483648 sets the range error; both are refused.
std::int32_t ParseSize(std::string_view key, std::string_view text) {
    std::int32_t size = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, size);
    // Digits only: no sign, so a size is never negative.
    if (text.empty() || text.front() < '0' || text.front() > '9' || error != std::errc() || stop != end) {
        FailMember(key, "size \"" + std::string(text) + "\" is not a number from 0 to 2147483647");
    }
    return size;
}

// Fills the entry from "name#size#hash"; further "#" pieces are ignored.
void ReadRemoteName(FileDesc& entry, std::string_view key) {
    const std::string_view value = entry.RN;
    const std::size_t first = value.find('#');
    // A missing first "#" is passed on as npos, since npos + 1 would wrap to 0 and restart the
    // search at the beginning.
    const std::size_t second = first == std::string_view::npos ? first : value.find('#', first + 1);
    if (second == std::string_view::npos) FailMember(key, "value is not of the form name#size#hash");
    const std::size_t third = value.find('#', second + 1);
    // For "a.ab#120#9f3c#x" the marks are at 4, 8 and 13, which gives size 120 and hash "9f3c".
    // Without a third mark the hash runs to the end of the text; it may be empty.
    entry.S = ParseSize(key, value.substr(first + 1, second - first - 1));
    entry.H =
        std::string(value.substr(second + 1, third == std::string_view::npos ? third : third - second - 1));
}

// Reads the members of the one top-level object in document order, duplicates included.
class ManifestReader final : public json::json_sax_t {
public:
    std::vector<VersionManifest::Entry> TakeEntries() { return std::move(entries_); }

    bool start_object(std::size_t) override {
        // The outermost brace sees depth 0 and raises it to 1. A nested one sees 1 and fails with
        // the depth at 2, so the error names the member that holds it.
        if (depth_++ == 0) return true;
        return FailValue();
    }
    bool end_object() override {
        --depth_;
        return true;
    }
    bool key(string_t& name) override {
        // Kept because the value arrives in a later callback, which needs the name for the entry
        // and for error messages.
        key_ = name;
        return true;
    }
    bool string(string_t& value) override {
        // At depth 0 the whole text is a bare string, so there is no key to blame.
        if (depth_ != 1) return FailTopLevel();
        auto entry = VersionManifestParser::Pools().Obtain();
        // Trimmed before the path check, so that the name checked is exactly the name stored.
        entry->N = std::string(InvariantText::Trim(key_));
        if (!IsSafeRelativePath(entry->N)) FailMember(key_, "the name is not a safe relative path");
        // Must come before ReadRemoteName, which reads its pieces from this field.
        entry->RN = std::move(value);
        ReadRemoteName(*entry, key_);
        entries_.push_back(std::move(entry));
        return true;
    }
    bool null() override { return FailValue(); }
    bool boolean(bool) override { return FailValue(); }
    bool number_integer(number_integer_t) override { return FailValue(); }
    bool number_unsigned(number_unsigned_t) override { return FailValue(); }
    bool number_float(number_float_t, const string_t&) override { return FailValue(); }
    bool binary(binary_t&) override { return FailValue(); }
    bool start_array(std::size_t) override { return FailValue(); }
    bool end_array() override { return FailValue(); }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& error) override {
        throw FormatError("Invalid manifest JSON: " +
                          engine::JsonParseGuard::Describe(position, error, false));
    }

private:
    // Returns bool only so that handlers can return the call; both branches throw.
    bool FailValue() {
        if (depth_ == 0) return FailTopLevel();
        FailMember(key_, "value is not a string");
    }
    [[noreturn]] bool FailTopLevel() {
        throw FormatError("Invalid manifest: the text is not one JSON object");
    }

    // 0 outside the object, 1 among its members.
    std::size_t depth_ = 0;
    std::string key_;
    std::vector<VersionManifest::Entry> entries_;
};

}  // namespace

VersionManifest VersionManifestParser::Parse(std::string_view manifestContent, std::string_view /*gen*/) {
    ManifestReader reader;
    // The result needs no check: each handler returns true or throws, and syntax errors throw
    // through parse_error.
    json::sax_parse(manifestContent, &reader);
    return VersionManifest(reader.TakeEntries());
}

std::string VersionManifestParser::Serialize(const VersionManifest& manifest) {
    // Written by hand: a JSON object type would fold two entries of one name into one member.
    std::string text = "{";
    for (const VersionManifest::Entry& entry : manifest.Datas()) {
        // Only the opening brace is there before the first entry, so no comma leads; an empty
        // manifest gives "{}".
        if (text.size() > 1) text += ',';
        // Dumping through the library adds the quotes and escapes, and throws on text that is not
        // valid UTF-8.
        text += json(entry->N).dump();
        text += ':';
        text += json(entry->RN).dump();
    }
    text += '}';
    return text;
}

tessaro::core::resourcepools::ResourcePool<FileDesc>& VersionManifestParser::Pools() {
    // Built on first use, after the pool registry it registers with, so it is also destroyed first.
    static tessaro::core::resourcepools::ResourcePool<FileDesc> pools(
        [] { return std::make_shared<FileDesc>(); });
    return pools;
}

}  // namespace bingo
