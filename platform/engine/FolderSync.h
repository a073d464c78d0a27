#pragma once

#include <filesystem>

namespace engine {

// Flushes a folder's entries to disk, so that a file renamed into it survives a power loss.
// Best effort: a folder that cannot be opened or flushed is left as it is.
void FlushFolder(const std::filesystem::path& folder);

}  // namespace engine
