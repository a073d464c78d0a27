/*
 * Gives the fuzz targets their input splitting, their scratch files and one shared engine. The
 * folder and the engine are function-local statics, built on first use and kept for later inputs.
 * Building the engine asks for the folder, so the folder is finished first and, as statics are
 * destroyed in reverse order, outlives the engine.
 */
#include "fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

#include <unistd.h>

#include "platform/engine/Engine.h"

namespace bingo::fuzz {

namespace {

class Scratch {
public:
    Scratch() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bingo-fuzz-XXXXXX").string();
        // mkdtemp writes the unique name over the X's in place, so the pattern has to be a mutable
        // string.
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
    }
    ~Scratch() {
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor.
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

std::vector<std::optional<std::string_view>> Fields(std::string_view text, std::size_t count) {
    std::vector<std::optional<std::string_view>> fields(count);
    std::optional<std::string_view> rest = text;
    for (std::size_t i = 0; i < count && rest; ++i) {
        const std::size_t end = rest->find('\n');
        // The last part takes the remainder, newlines included: "a\nb\nc" with a count of 2 gives
        // "a" and "b\nc". For "a" the second part is none, but for "a\n" it is present and empty.
        if (i + 1 == count || end == std::string_view::npos) {
            fields[i] = rest;
            rest.reset();
        } else {
            fields[i] = rest->substr(0, end);
            rest = rest->substr(end + 1);
        }
    }
    return fields;
}

void Escaped(const char* kind, const std::exception& error) {
    std::fprintf(stderr, "fuzz: %s escaped the parser: %s\n", kind, error.what());
    std::abort();
}

const std::filesystem::path& ScratchFolder() {
    static const Scratch scratch;
    return scratch.Path();
}

engine::Engine& QuietEngine() {
    static const std::unique_ptr<engine::Engine> engine = [] {
        engine::EngineConfig config;
        config.manualClock = true;
        config.streamingAssetsPath = ScratchFolder();
        return std::make_unique<engine::Engine>(std::move(config));
    }();
    return *engine;
}

std::filesystem::path WriteScratchFile(std::string_view name, std::span<const std::uint8_t> bytes) {
    std::filesystem::path file = ScratchFolder() / name;
    // Truncating keeps a short input from ending in the tail of a longer one written earlier under
    // the same name.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) std::abort();
    return file;
}

}  // namespace bingo::fuzz
