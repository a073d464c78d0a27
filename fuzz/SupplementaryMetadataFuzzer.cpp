// The metadata documents that come with a game module, loaded in both modes; metadata that loads
// once is a duplicate the second time.
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "platform/hotupdate/SupplementaryMetadata.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using hotupdate::LoadMetadataResult;
    using hotupdate::SupplementaryMetadata;
    const auto bytes = bingo::fuzz::Bytes(data, size);
    for (const auto mode : {hotupdate::MetadataMode::SuperSet, hotupdate::MetadataMode::Consistent}) {
        const LoadMetadataResult first = SupplementaryMetadata::Load(bytes, mode);
        const LoadMetadataResult again = SupplementaryMetadata::Load(bytes, mode);
        if (first == LoadMetadataResult::OK && again != LoadMetadataResult::Duplicate) std::abort();
        SupplementaryMetadata::ResetForTesting();
    }
    return 0;
}
