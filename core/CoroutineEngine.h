#pragma once

#include <string_view>

#include "core/MonoSingleton.h"

namespace bingo {

// A process-wide routine host with nothing of its own.
class CoroutineEngine final : public MonoSingleton<CoroutineEngine> {
public:
    static constexpr std::string_view kTypeName = "CoroutineEngine";
    static constexpr std::string_view kFullTypeName = "Tessaro.Core.CoroutineEngine";
};

}  // namespace bingo
