#include "platform/engine/WholeFile.h"

#include <array>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/engine/FileDescriptor.h"

namespace engine {

namespace {

// The piece read beyond the size a file reported (it grew, or reports none, as some special files do).
constexpr std::size_t kReadStep = 16 * 1024;

// Bytes read, going on after interruptions; none on a read error.
std::optional<std::size_t> ReadSome(int fd, void* into, std::size_t room) {
    for (;;) {
        const ssize_t step = ::read(fd, into, room);
        if (step >= 0) return static_cast<std::size_t>(step);
        if (errno != EINTR) return std::nullopt;
    }
}

template <class Container>
std::optional<Container> ReadInto(const std::filesystem::path& file) {
    const FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) return std::nullopt;
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0 || S_ISDIR(info.st_mode)) return std::nullopt;
    Container contents(info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0, {});
    std::size_t have = 0;
    while (have < contents.size()) {
        const std::optional<std::size_t> step =
            ReadSome(fd.Get(), contents.data() + have, contents.size() - have);
        if (!step) return std::nullopt;
        if (*step == 0) break;  // the file shrank meanwhile
        have += *step;
    }
    contents.resize(have);
    std::array<typename Container::value_type, kReadStep> more;  // filled by each read before it is used
    for (;;) {
        const std::optional<std::size_t> step = ReadSome(fd.Get(), more.data(), more.size());
        if (!step) return std::nullopt;
        if (*step == 0) return contents;
        contents.insert(contents.end(), more.begin(), more.begin() + static_cast<std::ptrdiff_t>(*step));
    }
}

}  // namespace

std::optional<std::vector<std::uint8_t>> WholeFile::ReadBytes(const std::filesystem::path& file) {
    return ReadInto<std::vector<std::uint8_t>>(file);
}

std::optional<std::string> WholeFile::ReadText(const std::filesystem::path& file) {
    return ReadInto<std::string>(file);
}

}  // namespace engine
