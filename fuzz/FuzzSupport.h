#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <new>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

namespace bingo::fuzz {

// The input as text or as bytes.
inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}
inline std::span<const std::uint8_t> Bytes(const std::uint8_t* data, std::size_t size) {
    return {data, size};
}

// Inputs of several parts: the first `count - 1` lines and the rest after them. A part the input
// does not reach is none, so that a missing header or argument can be said.
std::vector<std::optional<std::string_view>> Fields(std::string_view text, std::size_t count);

// Ends the run with the error's text: an error that a parser must never let out.
[[noreturn]] void Escaped(const char* kind, const std::exception& error);

// Runs one parse. The parsers report bad input as exceptions of their own families, which are
// expected; a JSON library error escaping a reader means a reader forgot to check something, and
// running out of memory or length means an input could make the process balloon: both end the run.
template <class Parse>
void Expect(Parse&& parse) {
    try {
        parse();
    } catch (const nlohmann::json::exception& error) {
        Escaped("a JSON library error", error);
    } catch (const std::bad_alloc& error) {
        Escaped("out of memory", error);
    } catch (const std::length_error& error) {
        Escaped("a length error", error);
    } catch (const std::exception&) {
        // the parser's own report of bad input
    }
}

// A private folder for parsers that read files, made once per process and removed at its end.
const std::filesystem::path& ScratchFolder();
// Writes the input to a file of the scratch folder and returns its path.
std::filesystem::path WriteScratchFile(std::string_view name, std::span<const std::uint8_t> bytes);

// One engine for the process, for parsers that log to its console or run inside its frames: on a
// manual clock, echoing nothing (a console line per input would slow the run down), with the scratch
// folder as its streaming assets, so that local answers are served from there.
engine::Engine& QuietEngine();

}  // namespace bingo::fuzz

// The entry point that libFuzzer, or the replay program, calls once per input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
