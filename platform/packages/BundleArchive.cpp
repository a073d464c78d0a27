/*
 * Unpacks a bundle's tar bytes into a map from entry name to shared file contents, using
 * libarchive. Read walks the headers once and copies each regular file out; the first entry that
 * breaks a rule throws through Refuse, so a caller gets the whole archive or nothing. Find then
 * answers from the map alone.
 */
#include "platform/packages/BundleArchive.h"

#include <archive.h>
#include <archive_entry.h>

#include "platform/packages/NameRules.h"
#include "platform/packages/PackageError.h"

namespace pkg {

namespace {

struct ArchiveDeleter {
    void operator()(archive* reader) const { archive_read_free(reader); }
};

// Pass a null reader when the refusal comes from a rule of this code, since libarchive then has no
// matching error text to append.
[[noreturn]] void Refuse(archive* reader, const std::string& why) {
    const char* detail = reader != nullptr ? archive_error_string(reader) : nullptr;
    throw PackageError("invalid bundle archive: " + why +
                       (detail != nullptr ? std::string(": ") + detail : ""));
}

Bytes ReadEntryData(archive* reader, la_int64_t size) {
    Bytes data(static_cast<std::size_t>(size));
    std::size_t filled = 0;
    // One call may return fewer bytes than asked for, so reading goes on until the buffer is full;
    // a zero before that means the data ended early.
    while (filled < data.size()) {
        const la_ssize_t step = archive_read_data(reader, data.data() + filled, data.size() - filled);
        if (step < 0) Refuse(reader, "an entry cannot be read");
        if (step == 0) Refuse(reader, "an entry is cut short");
        filled += static_cast<std::size_t>(step);
    }
    return data;
}

}  // namespace

BundleArchive BundleArchive::Read(const Bytes& bytes) {
    const std::unique_ptr<archive, ArchiveDeleter> reader(archive_read_new());
    if (!reader) throw PackageError("invalid bundle archive: no reader");
    archive_read_support_format_tar(reader.get());
    if (archive_read_open_memory(reader.get(), bytes.data(), bytes.size()) != ARCHIVE_OK) {
        Refuse(reader.get(), "not a tar archive");
    }
    BundleArchive result;
    for (;;) {
        archive_entry* entry = nullptr;
        const int status = archive_read_next_header(reader.get(), &entry);
        if (status == ARCHIVE_EOF) break;
        // Warnings from libarchive are refused too: only a clean header or the end of the archive
        // is accepted.
        if (status != ARCHIVE_OK) Refuse(reader.get(), "a header cannot be read");
        if (archive_entry_filetype(entry) == AE_IFDIR) continue;
        const char* name = archive_entry_pathname(entry);
        if (archive_entry_filetype(entry) != AE_IFREG || name == nullptr ||
            !NameRules::IsSafeRelativeName(name)) {
            Refuse(nullptr, "an entry is not a regular file with a safe name");
        }
        const la_int64_t size = archive_entry_size(entry);
        // Checked before the buffer is allocated: a header in a 1,000-byte archive that claims
        // 5,000,000 bytes is refused here.
        if (size < 0 || static_cast<std::uint64_t>(size) > bytes.size())
            Refuse(nullptr, "an entry has a bad size");
        auto data = std::make_shared<const Bytes>(ReadEntryData(reader.get(), size));
        if (!result.entries_.emplace(name, std::move(data)).second) Refuse(nullptr, "an entry is repeated");
    }
    return result;
}

std::shared_ptr<const Bytes> BundleArchive::Find(std::string_view entry) const {
    const auto found = entries_.find(entry);
    return found == entries_.end() ? nullptr : found->second;
}

}  // namespace pkg
