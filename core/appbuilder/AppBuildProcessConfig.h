#pragma once

#include <vector>

#include "core/appbuilder/AppBuildFilterInfo.h"

namespace tessaro::appbuilder::runtime::configuration {

// The shape of a pipeline by type names: its filters in pipeline order, each with its actions. A
// program that builds a pipeline from it creates the named types through `bingo::TypeRegistry`.
struct AppBuildProcessConfig {
    std::vector<AppBuildFilterInfo> Filters;
};

}  // namespace tessaro::appbuilder::runtime::configuration
