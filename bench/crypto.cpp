// Throughput of the scrambled store's cipher beside OpenSSL's ChaCha20 on the same buffer, and of
// file hashing beside OpenSSL's digest of the same file read with fread.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <unistd.h>

#include "bench/RatioReporter.h"
#include "core/security/cryptography/ChaCha20.h"
#include "core/utilities/CryptoUtility.h"

namespace {

using tessaro::core::security::cryptography::ChaCha20;
using tessaro::core::utilities::CryptoUtility;
using tessaro::core::utilities::HashType;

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

void BM_ChaCha20(benchmark::State& state) {
    std::vector<std::uint8_t> buffer = RandomBytes(static_cast<std::size_t>(state.range(0)));
    ChaCha20 cipher(kKey, 0, kNonce);
    for (auto _ : state) {
        // Starting over from counter 0 gives each iteration the same work, and matches the OpenSSL
        // loop, which also sets up its key and IV every time.
        cipher.Reset(kKey, 0, kNonce);
        cipher.EncryptOrDecrypt(buffer);
        // Makes the compiler treat the buffer as read and its writes as visible, so the work
        // cannot be optimised away.
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    ReportThroughput(state, buffer.size());
}

void BM_OpenSslChaCha20(benchmark::State& state) {
    std::vector<std::uint8_t> buffer = RandomBytes(static_cast<std::size_t>(state.range(0)));
    std::uint8_t iv[16] = {};
    // EVP_chacha20 takes a 16-byte IV: the start counter in the first 4 bytes, then the 12-byte
    // nonce. The zeros left in front are therefore counter 0, the same start as in BM_ChaCha20.
    std::copy(kNonce.begin(), kNonce.end(), iv + 4);
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                            EVP_CIPHER_CTX_free);
    for (auto _ : state) {
        int length = 0;
        // Input and output are the same buffer, so the cipher runs in place as in BM_ChaCha20.
        // With an unchanged keystream, every second pass restores the starting bytes.
        if (EVP_EncryptInit_ex(context.get(), EVP_chacha20(), nullptr, kKey.data(), iv) != 1 ||
            EVP_EncryptUpdate(context.get(), buffer.data(), &length, buffer.data(),
                              static_cast<int>(buffer.size())) != 1) {
            // SkipWithError only marks the run as failed; the loop has to be left by hand.
            state.SkipWithError("EVP_chacha20 failed");
            break;
        }
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    ReportThroughput(state, buffer.size());
}

// The size in bytes becomes part of the run's name: 64 << 10 gives "BM_ChaCha20/65536", the text
// by which main pairs the runs.
BENCHMARK(BM_ChaCha20)->Arg(1 << 10)->Arg(64 << 10)->Arg(1 << 20);
BENCHMARK(BM_OpenSslChaCha20)->Arg(1 << 10)->Arg(64 << 10)->Arg(1 << 20);

// A 16 MiB file hashed from the page cache.
class HashedFile : public benchmark::Fixture {
public:
    static constexpr std::size_t kSize = 16 << 20;

    void SetUp(const benchmark::State&) override {
        path_ = std::filesystem::temp_directory_path() / ("bench-hash-" + std::to_string(::getpid()));
        const auto bytes = RandomBytes(kSize);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a benchmark opens the file.
        std::ofstream(path_, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), kSize);
    }
    void TearDown(const benchmark::State&) override { std::filesystem::remove(path_); }

protected:
    // Hashing by path puts opening and reading the file inside the timing, as PlainHash does with
    // its fopen and fread.
    void Hash(benchmark::State& state, HashType type) {
        for (auto _ : state) benchmark::DoNotOptimize(CryptoUtility::GetHash(path_, type));
        ReportThroughput(state, kSize);
    }

    // OpenSSL's digest over the file read in 64 KiB pieces.
    void PlainHash(benchmark::State& state, const EVP_MD* type) {
        std::vector<unsigned char> piece(64 << 10);
        std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
        for (auto _ : state) {
            std::FILE* file = std::fopen(path_.c_str(), "rb");
            // Initialising again resets the context, so one context and one buffer serve all
            // iterations and their allocation stays out of the timing.
            EVP_DigestInit_ex(context.get(), type, nullptr);
            // A count of 0 ends the loop. The 16 MiB file takes 256 full pieces of 64 KiB; a
            // shorter piece would be hashed by its own length n.
            while (const std::size_t n = std::fread(piece.data(), 1, piece.size(), file)) {
                EVP_DigestUpdate(context.get(), piece.data(), n);
            }
            std::fclose(file);
            unsigned char digest[EVP_MAX_MD_SIZE];
            unsigned int length = 0;
            EVP_DigestFinal_ex(context.get(), digest, &length);
            benchmark::DoNotOptimize(digest);
        }
        ReportThroughput(state, kSize);
    }

    std::filesystem::path path_;
};

BENCHMARK_F(HashedFile, MD5)(benchmark::State& state) { Hash(state, HashType::MD5); }
BENCHMARK_F(HashedFile, OpenSslMD5)(benchmark::State& state) { PlainHash(state, EVP_md5()); }
BENCHMARK_F(HashedFile, SHA1)(benchmark::State& state) { Hash(state, HashType::SHA1); }
BENCHMARK_F(HashedFile, OpenSslSHA1)(benchmark::State& state) { PlainHash(state, EVP_sha1()); }

}  // namespace

int main(int argc, char** argv) {
    return bingo::bench::RunWithRatios(argc, argv,
                                       {{"BM_ChaCha20/1024", "BM_OpenSslChaCha20/1024", 0.5},
                                        {"BM_ChaCha20/65536", "BM_OpenSslChaCha20/65536", 0.5},
                                        {"BM_ChaCha20/1048576", "BM_OpenSslChaCha20/1048576", 0.5},
                                        {"HashedFile/MD5", "HashedFile/OpenSslMD5", 0},
                                        {"HashedFile/SHA1", "HashedFile/OpenSslSHA1", 0}});
}
