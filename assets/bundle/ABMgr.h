#pragma once

#include <string_view>

#include "assets/bundle/ABMgrHandle.h"

namespace bingo {

// The bundle manager's component under its older name, for game modules that add it themselves. It
// is the manager in every way and ignores the quit notification.
class ABMgr : public ABMgrHandle {
public:
    static constexpr std::string_view kTypeName = "ABMgr";

protected:
    void OnQuit() override {}
};

}  // namespace bingo
