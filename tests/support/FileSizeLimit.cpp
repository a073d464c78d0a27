/*
 * Lowers the process's soft file-size limit for a scope, then restores the saved limit and signal
 * handler.
 */
#include "tests/support/FileSizeLimit.h"

#include <stdexcept>

namespace bingo::testing {

FileSizeLimit::FileSizeLimit(std::uint64_t bytes) {
    if (getrlimit(RLIMIT_FSIZE, &previous_) != 0) throw std::runtime_error("FileSizeLimit: getrlimit failed");
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = previous_;
    limited.rlim_cur = static_cast<rlim_t>(bytes);
    if (setrlimit(RLIMIT_FSIZE, &limited) != 0) {
        std::signal(SIGXFSZ, previousHandler_);
        throw std::runtime_error("FileSizeLimit: setrlimit failed");
    }
}

FileSizeLimit::~FileSizeLimit() {
    // The limit goes back before the handler, so the signal stays ignored for as long as the
    // lowered limit holds.
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
}

}  // namespace bingo::testing
