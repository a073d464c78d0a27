#pragma once

#include <string>

#include "core/appbuilder/AppBuildActionInfo.h"

namespace tessaro::appbuilder::runtime::configuration {

struct AppBuildFilterInfo {
    std::string TypeFullName;  // the full type name of the filter class
    AppBuildActionInfo Action;
};

}  // namespace tessaro::appbuilder::runtime::configuration
