// Folder archives (tar inside gzip) as the log packer writes them, extracted under small limits.
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "fuzz/FuzzSupport.h"
#include "hub/FolderArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto archive = bingo::fuzz::WriteScratchFile("logs.tar.gz", bingo::fuzz::Bytes(data, size));
    const auto folder = bingo::fuzz::ScratchFolder() / "unpacked";
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder, ignored);
    bingo::fuzz::Expect([&] {
        try {
            bingo::FolderArchive::Extract(archive, folder, {4U << 20, 1000});
        } catch (const std::length_error&) {
            // the limits, reported as they should be
        }
    });
    return 0;
}
