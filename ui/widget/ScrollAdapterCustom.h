#pragma once

#include <memory>

#include "platform/ui/ScrollAdapter.h"

namespace bingo {

// A recycling scroll adapter that makes nothing itself: the templates that use it set up their items.
class ScrollAdapterCustom final : public engine::ui::ScrollAdapter {
protected:
    std::unique_ptr<ViewsHolder> CreateViewsHolder(int /*itemIndex*/) override { return nullptr; }
    void UpdateViewsHolder(ViewsHolder& /*holder*/) override {}
};

}  // namespace bingo
