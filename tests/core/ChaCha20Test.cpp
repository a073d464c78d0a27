/*
 * Checks a streaming ChaCha20 cipher in three ways: against the published RFC 7539 vectors,
 * against keystream made by OpenSSL, and by comparing the SIMD kernels with the scalar one. Most
 * tests go through InPieces, which feeds one buffer to a cipher in several calls, so a cipher that
 * loses its keystream position between calls gives different bytes. Where only keystream is wanted
 * the data is all zeros, since XOR with zero leaves the keystream itself. Position is state inside
 * the cipher object, so a test that needs the start of the stream again builds a new cipher or
 * calls Reset.
 */
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include "core/ArgumentError.h"
#include "core/security/cryptography/ChaCha20.h"
#include "core/security/cryptography/ChaCha20Blocks.h"
#include "tests/support/Bytes.h"

namespace tessaro::core::security::cryptography {
namespace {

using bingo::testing::Bytes;
using bingo::testing::FromHex;
using bingo::testing::SampleBytes;
using ByteVector = std::vector<std::uint8_t>;

const ByteVector kRfcKey = FromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");

// RFC 7539 section 2.3.2: the block function's output for counter 1.
const ByteVector kBlockNonce = FromHex("000000090000004a00000000");
// This is one whole 64-byte block of keystream.
const ByteVector kBlockOutput = FromHex(
    "10f1e7e4d13b5915500fdd1fa32071c4c7d1f4c733c068030422aa9ac3d46c4e"
    "d2826446079faa0914c2d705d98b02a2b5129cd1de164eb9cbd083e8a2503c4e");

// RFC 7539 section 2.4.2: encryption of the sunscreen text from counter 1.
const ByteVector kCipherNonce = FromHex("000000000000004a00000000");
const ByteVector kPlaintext = Bytes(
    "Ladies and Gentlemen of the class of '99: If I could offer you only one tip for the future, sunscreen "
    "would be it.");
// The text is 114 bytes, so it takes one full block and 50 bytes of a second, which makes the
// counter step from 1 to 2 within the vector.
const ByteVector kCiphertext = FromHex(
    "6e2e359a2568f98041ba0728dd0d6981e97e7aec1d4360c20a27afccfd9fae0b"
    "f91b65c5524733ab8f593dabcd62b3571639d624e65152ab8f530c359f0861d8"
    "07ca0dbf500d6a6156a38e088a22b65e52bc514d16ccf806818ce91ab7793736"
    "5af90bbf74a35be6b40b8eedf2785e42874d");

// Runs the cipher over `data` in consecutive pieces of the given sizes, the last one taking the rest.
ByteVector InPieces(ChaCha20& cipher, ByteVector data, const std::vector<std::size_t>& pieces) {
    // `data` is the function's own copy, so callers can pass shared constants such as kPlaintext
    // and reuse them. The cipher comes by reference and stays advanced after the return.
    std::span<std::uint8_t> rest(data);
    // The pieces must add up to no more than the data's size: first() and subspan() have undefined
    // behaviour beyond the end of the span.
    for (const std::size_t piece : pieces) {
        cipher.EncryptOrDecrypt(rest.first(piece));
        rest = rest.subspan(piece);
    }
    // Runs even when nothing is left, so pieces that use up the data exactly also test an empty
    // call.
    cipher.EncryptOrDecrypt(rest);
    return data;
}

// The keystream as OpenSSL makes it, whose 16-byte IV is the counter (little-endian) then the nonce.
ByteVector OpenSslKeystream(const ByteVector& key, std::uint32_t counter, const ByteVector& nonce,
                            std::size_t size) {
    std::uint8_t iv[16];
    // Lowest byte first: counter 123456 is 0x0001E240 and becomes 40 E2 01 00.
    for (int i = 0; i < 4; ++i) iv[i] = static_cast<std::uint8_t>(counter >> (8 * i));
    // Fills iv[4] to iv[15], so the nonce must be exactly 12 bytes; a longer one would write past
    // the array.
    std::copy(nonce.begin(), nonce.end(), iv + 4);
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                            EVP_CIPHER_CTX_free);
    // Encrypting zeros gives the bare keystream.
    ByteVector zeros(size), out(size);
    int length = 0;
    EXPECT_EQ(EVP_EncryptInit_ex(context.get(), EVP_chacha20(), nullptr, key.data(), iv), 1);
    // OpenSSL takes the length as an int, so `size` has to fit in one.
    EXPECT_EQ(EVP_EncryptUpdate(context.get(), out.data(), &length, zeros.data(), static_cast<int>(size)), 1);
    return out;
}

TEST(ChaCha20Test, BlockFunctionMatchesTheStandard) {
    ChaCha20 cipher(kRfcKey, 1, kBlockNonce);
    // 64 zero bytes consume exactly the block for counter 1, and the buffer then holds the block
    // function's output.
    ByteVector keystream(64);
    cipher.EncryptOrDecrypt(keystream);
    EXPECT_EQ(keystream, kBlockOutput);
}

TEST(ChaCha20Test, EncryptionMatchesTheStandardWholeAndInPieces) {
    // The splits put the cut inside a block, exactly on its end ({64}, and {63, 1} in two steps),
    // just past it, and one byte before the end of the text. {65, 0, 48} adds an empty call in
    // mid-block, which must not move the keystream.
    const std::vector<std::vector<std::size_t>> splits = {
        {}, {1}, {10, 20}, {63, 1}, {64}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {65, 0, 48}, {113},
    };
    for (const auto& split : splits) {
        ChaCha20 cipher(kRfcKey, 1, kCipherNonce);
        EXPECT_EQ(InPieces(cipher, kPlaintext, split), kCiphertext)
            << "first piece " << (split.empty() ? 0 : split[0]);
    }
    // Decryption is the same XOR with the same keystream, so the same call turns the ciphertext
    // back.
    ChaCha20 decipher(kRfcKey, 1, kCipherNonce);
    EXPECT_EQ(InPieces(decipher, kCiphertext, {}), kPlaintext);
}

TEST(ChaCha20Test, LongDataAcrossTheCacheMatchesOpenSsl) {
    const ByteVector key = SampleBytes(32, 7);
    const ByteVector nonce = SampleBytes(12, 8);
    const std::uint32_t counter = 123456;
    const std::size_t size = 5 * ChaCha20::CACHE_SIZE + 37;
    const ByteVector expected = OpenSslKeystream(key, counter, nonce, size);

    // The cuts fall on and beside multiples of 1024. The largest sum is 5048 bytes, which must
    // stay within `size` for InPieces to be valid.
    const std::vector<std::vector<std::size_t>> splits = {
        {}, {1023, 1, 1025}, {1024, 1024}, {1, 2047, 3000}, {999, 999, 999, 999},
    };
    for (const auto& split : splits) {
        ChaCha20 cipher(key, counter, nonce);
        EXPECT_EQ(InPieces(cipher, ByteVector(size), split), expected)
            << "first piece " << (split.empty() ? 0 : split[0]);
    }
}

TEST(ChaCha20Test, ResetStartsTheKeystreamAgainAndKeepsItOnBadArguments) {
    ChaCha20 cipher(kRfcKey, 1, kCipherNonce);
    // Leaves the cipher 36 bytes into its second block, so the Reset below has to drop a partly
    // used block as well as set the counter back.
    InPieces(cipher, ByteVector(100), {});
    cipher.Reset(kRfcKey, 1, kCipherNonce);
    EXPECT_EQ(InPieces(cipher, kPlaintext, {7}), kCiphertext);

    cipher.Reset(kRfcKey, 1, kCipherNonce);
    // The key is one byte short. No Reset follows, so the next line passes only if the arguments
    // are checked before the key, counter or position changes.
    EXPECT_THROW(cipher.Reset(ByteVector(31), 1, kCipherNonce), bingo::ArgumentError);
    EXPECT_EQ(InPieces(cipher, kPlaintext, {}), kCiphertext);
}

TEST(ChaCha20Test, WrongKeyOrNonceLengthNamesTheParameter) {
    struct Case {
        std::size_t keySize, nonceSize;
        const char* message;
        const char* param;
    };
    // Just one length is wrong in each case, so the message and parameter name show which of the
    // two checks refused it.
    const Case cases[] = {
        {31, 12, "ChaCha20 keys must be 32 bytes (256 bits) long.", "Key"},
        {33, 12, "ChaCha20 keys must be 32 bytes (256 bits) long.", "Key"},
        {0, 12, "ChaCha20 keys must be 32 bytes (256 bits) long.", "Key"},
        {32, 11, "ChaCha20 nonces must be 12 bytes (96 bits) long.", "Nonce"},
        {32, 16, "ChaCha20 nonces must be 12 bytes (96 bits) long.", "Nonce"},
    };
    for (const Case& c : cases) {
        // A plain try block, not EXPECT_THROW, because the caught error's text and parameter name
        // are compared too.
        try {
            ChaCha20 cipher(ByteVector(c.keySize), 0, ByteVector(c.nonceSize));
            ADD_FAILURE() << "accepted key " << c.keySize << ", nonce " << c.nonceSize;
        } catch (const bingo::ArgumentError& error) {
            EXPECT_STREQ(error.what(), c.message);
            EXPECT_EQ(error.ParamName(), c.param);
        }
    }
}

TEST(ChaCha20Test, ALengthTouchesOnlyThatPrefix) {
    ChaCha20 cipher(kRfcKey, 1, kCipherNonce);
    ByteVector data = kPlaintext;
    // The span covers all 114 bytes but the length limits the work to 10; the other 104 must keep
    // their plaintext.
    cipher.EncryptOrDecrypt(data, 10);
    EXPECT_TRUE(std::equal(data.begin(), data.begin() + 10, kCiphertext.begin()));
    EXPECT_TRUE(std::equal(data.begin() + 10, data.end(), kPlaintext.begin() + 10));
    // Asks for 115 bytes of a 114-byte buffer.
    EXPECT_THROW(cipher.EncryptOrDecrypt(data, data.size() + 1), std::out_of_range);
}

TEST(ChaCha20Test, RefusesToRunPastTheLastCounterBlock) {
    // From UINT32_MAX - 1 two counter values are left, 0xFFFFFFFE and 0xFFFFFFFF, which is 2 * 64
    // = 128 bytes of keystream.
    const ByteVector last = OpenSslKeystream(kRfcKey, UINT32_MAX - 1, kCipherNonce, 128);

    ChaCha20 cipher(kRfcKey, UINT32_MAX - 1, kCipherNonce);
    // One byte more than the keystream left. The length has to be checked before the first XOR, or
    // part of the buffer would already be changed when the error is thrown.
    ByteVector tooMuch(129, 0xAA);
    EXPECT_THROW(cipher.EncryptOrDecrypt(tooMuch), std::length_error);
    EXPECT_EQ(tooMuch, ByteVector(129, 0xAA)) << "a refused call must leave the data alone";

    // The last two blocks themselves are fine, in any pieces; then nothing more.
    EXPECT_EQ(InPieces(cipher, ByteVector(128), {100}), last);
    ByteVector one(1, 0x55);
    EXPECT_THROW(cipher.EncryptOrDecrypt(one), std::length_error);
    EXPECT_EQ(one[0], 0x55);
    // An empty call needs no keystream, so it is accepted even at the very end.
    ByteVector none;
    EXPECT_NO_THROW(cipher.EncryptOrDecrypt(none));

    cipher.Reset(kRfcKey, 1, kCipherNonce);  // a new keystream can be started
    EXPECT_EQ(InPieces(cipher, kPlaintext, {}), kCiphertext);
}

TEST(ChaCha20Test, RandomLengthsAndOffsetsMatchOpenSsl) {
    // The fixed seed gives the same trials on each run, so a reported trial number can be
    // reproduced.
    std::mt19937 random(2026);
    for (int trial = 0; trial < 40; ++trial) {
        const ByteVector key = SampleBytes(32, static_cast<std::uint8_t>(trial));
        const ByteVector nonce = SampleBytes(12, static_cast<std::uint8_t>(trial + 100));
        const auto counter = static_cast<std::uint32_t>(random());
        const std::size_t size = random() % (3 * ChaCha20::CACHE_SIZE);
        const std::size_t skip = random() % 200;  // keystream used before the data
        // Bytes from `counter` to the end of the counter range: at UINT32_MAX it is 0 + 1 = 1
        // block. The 64-bit operand matters for counter 0, where the + 1 would wrap to 0 in 32
        // bits.
        const std::size_t available = (std::uint64_t{UINT32_MAX} - counter + 1) * ChaCha20::BLOCK_SIZE;
        // The cipher would refuse such a length, which is not what this test is about, so the
        // trial is passed over.
        if (skip + size > available) continue;
        const ByteVector keystream = OpenSslKeystream(key, counter, nonce, skip + size);
        ByteVector data = SampleBytes(size, static_cast<std::uint8_t>(trial + 7));
        ByteVector expected = data;
        // The expected text starts `skip` bytes into the keystream, matching the bytes that
        // `before` uses up below.
        for (std::size_t i = 0; i < size; ++i) expected[i] ^= keystream[skip + i];

        ChaCha20 cipher(key, counter, nonce);
        ByteVector before(skip);
        // Moves the cipher forward by `skip` bytes, usually into the middle of a block.
        cipher.EncryptOrDecrypt(before);
        // An odd start inside the buffer, so that the word-wise XOR runs unaligned.
        ByteVector shifted(size + 3);
        std::copy(data.begin(), data.end(), shifted.begin() + 3);
        cipher.EncryptOrDecrypt(std::span(shifted).subspan(3));
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), shifted.begin() + 3)) << "trial " << trial;
    }
}

