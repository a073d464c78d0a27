#pragma once

#include <memory>
#include <string_view>

#include "platform/packages/Bytes.h"
#include "platform/ui/Template.h"

namespace engine::ui {

// A UI template as an asset of a resource package: the JSON file of a template, checked when the
// package loads it, so that a handle never holds a template that cannot be instantiated. Its
// components are of the kinds `PackageTemplateKinds` holds when it is loaded.
class TemplateAsset {
public:
    static constexpr std::string_view kAssetTypeName = "GameObject";
    // Throws `TemplateError` for bytes that are not a valid template.
    static std::shared_ptr<TemplateAsset> FromAssetBytes(pkg::Bytes bytes);

    explicit TemplateAsset(std::shared_ptr<const Template> object) : template_(std::move(object)) {}
    const Template& GetTemplate() const { return *template_; }

private:
    std::shared_ptr<const Template> template_;
};

}  // namespace engine::ui
