#pragma once

#include "platform/engine/Tracked.h"

namespace bingo {

// The platform's liveness token under the name the layers above use.
using Tracked = engine::Tracked;
using Liveness = engine::Liveness;

}  // namespace bingo
