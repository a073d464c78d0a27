#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pkg {

// The contents of a file, a bundle or an answer body.
using Bytes = std::vector<std::uint8_t>;

// The bytes read as text, without the blanks at either end.
std::string TrimmedText(const Bytes& bytes);

}  // namespace pkg
