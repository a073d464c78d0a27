/*
 * Rebuilds the holders from scratch on each reset, taking a negative count as zero.
 */
#include "platform/ui/ScrollAdapter.h"

namespace engine::ui {

void ScrollAdapter::ResetItems(int count) {
    itemCount_ = count < 0 ? 0 : count;
    holders_.clear();
    for (int index = 0; index < itemCount_; ++index) {
        std::unique_ptr<ViewsHolder> holder = CreateViewsHolder(index);
        // After a skipped item, positions in holders_ no longer match itemIndex.
        if (!holder) continue;
        holder->itemIndex = index;
        UpdateViewsHolder(*holder);
        holders_.push_back(std::move(holder));
    }
}

}  // namespace engine::ui
