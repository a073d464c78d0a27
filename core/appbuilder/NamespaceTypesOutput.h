#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tessaro::appbuilder::runtime::buildpipelineconfgenerator {

// The type names that a types node offers to the nodes connected to it.
struct NamespaceTypesOutput {
    std::vector<std::string> typeNames;

    // None for an index outside the names.
    std::optional<std::string> TypeNameAt(std::int32_t index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= typeNames.size()) return std::nullopt;
        return typeNames[static_cast<std::size_t>(index)];
    }
};

}  // namespace tessaro::appbuilder::runtime::buildpipelineconfgenerator
