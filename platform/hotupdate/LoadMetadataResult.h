#pragma once

#include <string_view>

namespace hotupdate {

enum class LoadMetadataResult {
    OK,
    NotMetadata,        // not a JSON object with a string "assembly" and "library"
    UnsupportedFormat,  // a "format" other than the one this runtime reads
    Duplicate,          // metadata of that assembly was loaded already
    LibraryNotLoaded,   // consistent mode only: the library it describes is not in the process
};

constexpr std::string_view NameOf(LoadMetadataResult result) {
    switch (result) {
        case LoadMetadataResult::OK:
            return "OK";
        case LoadMetadataResult::NotMetadata:
            return "NotMetadata";
        case LoadMetadataResult::UnsupportedFormat:
            return "UnsupportedFormat";
        case LoadMetadataResult::Duplicate:
            return "Duplicate";
        case LoadMetadataResult::LibraryNotLoaded:
            return "LibraryNotLoaded";
    }
    return "Unknown";
}

}  // namespace hotupdate
