// Parsing the updater's resource manifest and a package manifest, each beside a plain nlohmann parse
// of the same text into a document (no checks, no entries built) in the same run.
#include <cstdint>
#include <span>
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "bench/RatioReporter.h"
#include "platform/packages/PackageManifest.h"
#include "updater/VersionManifestParser.h"

namespace {

using nlohmann::json;

// Deterministic digits: the same seed gives the same text in every run, and a shorter result is a
// prefix of a longer one, so a bundle's 8-digit file suffix matches the start of its 64-digit
// hash.
std::string Hex(std::uint64_t seed, std::size_t digits) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < digits; ++i) {
        // Unsigned overflow wraps modulo 2^64, which the generator relies on.
        seed = seed * 6364136223846793005u + 1442695040888963407u;
        // The top four bits give an index from 0 to 15; seed 0 steps to 1442695040888963407, whose
        // top bits are 1, so its first digit is '1'.
        text += kDigits[seed >> 60];
    }
    return text;
}

// A resource manifest of 5,000 files: "name": "name#size#md5".
const std::string& ResourceManifest() {
    // Built once, on the first call. Callers fetch the reference before their timed loop, so
    // building the text is never measured.
    static const std::string text = [] {
        std::string out = "{";
        for (int i = 0; i < 5000; ++i) {
            const std::string name = "assets/ui/atlas_" + std::to_string(i) + ".bundle";
            // JSON allows no trailing comma, so the separator goes before each entry except the
            // first.
            if (i > 0) out += ',';
            out +=
                "\"" + name + "\":\"" + name + "#" + std::to_string(1000 + i * 37) + "#" + Hex(i, 32) + "\"";
        }
        return out + "}";
    }();
    return text;
}

// A package manifest of 200 bundles of 20 assets each.
const std::string& PackageManifestText() {
    static const std::string text = [] {
        json bundles = json::array();
        for (int b = 0; b < 200; ++b) {
            json assets = json::array();
            for (int a = 0; a < 20; ++a) {
                const std::string location =
                    "lobby/b" + std::to_string(b) + "/prefab/item_" + std::to_string(a);
                // nlohmann turns a braced list of pairs that start with a string into an object,
                // so each asset becomes one with two keys.
                assets.push_back({{"location", location}, {"file", location + ".json"}});
            }
            bundles.push_back({{"name", "b" + std::to_string(b)},
                               {"file", "b" + std::to_string(b) + "_" + Hex(b, 8) + ".bundle"},
                               {"size", 4096 + b},
                               {"sha256", Hex(b, 64)},
                               {"tags", {"lobby"}},
                               {"assets", std::move(assets)}});
        }
        // dump() writes keys in sorted order, so "bundles" comes before "format" in the text
        // whatever the order here.
        return json{{"format", 1}, {"package", "ResPkg"}, {"version", "3"}, {"bundles", std::move(bundles)}}
            .dump();
    }();
    return text;
}

// A view without a copy: the string must outlive the span, as the static manifest text does.
std::span<const std::uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Call after the timed loop, when iterations() holds the final count.
void ReportBytes(benchmark::State& state, const std::string& text) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}

void BM_ResourceManifestParse(benchmark::State& state) {
    const std::string& text = ResourceManifest();
    for (auto _ : state) {
        // The manifest is also destroyed inside the loop, so its teardown is timed, as the
        // document's is in NlohmannParse.
        const bingo::VersionManifest manifest = bingo::VersionManifestParser::Parse(text, "");
        benchmark::DoNotOptimize(manifest.Count());
    }
    ReportBytes(state, text);
}

// The anchor: the same text into a plain document.
void NlohmannParse(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        const json document = json::parse(text);
        benchmark::DoNotOptimize(document.size());
    }
    ReportBytes(state, text);
}

void BM_NlohmannResourceManifest(benchmark::State& state) { NlohmannParse(state, ResourceManifest()); }

void BM_PackageManifestParse(benchmark::State& state) {
    const std::string& text = PackageManifestText();
    for (auto _ : state) {
        const pkg::PackageManifest manifest = pkg::PackageManifest::Parse(Bytes(text));
        benchmark::DoNotOptimize(manifest.Bundles().size());
    }
    ReportBytes(state, text);
}

void BM_NlohmannPackageManifest(benchmark::State& state) { NlohmannParse(state, PackageManifestText()); }

BENCHMARK(BM_ResourceManifestParse);
BENCHMARK(BM_NlohmannResourceManifest);
BENCHMARK(BM_PackageManifestParse);
BENCHMARK(BM_NlohmannPackageManifest);

}  // namespace

int main(int argc, char** argv) {
    // Pairs refer to benchmarks by their registered names, which are the function names; renaming
    // a function means changing its string here too.
    return bingo::bench::RunWithRatios(argc, argv,
                                       {{"BM_ResourceManifestParse", "BM_NlohmannResourceManifest", 1.5},
                                        {"BM_PackageManifestParse", "BM_NlohmannPackageManifest", 1.5}});
}
