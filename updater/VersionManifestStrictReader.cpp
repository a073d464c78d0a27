#include "updater/VersionManifestStrictReader.h"

#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/FormatError.h"
#include "platform/engine/JsonParseGuard.h"
#include "updater/ManifestMember.h"

namespace bingo {

namespace {

using json = nlohmann::json;

// Reads the members of the one top-level object in document order, duplicates included.
class ManifestReader final : public json::json_sax_t {
public:
    std::vector<VersionManifest::Entry> TakeEntries() { return std::move(entries_); }

    bool start_object(std::size_t) override {
        if (depth_++ == 0) return true;
        return FailValue();
    }
    bool end_object() override {
        --depth_;
        return true;
    }
    bool key(string_t& name) override {
        key_ = name;
        return true;
    }
    bool string(string_t& value) override {
        if (depth_ != 1) return FailTopLevel();
        entries_.push_back(ManifestMember::Read(key_, std::move(value)));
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
    bool FailValue() {
        if (depth_ == 0) return FailTopLevel();
        ManifestMember::Fail(key_, "value is not a string");
    }
    [[noreturn]] bool FailTopLevel() {
        throw FormatError("Invalid manifest: the text is not one JSON object");
    }

    std::size_t depth_ = 0;
    std::string key_;
    std::vector<VersionManifest::Entry> entries_;
};

}  // namespace

VersionManifest VersionManifestStrictReader::Read(std::string_view text) {
    ManifestReader reader;
    json::sax_parse(text, &reader);
    return VersionManifest(reader.TakeEntries());
}

}  // namespace bingo
