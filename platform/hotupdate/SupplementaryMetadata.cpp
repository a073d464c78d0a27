/*
 * Validates small JSON documents and keeps a process-wide map from assembly to library name. Load
 * writes to the map only after every check has passed, so a refused document leaves no trace and
 * can be tried again. LibraryOf reads the same map, which has no lock and relies on the
 * main-thread rule.
 */
#include "platform/hotupdate/SupplementaryMetadata.h"

#include <map>
#include <optional>
#include <string_view>

#include <dlfcn.h>
#include <nlohmann/json.hpp>

#include "platform/engine/JsonText.h"
#include "platform/engine/MainThread.h"

namespace hotupdate {

namespace {

// The transparent std::less<> lets LibraryOf search by string_view without building a string.
std::map<std::string, std::string, std::less<>>& Recorded() {
    static std::map<std::string, std::string, std::less<>> recorded;
    return recorded;
}

// Asks the dynamic linker without loading anything.
bool IsInProcess(const std::string& library) {
    // Even with RTLD_NOLOAD a returned handle adds a reference to the library, so it has to be
    // closed again.
    void* handle = ::dlopen(library.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    if (handle == nullptr) return false;
    ::dlclose(handle);
    return true;
}

// The result points into `document` and is valid only while that lives; a missing key, another
// type and an empty string all give null.
const std::string* NonEmptyString(const nlohmann::json& document, const char* key) {
    const auto found = document.find(key);
    if (found == document.end() || !found->is_string()) return nullptr;
    const auto* text = found->get_ptr<const std::string*>();
    return text->empty() ? nullptr : text;
}

}  // namespace

LoadMetadataResult SupplementaryMetadata::Load(std::span<const std::uint8_t> bytes, MetadataMode mode) {
    BINGO_MAIN_THREAD_ONLY("SupplementaryMetadata");
    const std::optional<nlohmann::json> parsed = engine::JsonText::TryParse(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!parsed || !parsed->is_object()) return LoadMetadataResult::NotMetadata;
    const nlohmann::json& document = *parsed;
    const auto format = document.find("format");
    if (format == document.end() || !format->is_number_integer()) return LoadMetadataResult::NotMetadata;
    // Judged before the names, so {"format": 2} alone gives UnsupportedFormat, not NotMetadata.
    if (format->get<std::int64_t>() != kFormat) return LoadMetadataResult::UnsupportedFormat;
    const std::string* assembly = NonEmptyString(document, "assembly");
    const std::string* library = NonEmptyString(document, "library");
    if (assembly == nullptr || library == nullptr) return LoadMetadataResult::NotMetadata;
    // The first record wins, even when the new document names a different library.
    if (Recorded().contains(*assembly)) return LoadMetadataResult::Duplicate;
    if (mode == MetadataMode::Consistent && !IsInProcess(*library))
        return LoadMetadataResult::LibraryNotLoaded;
    Recorded().emplace(*assembly, *library);
    return LoadMetadataResult::OK;
}

std::optional<std::string> SupplementaryMetadata::LibraryOf(std::string_view assembly) {
    BINGO_MAIN_THREAD_ONLY("SupplementaryMetadata");
    const auto found = Recorded().find(assembly);
    if (found == Recorded().end()) return std::nullopt;
    return found->second;
}

void SupplementaryMetadata::ResetForTesting() { Recorded().clear(); }

}  // namespace hotupdate
