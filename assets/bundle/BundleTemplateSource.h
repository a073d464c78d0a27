#pragma once

#include <memory>
#include <string>

#include "ui/layered/ITemplateSource.h"

namespace bingo {

// Window templates of the layered UI manager, loaded from the older bundle manager as object
// templates and released through it.
class BundleTemplateSource final : public tessaro::framework::ui::ITemplateSource {
public:
    // The bundle manager's guard error before its initialisation.
    std::shared_ptr<const engine::ui::Template> Load(const std::string& path) override;
    void Release(const std::string& path) override;
};

}  // namespace bingo
