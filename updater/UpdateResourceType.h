#pragma once

#include <cstdint>

namespace bingo {

// The updater's two resource groups.
enum class UpdateResourceType : std::int32_t {
    UnKnow = 0,
    TableData = 1,
    NormalResource = 2,
};

}  // namespace bingo
