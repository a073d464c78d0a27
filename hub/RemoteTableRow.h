#pragma once

#include <cstdint>
#include <vector>

#include "hub/RemoteTableProperty.h"

namespace bingo {

// One row of a remote table: its id and its typed values.
struct RemoteTableRow {
    std::int32_t id = 0;
    std::vector<RemoteTableProperty> props;
};

}  // namespace bingo
