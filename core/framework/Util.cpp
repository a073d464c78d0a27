/*
 * Builds an object's slash-joined name path by climbing its parent links.
 */
#include "core/framework/Util.h"

#include "platform/engine/GameObject.h"

namespace tessaro::framework {

std::string Util::GetTransformPath(const engine::GameObject* t, const engine::GameObject* root) {
    if (t == nullptr) return {};
    std::string path = t->Name();
    // With A over B over C and `root` A, C gives "B/C".
    for (const engine::GameObject* node = t; node->Parent() != nullptr && node->Parent() != root;) {
        node = node->Parent();
        path.insert(0, node->Name() + "/");
    }
    return path;
}

}  // namespace tessaro::framework
