/*
 * Syncs a directory through a short-lived read-only descriptor.
 */
#include "platform/engine/FolderSync.h"

#include <fcntl.h>
#include <unistd.h>

namespace engine {

void FlushFolder(const std::filesystem::path& folder) {
    // The parent path of a bare file name is empty, which open would reject.
    const std::filesystem::path path = folder.empty() ? std::filesystem::path(".") : folder;
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace engine
