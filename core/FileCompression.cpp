/*
 * Pumps a file through a compressor or decompressor in fixed-size chunks and commits the target at
 * the end. The two stream functions own the loops and know only the `Coder` interface; its four
 * implementations wrap zlib and bzip2 and report each call as bytes consumed, bytes produced and
 * whether the stream ended. The loops advance by those numbers, since a call may use part of its
 * input or fill the output before it is done. An error at any step throws past the commit.
 */
#include "core/FileCompression.h"

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include <bzlib.h>
#include <zlib.h>

#include "core/AtomicFileWriter.h"
#include "core/FileReader.h"

namespace bingo {
namespace {

// Size of the input and of the output buffer; it also bounds the spans given to the coders, so
// their casts to 32-bit counts lose nothing.
constexpr std::size_t kChunk = 64 * 1024;
constexpr int kGzipWindowBits = 15 + 16;  // the largest window, with a gzip wrapper
constexpr int kBzip2BlockSize = 9;        // 900,000-byte blocks

// What one call of a coder did.
struct Step {
    std::size_t consumed = 0;
    std::size_t produced = 0;
    bool ended = false;  // the coder reached the end of a stream
};

// A compressor or decompressor, fed input and output space one step at a time.
class Coder {
public:
    virtual ~Coder() = default;
    // `finish` tells a compressor that no input follows `in`; decompressors ignore it.
    virtual Step Run(std::span<const std::uint8_t> in, std::span<std::uint8_t> out, bool finish) = 0;
    // Gets ready for a further stream after one has ended.
    virtual void Restart() { throw std::logic_error("FileCompression: this coder cannot restart"); }
};

// `detail` may be null: bzip2 supplies no text, and zlib's message can be null too.
[[noreturn]] void ThrowCorrupt(const std::string& format, const char* detail) {
    throw std::runtime_error("FileCompression: corrupt " + format + " input" +
                             (detail != nullptr ? std::string(": ") + detail : std::string()));
}

class ZlibCoder : public Coder {
protected:
    // Sets both windows afresh for each call; the coder's progress inside the stream stays in
    // zlib's own state.
    void Bind(std::span<const std::uint8_t> in, std::span<std::uint8_t> out) {
        stream_.next_in = const_cast<Bytef*>(in.data());  // zlib never writes through next_in
        stream_.avail_in = static_cast<uInt>(in.size());
        stream_.next_out = out.data();
        stream_.avail_out = static_cast<uInt>(out.size());
    }
    // zlib counts the `avail` fields down, so the difference is what was used: 65,536 bytes given
    // and 1,000 left means 64,536 consumed.
    Step Result(std::span<const std::uint8_t> in, std::span<std::uint8_t> out, int code) const {
        return {in.size() - stream_.avail_in, out.size() - stream_.avail_out, code == Z_STREAM_END};
    }

    // Zeroed because zlib reads the allocator fields at initialization, where null selects its
    // default allocator. Its state points back to this struct, so a coder must stay at one address
    // once started.
    z_stream stream_{};
};

class GzipCompressor final : public ZlibCoder {
public:
    GzipCompressor() {
        if (deflateInit2(&stream_, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 8,
                         Z_DEFAULT_STRATEGY) != Z_OK) {
            throw std::runtime_error("FileCompression: cannot start the gzip compressor");
        }
    }
    ~GzipCompressor() override { deflateEnd(&stream_); }

    Step Run(std::span<const std::uint8_t> in, std::span<std::uint8_t> out, bool finish) override {
        Bind(in, out);
        // Once `Z_FINISH` is given, it must be repeated until the stream ends; the caller's loop
        // does so by keeping `finish` set.
        const int code = deflate(&stream_, finish ? Z_FINISH : Z_NO_FLUSH);
        // The other codes pass: a call without progress gives `Z_BUF_ERROR`, which the caller
        // detects from the two zero counts.
        if (code == Z_STREAM_ERROR) throw std::runtime_error("FileCompression: gzip compressor failed");
        return Result(in, out, code);
    }
};

class GzipDecompressor final : public ZlibCoder {
public:
    GzipDecompressor() {
        if (inflateInit2(&stream_, kGzipWindowBits) != Z_OK) {
            throw std::runtime_error("FileCompression: cannot start the gzip decompressor");
        }
    }
    ~GzipDecompressor() override { inflateEnd(&stream_); }

