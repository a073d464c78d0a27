#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace engine::ui {

// The base of recycling scroll lists: a subclass makes a holder for an item (its objects) and fills
// a holder with its item's data; the list asks for holders as items come into view.
class ScrollAdapter : public Component {
public:
    // The objects that show one item.
    struct ViewsHolder {
        virtual ~ViewsHolder() = default;
        int itemIndex = -1;
        Weak<GameObject> root;
    };

    // Sets the number of items and builds and fills a holder for each (a subclass that makes no
    // holder for an item leaves it out).
    void ResetItems(int count);
    int ItemCount() const { return itemCount_; }
    const std::vector<std::unique_ptr<ViewsHolder>>& Holders() const { return holders_; }

protected:
    virtual std::unique_ptr<ViewsHolder> CreateViewsHolder(int itemIndex) = 0;
    virtual void UpdateViewsHolder(ViewsHolder& holder) = 0;

private:
    int itemCount_ = 0;
    std::vector<std::unique_ptr<ViewsHolder>> holders_;
};

}  // namespace engine::ui
