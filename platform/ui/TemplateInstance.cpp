/*
 * Resolves a path within a copy to its object, throwing instead of returning null, so callers need
 * no check.
 */
#include "platform/ui/TemplateInstance.h"

namespace engine::ui {

GameObject& TemplateInstance::Find(std::string_view path) const {
    if (path.empty()) return *root_;
    GameObject* found = root_->FindChild(path);
    if (found == nullptr) throw TemplateError("template object '" + std::string(path) + "' does not exist");
    return *found;
}

}  // namespace engine::ui
