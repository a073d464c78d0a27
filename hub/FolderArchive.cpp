#include "hub/FolderArchive.h"

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>

#include <archive.h>
#include <archive_entry.h>

#include "core/AtomicFileWriter.h"
#include "core/FileReader.h"

namespace bingo {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kChunk = 64 * 1024;

struct ReaderDeleter {
    void operator()(archive* reader) const { archive_read_free(reader); }
};
struct WriterDeleter {
    void operator()(archive* writer) const { archive_write_free(writer); }
};
struct EntryDeleter {
    void operator()(archive_entry* entry) const { archive_entry_free(entry); }
};
using Reader = std::unique_ptr<archive, ReaderDeleter>;

[[noreturn]] void Fail(archive* a, const std::string& what) {
    const char* detail = a != nullptr ? archive_error_string(a) : nullptr;
    throw std::runtime_error("FolderArchive: " + what +
                             (detail != nullptr ? std::string(": ") + detail : ""));
}

// The archive's bytes go to the writer; an error is kept, as it cannot cross libarchive.
struct Sink {
    AtomicFileWriter* writer;
    std::exception_ptr error;

    static la_ssize_t Write(archive*, void* self, const void* data, std::size_t size) {
        auto& sink = *static_cast<Sink*>(self);
        try {
            sink.writer->Write(std::span(static_cast<const std::uint8_t*>(data), size));
            return static_cast<la_ssize_t>(size);
        } catch (...) {
            sink.error = std::current_exception();
            return -1;
        }
    }
};

void WriteEntry(archive* writer, const FolderArchive::Entry& item) {
    FileReader reader(item.file);
    const std::uint64_t size = reader.Size();
    const std::unique_ptr<archive_entry, EntryDeleter> entry(archive_entry_new());
    archive_entry_set_pathname(entry.get(), item.name.c_str());
    archive_entry_set_filetype(entry.get(), AE_IFREG);
    archive_entry_set_perm(entry.get(), 0644);
    archive_entry_set_size(entry.get(), static_cast<la_int64_t>(size));
    if (archive_write_header(writer, entry.get()) != ARCHIVE_OK) Fail(writer, "cannot add " + item.name);
    std::vector<std::uint8_t> chunk(kChunk);
    // Exactly the size in the header, even if the file grows meanwhile.
    for (std::uint64_t left = size; left > 0;) {
        const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(left, chunk.size()));
        reader.ReadExactly(std::span(chunk).first(want));
        if (archive_write_data(writer, chunk.data(), want) != static_cast<la_ssize_t>(want))
            Fail(writer, "cannot write " + item.name);
        left -= want;
    }
}

Reader OpenForReading(const fs::path& path) {
    Reader reader(archive_read_new());
    if (!reader) throw std::runtime_error("FolderArchive: out of memory");
    archive_read_support_filter_gzip(reader.get());
    archive_read_support_format_tar(reader.get());
    if (archive_read_open_filename(reader.get(), path.c_str(), kChunk) != ARCHIVE_OK)
        Fail(reader.get(), "cannot open " + path.string());
    return reader;
}

// The next entry, or none at the end of the archive.
archive_entry* Next(archive* reader) {
    archive_entry* entry = nullptr;
    const int status = archive_read_next_header(reader, &entry);
    if (status == ARCHIVE_EOF) return nullptr;
    if (status != ARCHIVE_OK) Fail(reader, "corrupt archive");
    return entry;
}

std::string NameOf(archive_entry* entry) {
    const char* name = archive_entry_pathname(entry);
    return name != nullptr ? name : "";
}

// An entry that may be extracted: its relative path and whether it is a folder.
struct Checked {
    fs::path path;
    bool folder;
    std::uint64_t size;
};

Checked Check(archive_entry* entry) {
    const std::string name = NameOf(entry);
    if (archive_entry_hardlink(entry) != nullptr || archive_entry_symlink(entry) != nullptr)
        throw std::runtime_error("FolderArchive: refusing the link " + name);
    const auto type = archive_entry_filetype(entry);
    if (type != AE_IFREG && type != AE_IFDIR)
        throw std::runtime_error("FolderArchive: refusing " + name +
                                 ", which is neither a file nor a folder");
    const la_int64_t size = archive_entry_size(entry);
    if (size < 0) throw std::runtime_error("FolderArchive: " + name + " has no size");
    return {FolderArchive::SafeRelativePath(name), type == AE_IFDIR, static_cast<std::uint64_t>(size)};
}

