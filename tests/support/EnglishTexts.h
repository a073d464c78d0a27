#pragma once

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"

namespace bingo::testing {

// The English texts that a screen in another language shows below `root`: every label of an active
// object whose text is one of the shipped English table's, brand names aside (they read the same in
// every language).
std::vector<std::string> EnglishTextsShown(const engine::GameObject& root);

}  // namespace bingo::testing
