#pragma once

#include <memory>
#include <string_view>

#include "platform/hotupdate/Module.h"
#include "platform/hotupdate/ModuleImage.h"

namespace hotupdate {

// Loads modules from the images that the package system delivers. The bytes go to an anonymous
// in-memory file that the dynamic linker opens, so nothing is written where a download could have
// chosen the path. Loading the same bytes again answers the module already loaded. Main thread only.
class ModuleLoader {
public:
    // Throws `ModuleLoadError` for bytes that are no shared library of this machine (or one cut short),
    // a library the linker refuses, one without the entry point, one built for another contract
    // version, or a malformed table.
    static std::shared_ptr<const Module> Load(const ModuleImage& image);
    // The module of that name loaded last, or null.
    static std::shared_ptr<const Module> FindLoaded(std::string_view name);
};

}  // namespace hotupdate
