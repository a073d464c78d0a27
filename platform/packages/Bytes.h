#pragma once

#include <cstdint>
#include <vector>

namespace pkg {

// The contents of a file, a bundle or an answer body.
using Bytes = std::vector<std::uint8_t>;

}  // namespace pkg