    Step Run(std::span<const std::uint8_t> in, std::span<std::uint8_t> out, bool /*finish*/) override {
        Bind(in, out);
        const int code = inflate(&stream_, Z_NO_FLUSH);
        // Z_BUF_ERROR only means no progress was possible with what was given.
        if (code != Z_OK && code != Z_STREAM_END && code != Z_BUF_ERROR) ThrowCorrupt("gzip", stream_.msg);
        return Result(in, out, code);
    }
    // Readies the existing state for another gzip header without allocating it again.
    void Restart() override {
        if (inflateReset(&stream_) != Z_OK) throw std::runtime_error("FileCompression: gzip restart failed");
    }
};

class Bzip2Coder : public Coder {
protected:
    void Bind(std::span<const std::uint8_t> in, std::span<std::uint8_t> out) {
        stream_.next_in = reinterpret_cast<char*>(const_cast<std::uint8_t*>(in.data()));  // read only
        stream_.avail_in = static_cast<unsigned>(in.size());
        stream_.next_out = reinterpret_cast<char*>(out.data());
        stream_.avail_out = static_cast<unsigned>(out.size());
    }
    Step Result(std::span<const std::uint8_t> in, std::span<std::uint8_t> out, int code) const {
        return {in.size() - stream_.avail_in, out.size() - stream_.avail_out, code == BZ_STREAM_END};
    }

    bz_stream stream_{};
};

class Bzip2Compressor final : public Bzip2Coder {
public:
    Bzip2Compressor() {
        if (BZ2_bzCompressInit(&stream_, kBzip2BlockSize, 0, 0) != BZ_OK) {
            throw std::runtime_error("FileCompression: cannot start the bzip2 compressor");
        }
    }
    ~Bzip2Compressor() override { BZ2_bzCompressEnd(&stream_); }

    Step Run(std::span<const std::uint8_t> in, std::span<std::uint8_t> out, bool finish) override {
        Bind(in, out);
        const int code = BZ2_bzCompress(&stream_, finish ? BZ_FINISH : BZ_RUN);
        // bzip2 reports success with a different code for each phase: running, finishing with
        // output still to come, and finished.
        if (code != BZ_RUN_OK && code != BZ_FINISH_OK && code != BZ_STREAM_END) {
            throw std::runtime_error("FileCompression: bzip2 compressor failed with code " +
                                     std::to_string(code));
        }
        return Result(in, out, code);
    }
};

class Bzip2Decompressor final : public Bzip2Coder {
public:
    Bzip2Decompressor() { Start(); }
    ~Bzip2Decompressor() override { BZ2_bzDecompressEnd(&stream_); }

