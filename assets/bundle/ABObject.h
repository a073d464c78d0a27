#pragma once

namespace bingo {

// A type name the game module refers to; it carries nothing.
class ABObject {};

}  // namespace bingo
