#pragma once

#include <cerrno>
#include <cstdint>
#include <span>
#include <utility>

#include <unistd.h>

namespace engine {

// An open file descriptor, closed when it goes.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }
    // Writes every byte, going on after interruptions; false (with errno set) when a write fails.
    bool WriteAll(std::span<const std::uint8_t> bytes) const {
        std::size_t written = 0;
        while (written < bytes.size()) {
            const ssize_t step = ::write(fd_, bytes.data() + written, bytes.size() - written);
            if (step < 0 && errno == EINTR) continue;
            if (step <= 0) return false;
            written += static_cast<std::size_t>(step);
        }
        return true;
    }
    // Closes now, reporting whether the close (which may flush) worked.
    bool Close() { return ::close(std::exchange(fd_, -1)) == 0; }

private:
    int fd_;
};

}  // namespace engine
