#pragma once

#include <cstddef>

namespace web {

// Rooms at least this large ask the kernel for huge pages: filling them then takes a few hundred
// page faults instead of one per 4 KiB.
inline constexpr std::size_t kHugePageRoom = 8u << 20;

// Advises the kernel to back the whole pages inside [data, data + size) with transparent huge
// pages. Only advice: where the system has none, nothing changes.
void AdviseHugePages(void* data, std::size_t size);

}  // namespace web
