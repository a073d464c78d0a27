#pragma once

#include <memory>
#include <string>

#include "platform/ui/Template.h"

namespace tessaro::framework::ui {

// Where the layered UI manager loads its window templates from: the older bundle manager, which
// sits above this library and is wired in by the framework set-up.
class ITemplateSource {
public:
    virtual ~ITemplateSource() = default;
    // The template at `path`, or null when there is none. Each load is given back by one `Release`.
    virtual std::shared_ptr<const engine::ui::Template> Load(const std::string& path) = 0;
    virtual void Release(const std::string& path) = 0;
};

}  // namespace tessaro::framework::ui