// Creates the folders of `relative` below `root` one by one, refusing to pass through a link or a file.
fs::path MakeFolders(const fs::path& root, const fs::path& relative) {
    fs::path at = root;
    for (const fs::path& part : relative) {
        at /= part;
        const fs::file_status status = fs::symlink_status(at);
        if (fs::is_symlink(status))
            throw std::runtime_error("FolderArchive: refusing to write through the link " + at.string());
        if (!fs::exists(status)) {
            fs::create_directory(at);
        } else if (!fs::is_directory(status)) {
            throw std::runtime_error("FolderArchive: " + at.string() + " is not a folder");
        }
    }
    return at;
}

void ExtractFile(archive* reader, const fs::path& target, std::size_t& budget) {
    if (fs::is_directory(fs::symlink_status(target)))
        throw std::runtime_error("FolderArchive: " + target.string() + " is a folder");
    // Renamed over the name at the end: an existing link there is replaced, never followed.
    AtomicFileWriter writer(target);
    std::vector<std::uint8_t> chunk(kChunk);
    for (;;) {
        const la_ssize_t n = archive_read_data(reader, chunk.data(), chunk.size());
        if (n < 0) Fail(reader, "corrupt archive");
        if (n == 0) break;
        const auto got = static_cast<std::size_t>(n);
        if (got > budget) throw std::length_error("FolderArchive: the archive unpacks to more than allowed");
        budget -= got;
        writer.Write(std::span(chunk).first(got));
    }
    writer.Commit();
}

}  // namespace

fs::path FolderArchive::SafeRelativePath(std::string_view name) {
    if (name.empty() || name.front() == '/')
        throw std::runtime_error("FolderArchive: refusing the entry name \"" + std::string(name) + "\"");
    fs::path relative;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        const std::string_view part = name.substr(start, end - start);
        if (part == "..")
            throw std::runtime_error("FolderArchive: refusing the entry name \"" + std::string(name) + "\"");
        if (!part.empty() && part != ".") relative /= std::string(part);
        start = end + 1;
    }
    if (relative.empty())
        throw std::runtime_error("FolderArchive: refusing the entry name \"" + std::string(name) + "\"");
    return relative;
}

void FolderArchive::Write(const std::vector<Entry>& entries, const fs::path& target) {
    AtomicFileWriter file(target);
    Sink sink{&file, nullptr};
    const std::unique_ptr<archive, WriterDeleter> writer(archive_write_new());
    if (!writer) throw std::runtime_error("FolderArchive: out of memory");
    if (archive_write_set_format_pax_restricted(writer.get()) != ARCHIVE_OK ||
        archive_write_add_filter_gzip(writer.get()) != ARCHIVE_OK ||
        archive_write_set_bytes_in_last_block(writer.get(), 1) != ARCHIVE_OK ||
        archive_write_open(writer.get(), &sink, nullptr, &Sink::Write, nullptr) != ARCHIVE_OK) {
        Fail(writer.get(), "cannot start " + target.string());
    }
    try {
        for (const Entry& entry : entries) WriteEntry(writer.get(), entry);
        if (archive_write_close(writer.get()) != ARCHIVE_OK)
            Fail(writer.get(), "cannot finish " + target.string());
    } catch (...) {
        if (sink.error) std::rethrow_exception(sink.error);
        throw;
    }
    if (sink.error) std::rethrow_exception(sink.error);
    file.Commit();
}

void FolderArchive::Extract(const fs::path& archivePath, const fs::path& folder, Limits limits) {
    std::vector<Checked> checked;
    {
        const Reader reader = OpenForReading(archivePath);
        std::uint64_t total = 0;
        while (archive_entry* entry = Next(reader.get())) {
            if (checked.size() == limits.maxEntries)
                throw std::length_error("FolderArchive: the archive has more entries than allowed");
            checked.push_back(Check(entry));
            total += checked.back().size;
            if (total > limits.maxBytes)
                throw std::length_error("FolderArchive: the archive unpacks to more than allowed");
            if (archive_read_data_skip(reader.get()) != ARCHIVE_OK) Fail(reader.get(), "corrupt archive");
        }
    }
    fs::create_directories(folder);
    const Reader reader = OpenForReading(archivePath);
    std::size_t budget = limits.maxBytes;
    for (const Checked& item : checked) {
        archive_entry* entry = Next(reader.get());
        if (entry == nullptr || SafeRelativePath(NameOf(entry)) != item.path)
            throw std::runtime_error("FolderArchive: the archive changed while it was read");
        if (item.folder) {
            MakeFolders(folder, item.path);
            continue;
        }
        const fs::path parent =
            item.path.has_parent_path() ? MakeFolders(folder, item.path.parent_path()) : folder;
        ExtractFile(reader.get(), parent / item.path.filename(), budget);
    }
}

}  // namespace bingo
