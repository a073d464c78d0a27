#pragma once

#include <csignal>
#include <cstdint>

#include <sys/resource.h>

namespace bingo::testing {

// While it lives, no file of this process may grow beyond `bytes`: a write past the limit fails with
// EFBIG (the signal that would otherwise end the process is ignored). Makes writes fail part-way.
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::uint64_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = SIG_DFL;
};

}  // namespace bingo::testing
