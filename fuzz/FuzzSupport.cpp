/*
 * Gives the fuzz targets a way to end the run on an exception they must not swallow, and files on
 * disk for parsers that take a path. The scratch files share one temporary folder, made at first
 * use.
 */
#include "fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

namespace bingo::fuzz {

namespace {

class Scratch {
public:
    Scratch() {
        // mkdtemp writes the final name over the X's in place, so it needs a modifiable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "bingo-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
    }
    ~Scratch() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace

void Escaped(const char* kind, const std::exception& error) {
    std::fprintf(stderr, "fuzz: %s escaped the parser: %s\n", kind, error.what());
    std::abort();
}

const std::filesystem::path& ScratchFolder() {
    // Built on the first call; its destructor runs at normal exit, but not after std::abort.
    static const Scratch scratch;
    return scratch.Path();
}

std::filesystem::path WriteScratchFile(std::string_view name, std::span<const std::uint8_t> bytes) {
    const std::filesystem::path file = ScratchFolder() / name;
    // Truncating keeps bytes of a longer earlier input out of this one.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) std::abort();
    return file;
}

}  // namespace bingo::fuzz
