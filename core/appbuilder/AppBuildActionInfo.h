#pragma once

#include <string>
#include <vector>

namespace tessaro::appbuilder::runtime::configuration {

// A filter's action by type name: one action, or (with `IsActionQueue`) a sequence of the children.
struct AppBuildActionInfo {
    bool IsActionQueue = false;
    std::string TypeFullName;  // empty for a pure sequence
    std::vector<AppBuildActionInfo> Childs;
};

}  // namespace tessaro::appbuilder::runtime::configuration
