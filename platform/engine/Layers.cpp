/*
 * Turns a layer name into its number by exact, case-sensitive comparison.
 */
#include "platform/engine/Layers.h"

namespace engine {

int Layers::NameToLayer(std::string_view name) {
    if (name == "Default") return kDefault;
    if (name == "UI") return kUI;
    return -1;
}

}  // namespace engine
