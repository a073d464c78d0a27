// Throughput of the scrambled store's cipher beside OpenSSL's ChaCha20 on the same buffer, and of
// file hashing beside OpenSSL's digest of the same file read with fread.
//
// The cipher is measured with each block kernel this processor runs, each beside OpenSSL held to the
// same instruction set, as on a machine whose best that kernel is. OpenSSL reads that setting
// (OPENSSL_ia32cap) only when it loads, so each kernel below the best runs in a fresh run of this
// program, started with "--cipher_kernel=NAME" and the setting.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <unistd.h>

#include "bench/RatioReporter.h"
#include "bench/SelfRun.h"
#include "core/security/cryptography/ChaCha20.h"
#include "core/utilities/CryptoUtility.h"

namespace {

using tessaro::core::security::cryptography::ChaCha20;
using tessaro::core::security::cryptography::ChaCha20Blocks;
using tessaro::core::utilities::CryptoUtility;
using tessaro::core::utilities::HashType;
using Kernel = ChaCha20Blocks::Kernel;

constexpr const char* kKernelFlag = "--cipher_kernel=";

struct Level {
    Kernel kernel;
    // OpenSSL's setting for a machine whose best is this kernel.
    const char* openSslCapabilities;
};
constexpr Level kLevels[] = {
    {Kernel::Avx512, nullptr},
    // Neither AVX-512F nor AVX-512VL (bits 16 and 31 of the second word): OpenSSL's AVX2 code.
    {Kernel::Avx2, ":~0x80010000"},
    // No AVX2 either: OpenSSL's SSSE3 code, the nearest it has to plain SSE2.
    {Kernel::Sse2, ":~0x80010020"},
};

struct Size {
    std::int64_t bytes;
    double target;
};
constexpr Size kSizes[] = {{1 << 10, 0.5}, {64 << 10, 0.6}, {1 << 20, 0.6}};

// The fixed seed restarts the same sequence at each call, so both ciphers of a pair begin with
// equal buffers and runs can be compared.
std::vector<std::uint8_t> RandomBytes(std::size_t size) {
    std::mt19937 generator(42);
    std::vector<std::uint8_t> bytes(size);
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>(generator());
    return bytes;
}

// Call it after the timing loop, when the iteration count is final. "MB" means decimal megabytes
// and is divided by the measured time: 100 iterations over 1048576 bytes make 104.8576 MB, which
// in 0.1 seconds shows as about 1049 per second.
void ReportThroughput(benchmark::State& state, std::size_t bytesPerIteration) {
    const auto total = static_cast<double>(state.iterations()) * static_cast<double>(bytesPerIteration);
    state.SetBytesProcessed(static_cast<std::int64_t>(total));
    state.counters["MB"] = benchmark::Counter(total / 1e6, benchmark::Counter::kIsRate);
}

const std::vector<std::uint8_t> kKey = RandomBytes(32);
const std::vector<std::uint8_t> kNonce = RandomBytes(12);

void ChaCha20Run(benchmark::State& state, Kernel kernel) {
    std::vector<std::uint8_t> buffer = RandomBytes(static_cast<std::size_t>(state.range(0)));
    ChaCha20 cipher(kKey, 0, kNonce, kernel);
    for (auto _ : state) {
        cipher.Reset(kKey, 0, kNonce);
        cipher.EncryptOrDecrypt(buffer);
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    ReportThroughput(state, buffer.size());
}

void OpenSslChaCha20Run(benchmark::State& state) {
    std::vector<std::uint8_t> buffer = RandomBytes(static_cast<std::size_t>(state.range(0)));
    std::uint8_t iv[16] = {};
    std::copy(kNonce.begin(), kNonce.end(), iv + 4);
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                            EVP_CIPHER_CTX_free);
    for (auto _ : state) {
        int length = 0;
        if (EVP_EncryptInit_ex(context.get(), EVP_chacha20(), nullptr, kKey.data(), iv) != 1 ||
            EVP_EncryptUpdate(context.get(), buffer.data(), &length, buffer.data(),
                              static_cast<int>(buffer.size())) != 1) {
            state.SkipWithError("EVP_chacha20 failed");
            break;
        }
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    ReportThroughput(state, buffer.size());
}

// Both sides at one kernel, with their ratio pairs.
void RegisterCipher(Kernel kernel, std::vector<bingo::bench::RatioPair>& pairs) {
    const std::string level = ChaCha20Blocks::Name(kernel);
    auto* ours = benchmark::RegisterBenchmark(("BM_ChaCha20_" + level).c_str(), ChaCha20Run, kernel);
    auto* anchor = benchmark::RegisterBenchmark(("BM_OpenSslChaCha20_" + level).c_str(), OpenSslChaCha20Run);
    for (const Size& size : kSizes) {
        ours->Arg(size.bytes);
        anchor->Arg(size.bytes);
        const std::string suffix = "_" + level + "/" + std::to_string(size.bytes);
        pairs.push_back({"BM_ChaCha20" + suffix, "BM_OpenSslChaCha20" + suffix, size.target});
    }
}

// A 16 MiB file hashed from the page cache, named after the process and removed at the end.
class HashedFile {
public:
    static constexpr std::size_t kSize = 16 << 20;

    HashedFile()
        : path_(std::filesystem::temp_directory_path() / ("bench-hash-" + std::to_string(::getpid()))) {
        const auto bytes = RandomBytes(kSize);
        std::ofstream(path_, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), kSize);
    }
    HashedFile(const HashedFile&) = delete;
    HashedFile& operator=(const HashedFile&) = delete;
    ~HashedFile() { std::filesystem::remove(path_); }

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

void Hash(benchmark::State& state, HashType type) {
    const HashedFile file;
    for (auto _ : state) benchmark::DoNotOptimize(CryptoUtility::GetHash(file.Path(), type));
    ReportThroughput(state, HashedFile::kSize);
}

// OpenSSL's digest over the file read in 64 KiB pieces.
void PlainHash(benchmark::State& state, const EVP_MD* type) {
    const HashedFile file;
    std::vector<unsigned char> piece(64 << 10);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    for (auto _ : state) {
        std::FILE* stream = std::fopen(file.Path().c_str(), "rb");
        EVP_DigestInit_ex(context.get(), type, nullptr);
        while (const std::size_t n = std::fread(piece.data(), 1, piece.size(), stream)) {
            EVP_DigestUpdate(context.get(), piece.data(), n);
        }
        std::fclose(stream);
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        EVP_DigestFinal_ex(context.get(), digest, &length);
        benchmark::DoNotOptimize(digest);
    }
    ReportThroughput(state, HashedFile::kSize);
}

void RegisterHashes(std::vector<bingo::bench::RatioPair>& pairs) {
    benchmark::RegisterBenchmark("HashedFile/MD5", Hash, HashType::MD5);
    benchmark::RegisterBenchmark("HashedFile/OpenSslMD5", PlainHash, EVP_md5());
    benchmark::RegisterBenchmark("HashedFile/SHA1", Hash, HashType::SHA1);
    benchmark::RegisterBenchmark("HashedFile/OpenSslSHA1", PlainHash, EVP_sha1());
    pairs.push_back({"HashedFile/MD5", "HashedFile/OpenSslMD5", 0});
    pairs.push_back({"HashedFile/SHA1", "HashedFile/OpenSslSHA1", 0});
}

// The kernel that "--cipher_kernel=NAME" names, taken out of the arguments; none without the flag.
std::optional<Kernel> TakeKernelFlag(int& argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], kKernelFlag, std::strlen(kKernelFlag)) != 0) continue;
        const std::string name = argv[i] + std::strlen(kKernelFlag);
        std::copy(argv + i + 1, argv + argc + 1, argv + i);
        --argc;
        for (const Level& level : kLevels) {
            if (name == ChaCha20Blocks::Name(level.kernel)) return level.kernel;
        }
        std::fprintf(stderr, "unknown cipher kernel \"%s\"\n", name.c_str());
        std::exit(2);
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    std::vector<bingo::bench::RatioPair> pairs;
    if (const std::optional<Kernel> kernel = TakeKernelFlag(argc, argv)) {
        RegisterCipher(*kernel, pairs);
        return bingo::bench::RunWithRatios(argc, argv, std::move(pairs));
    }
    const Kernel best = ChaCha20Blocks::Best();
    RegisterCipher(best, pairs);
    RegisterHashes(pairs);
    const int status = bingo::bench::RunWithRatios(argc, argv, std::move(pairs));
    for (const Level& level : kLevels) {
        // Kernels are ordered narrowest first: the best has run above.
        if (level.kernel >= best || !ChaCha20Blocks::Supported(level.kernel)) continue;
        std::vector<std::string> again = arguments;
        again.push_back(kKernelFlag + std::string(ChaCha20Blocks::Name(level.kernel)));
        std::printf("\n== cipher kernel %s, OpenSSL as on such a machine\n",
                    ChaCha20Blocks::Name(level.kernel));
        if (bingo::bench::RunSelf(again, {std::string("OPENSSL_ia32cap=") + level.openSslCapabilities}) !=
            0) {
            return 1;
        }
    }
    return status;
}
