/*
 * Builds a tar archive in memory with libarchive. Write opens a writer whose output callback
 * appends to a byte vector, adds a header and the content for each entry, then closes the writer
 * and returns the vector. Handles are held by smart pointers, so they are released when a failed
 * step throws.
 */
#include "tools/packer/BundleWriter.h"

#include <memory>
#include <stdexcept>

#include <archive.h>
#include <archive_entry.h>

namespace bingo::tools {

namespace {

struct WriterDeleter {
    void operator()(archive* writer) const { archive_write_free(writer); }
};
struct EntryDeleter {
    void operator()(archive_entry* entry) const { archive_entry_free(entry); }
};

// Takes the whole block each time and reports its full length, as libarchive reads a smaller count
// as a partial write.
la_ssize_t Append(archive*, void* target, const void* buffer, std::size_t length) {
    auto* bytes = static_cast<pkg::Bytes*>(target);
    const auto* data = static_cast<const std::uint8_t*>(buffer);
    bytes->insert(bytes->end(), data, data + length);
    return static_cast<la_ssize_t>(length);
}

// The message is copied into the exception before unwinding frees the writer that owns it.
[[noreturn]] void Fail(archive* writer, const std::string& what) {
    const char* detail = archive_error_string(writer);
    throw std::runtime_error("bundle archive: " + what +
                             (detail != nullptr ? std::string(": ") + detail : ""));
}

}  // namespace

pkg::Bytes BundleWriter::Write(const std::vector<Entry>& entries) {
    // Declared before the writer so that it outlives it: freeing a writer that is still open
    // closes it, which can call Append once more.
    pkg::Bytes bytes;
    const std::unique_ptr<archive, WriterDeleter> writer(archive_write_new());
    if (!writer) throw std::runtime_error("bundle archive: no writer");
    // A last-block size of 1 keeps the end of the archive from being padded to a full output
    // block.
    if (archive_write_set_format_ustar(writer.get()) != ARCHIVE_OK ||
        archive_write_set_bytes_in_last_block(writer.get(), 1) != ARCHIVE_OK ||
        archive_write_open(writer.get(), &bytes, nullptr, Append, nullptr) != ARCHIVE_OK) {
        Fail(writer.get(), "cannot start");
    }
    for (const auto& [name, content] : entries) {
        const std::unique_ptr<archive_entry, EntryDeleter> entry(archive_entry_new());
        archive_entry_set_pathname(entry.get(), name.c_str());
        archive_entry_set_filetype(entry.get(), AE_IFREG);
        archive_entry_set_perm(entry.get(), 0644);
        // Tar stores the size ahead of the content, so it must be known before the header is
        // written.
        archive_entry_set_size(entry.get(), static_cast<la_int64_t>(content.size()));
        archive_entry_set_mtime(entry.get(), 0, 0);
        // Warnings count as failures too, since only ARCHIVE_OK passes.
        if (archive_write_header(writer.get(), entry.get()) != ARCHIVE_OK)
            Fail(writer.get(), "cannot add " + name);
        if (!content.empty() && archive_write_data(writer.get(), content.data(), content.size()) !=
                                    static_cast<la_ssize_t>(content.size())) {
            Fail(writer.get(), "cannot write " + name);
        }
    }
    // Closing writes the end marker and any buffered bytes, so it must come before the return. The
    // deleter could not report an error.
    if (archive_write_close(writer.get()) != ARCHIVE_OK) Fail(writer.get(), "cannot finish");
    return bytes;
}

}  // namespace bingo::tools
