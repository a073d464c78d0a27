#pragma once

#include <string_view>

#include "platform/engine/EnumNames.h"

namespace hotupdate {

enum class LoadMetadataResult {
    OK,
    NotMetadata,        // not a JSON object with a string "assembly" and "library"
    UnsupportedFormat,  // a "format" other than the one this runtime reads
    Duplicate,          // metadata of that assembly was loaded already
    LibraryNotLoaded,   // consistent mode only: the library it describes is not in the process
};

constexpr std::string_view NameOf(LoadMetadataResult result) {
    constexpr engine::EnumName<LoadMetadataResult> kNames[] = {
        {LoadMetadataResult::OK, "OK"},
        {LoadMetadataResult::NotMetadata, "NotMetadata"},
        {LoadMetadataResult::UnsupportedFormat, "UnsupportedFormat"},
        {LoadMetadataResult::Duplicate, "Duplicate"},
        {LoadMetadataResult::LibraryNotLoaded, "LibraryNotLoaded"}};
    return engine::EnumNameOr(result, kNames, "Unknown");
}

}  // namespace hotupdate
