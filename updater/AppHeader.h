#pragma once

#include <string>

namespace bingo {

// Declared for app configurations; nothing in the shell reads it.
struct AppHeader {
    std::string Name = "HotfixDemo";
};

}  // namespace bingo