using Kernel = ChaCha20Blocks::Kernel;

// The SIMD kernels this processor runs; each is checked against the scalar one.
std::vector<Kernel> SimdKernels() {
    // Running a kernel the processor lacks would stop the program on an illegal instruction, so
    // those are left out. The list may be empty; the comparisons with the scalar kernel then run
    // zero times and pass.
    std::vector<Kernel> kernels;
    for (const Kernel kernel : {Kernel::Sse2, Kernel::Avx2, Kernel::Avx512}) {
        if (ChaCha20Blocks::Supported(kernel)) kernels.push_back(kernel);
    }
    return kernels;
}

TEST(ChaCha20Test, EveryKernelMakesTheSameBlocksAsTheScalarOne) {
    ChaCha20Blocks::Input input{0x61707865, 0x3320646e, 0x79622d32, 0x6b206574};
    // Gives each remaining word a different value, from 0x04080C10 for word 4 to 0x0F1E2D3C for
    // word 15, so that a kernel that swaps two words gives a different result.
    for (std::size_t i = 4; i < 16; ++i) input[i] = static_cast<std::uint32_t>(0x01020304U * i);
    const ByteVector data = SampleBytes(41 * 64, 5);  // and one block more, to see it left alone
    // UINT32_MAX - 40 is the highest start used: 40 blocks from there end at UINT32_MAX - 1, so
    // the counter never wraps in this test.
    for (const std::uint32_t counter : {0U, 1U, 1000U, UINT32_MAX - 40}) {
        // Word 12 of the ChaCha20 state is the block counter.
        input[12] = counter;
        // Up to two and a half times the widest kernel's lanes: whole rounds of lanes and a part.
        for (std::size_t blocks = 1; blocks <= 40; ++blocks) {
            ByteVector scalar(blocks * 64);
            ChaCha20Blocks::Generate(input, blocks, scalar.data(), Kernel::Scalar);
            ByteVector scalarXor(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(blocks * 64));
            ChaCha20Blocks::XorInto(input, blocks, scalarXor.data(), Kernel::Scalar);
            // XorInto must equal Generate XORed onto the data. ASSERT ends the test here, since
            // the comparisons below mean nothing if the scalar results disagree with each other.
            for (std::size_t i = 0; i < scalar.size(); ++i) ASSERT_EQ(scalarXor[i], scalar[i] ^ data[i]);

            for (const Kernel kernel : SimdKernels()) {
                const std::string what = std::string(ChaCha20Blocks::Name(kernel)) + ", " +
                                         std::to_string(blocks) + " blocks from " + std::to_string(counter);
                // One spare block filled with 0xEE follows the output; a kernel that stores full
                // vectors past the requested blocks would overwrite it.
                ByteVector simd(blocks * 64 + 64, 0xEE);
                ChaCha20Blocks::Generate(input, blocks, simd.data(), kernel);
                EXPECT_TRUE(std::equal(scalar.begin(), scalar.end(), simd.begin())) << what;
                EXPECT_EQ(ByteVector(simd.end() - 64, simd.end()), ByteVector(64, 0xEE))
                    << "wrote past the blocks: " << what;

                // Takes one block more than is processed. At 40 blocks this reads all 41 blocks of
                // `data`.
                ByteVector simdXor(data.begin(),
                                   data.begin() + static_cast<std::ptrdiff_t>(blocks * 64 + 64));
                ChaCha20Blocks::XorInto(input, blocks, simdXor.data(), kernel);
                EXPECT_TRUE(std::equal(scalarXor.begin(), scalarXor.end(), simdXor.begin())) << what;
                EXPECT_TRUE(std::equal(simdXor.end() - 64, simdXor.end(), data.begin() + blocks * 64))
                    << "changed bytes past the blocks: " << what;
            }
        }
    }
    // Ties the OpenSSL helper to the RFC vector, because other tests take its output as the truth.
    const ByteVector expected = OpenSslKeystream(kRfcKey, 1, kBlockNonce, 64);
    EXPECT_EQ(expected, kBlockOutput);
}

