#pragma once

#include <string>

namespace bingo {

// The signed-in account's id as the hub's SDK module knows it; empty while there is no SDK module.
std::string CurrentQpid();

}  // namespace bingo