    Step Run(std::span<const std::uint8_t> in, std::span<std::uint8_t> out, bool /*finish*/) override {
        Bind(in, out);
        const int code = BZ2_bzDecompress(&stream_);
        if (code != BZ_OK && code != BZ_STREAM_END) ThrowCorrupt("bzip2", nullptr);
        return Result(in, out, code);
    }
    void Restart() override {
        BZ2_bzDecompressEnd(&stream_);
        // Clearing the struct also protects the destructor: if `Start` throws, it finds a null
        // state and the library call returns without freeing anything twice.
        stream_ = bz_stream{};
        Start();
    }

private:
    void Start() {
        if (BZ2_bzDecompressInit(&stream_, 0, 0) != BZ_OK) {
            throw std::runtime_error("FileCompression: cannot start the bzip2 decompressor");
        }
    }
};

std::unique_ptr<Coder> MakeCompressor(FileCompression::Format format) {
    if (format == FileCompression::Format::Gzip) return std::make_unique<GzipCompressor>();
    return std::make_unique<Bzip2Compressor>();
}

std::unique_ptr<Coder> MakeDecompressor(FileCompression::Format format) {
    if (format == FileCompression::Format::Gzip) return std::make_unique<GzipDecompressor>();
    return std::make_unique<Bzip2Decompressor>();
}

// Input that fills whole chunks needs one more read, of 0 bytes, to set `finish`: 131,072 bytes
// take three reads. An empty file goes straight to finishing and still yields a valid, empty
// stream.
void CompressStream(FileReader& source, Coder& coder, AtomicFileWriter& target) {
    std::vector<std::uint8_t> input(kChunk);
    std::vector<std::uint8_t> output(kChunk);
    for (bool finish = false; !finish;) {
        const std::size_t n = source.Read(input);
        finish = n < input.size();  // a short read is the end of the file
        auto in = std::span<const std::uint8_t>(input).first(n);
        Step step;
        do {
            step = coder.Run(in, output, finish);
            // Without this check, a coder that neither reads nor writes would keep the loop
            // running forever.
            if (step.consumed == 0 && step.produced == 0 && !step.ended) {
                throw std::runtime_error("FileCompression: the compressor made no progress");
            }
            in = in.subspan(step.consumed);
            target.Write(std::span(output).first(step.produced));
        } while (!in.empty() || (finish && !step.ended));
    }
}

void DecompressStream(FileReader& source, Coder& coder, AtomicFileWriter& target, std::uint64_t maxOutput) {
    std::vector<std::uint8_t> input(kChunk);
    std::vector<std::uint8_t> output(kChunk);
    std::uint64_t written = 0;
    bool ended = false;
    while (const std::size_t n = source.Read(input)) {
        auto in = std::span<const std::uint8_t>(input).first(n);
        // A full output buffer can mean that the decoder holds more, even with no input left. If a
        // chunk expands to 150,000 bytes, the calls produce 65,536, 65,536 and 18,928; stopping
        // when the input ran out could lose the rest.
        bool outputMayBePending = false;
        while (!in.empty() || outputMayBePending) {
            // The restart waits until more input is seen, so that `ended` is still true when the
            // file stops right after a stream. The next stream may begin in the same chunk or in a
            // later one.
            if (ended) {  // more input after a complete stream: the next member
                coder.Restart();
                ended = false;
            }
            const Step step = coder.Run(in, output, false);
            in = in.subspan(step.consumed);
            written += step.produced;
            // Checked before the write and summed over all streams in the file, so the target
            // never receives more than `maxOutput` bytes; exactly that many are accepted.
            if (written > maxOutput) {
                throw std::runtime_error("FileCompression: the output exceeds its limit of " +
                                         std::to_string(maxOutput) + " bytes");
            }
            target.Write(std::span(output).first(step.produced));
            ended = step.ended;
            outputMayBePending = !ended && step.produced == output.size();
            if (!ended && step.consumed == 0 && step.produced == 0) {
                if (!in.empty())
                    throw std::runtime_error("FileCompression: the decompressor made no progress");
                // The input is empty here, so leaving the inner loop drops nothing.
                break;  // it needs the next chunk
            }
        }
    }
    // Also reached for an empty source file, which holds no stream at all.
    if (!ended) throw std::runtime_error("FileCompression: the compressed input ends before its stream does");
}

}  // namespace

void FileCompression::Compress(const std::filesystem::path& source, const std::filesystem::path& target,
                               Format format) {
    FileReader reader(source);
    const auto coder = MakeCompressor(format);
    AtomicFileWriter writer(target);
    CompressStream(reader, *coder, writer);
    // Must come last: the compressor's final bytes are written only when `CompressStream` returns
    // normally.
    writer.Commit();
}

void FileCompression::Decompress(const std::filesystem::path& source, const std::filesystem::path& target,
                                 Format format, std::uint64_t maxOutput) {
    FileReader reader(source);
    const auto coder = MakeDecompressor(format);
    AtomicFileWriter writer(target);
    DecompressStream(reader, *coder, writer, maxOutput);
    writer.Commit();
}

}  // namespace bingo
