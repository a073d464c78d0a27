#pragma once

#include <string>

namespace bingo {

// Where a view's member lies in the view's hierarchy: a path of child names joined by "/", or a
// single object name, and optionally the name its parent must bear.
struct ComponentBinderAttribute {
    std::string mPath;
    std::string mParent;
};

}  // namespace bingo
