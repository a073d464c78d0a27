#pragma once

#include <string_view>

namespace engine {

// The text without the blanks (spaces, tabs, carriage returns and line feeds) at either end: how
// one-line texts read from files, answers and header lines are taken.
std::string_view TrimBlanks(std::string_view text);

}  // namespace engine
