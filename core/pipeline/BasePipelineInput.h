/*
 * Stores a pipeline input's named values in an ordered map.
 */
#pragma once

#include <any>
#include <map>
#include <string>
#include <string_view>

#include "core/pipeline/IPipelineInput.h"

namespace tessaro::core::pipeline {

// Named values in a map; the description is the subclass's.
class BasePipelineInput : public IPipelineInput {
public:
    void SetData(std::string key, std::any arg) override {
        _dataDic.insert_or_assign(std::move(key), std::move(arg));
    }
    const std::any* FindData(std::string_view key) const override {
        const auto found = _dataDic.find(key);
        // Points into the map, so a later SetData on this key changes the value the caller sees.
        return found == _dataDic.end() ? nullptr : &found->second;
    }

private:
    // `std::less<>` lets `find` take a string_view without building a string.
    std::map<std::string, std::any, std::less<>> _dataDic;
};

}  // namespace tessaro::core::pipeline