// Random pieces, most of them not whole blocks, so that every call mixes cached keystream, whole
// blocks XORed in place and a part block.
TEST(ChaCha20Test, EveryKernelEncryptsAsTheScalarOneInRandomPieces) {
    std::mt19937 random(36);
    for (int trial = 0; trial < 12; ++trial) {
        const ByteVector key = SampleBytes(32, static_cast<std::uint8_t>(trial + 40));
        const ByteVector nonce = SampleBytes(12, static_cast<std::uint8_t>(trial + 60));
        // Counters stay below 1,000,000 and the longest stream is 384 blocks, so no trial comes
        // near the end of the counter range.
        const auto counter = static_cast<std::uint32_t>(random() % 1000000);
        const std::size_t size = 1 + random() % (24 * 1024);
        std::vector<std::size_t> pieces;
        for (std::size_t used = 0; used < size;) {
            // A piece may be 0 bytes, and the loop then simply draws again. The min() makes the
            // pieces add up to exactly `size`, so the last call in InPieces is an empty one.
            const std::size_t piece = std::min<std::size_t>(size - used, random() % 3000);
            pieces.push_back(piece);
            used += piece;
        }
        const ByteVector plain = SampleBytes(size, static_cast<std::uint8_t>(trial));
        ChaCha20 scalar(key, counter, nonce, Kernel::Scalar);
        const ByteVector expected = InPieces(scalar, plain, pieces);
        for (const Kernel kernel : SimdKernels()) {
            ChaCha20 cipher(key, counter, nonce, kernel);
            EXPECT_EQ(InPieces(cipher, plain, pieces), expected)
                << ChaCha20Blocks::Name(kernel) << ", trial " << trial << ", " << size << " bytes";
        }
    }
}

TEST(ChaCha20Test, EveryKernelMatchesOpenSslOverALongStream) {
    const ByteVector key = SampleBytes(32, 77);
    const ByteVector nonce = SampleBytes(12, 78);
    const std::uint32_t counter = 0x7FFF0000;
    const std::size_t size = (1 << 20) + 1000 + 37;
    const ByteVector expected = OpenSslKeystream(key, counter, nonce, size);
    std::mt19937 random(7539);
    std::vector<std::size_t> pieces;
    // A piece is at most 69,999 bytes and is drawn only while more than 70,000 are left, so the
    // sum never passes `size`. InPieces handles the remaining bytes in its final call.
    for (std::size_t used = 0; used + 70000 < size;) {
        pieces.push_back(random() % 70000);
        used += pieces.back();
    }
    std::vector<Kernel> kernels = SimdKernels();
    // The scalar kernel is the reference elsewhere, so here it is itself checked against OpenSSL.
    kernels.push_back(Kernel::Scalar);
    for (const Kernel kernel : kernels) {
        ChaCha20 cipher(key, counter, nonce, kernel);
        EXPECT_EQ(InPieces(cipher, ByteVector(size), pieces), expected) << ChaCha20Blocks::Name(kernel);
    }
}

}  // namespace
}  // namespace tessaro::core::security::cryptography
