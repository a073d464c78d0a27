/*
 * Turns a layer into its name through a table indexed by the layer's number, so the table must
 * keep the enum's order; 9, outside the table, gives "9".
 */
#include "ui/layered/EWindowLayer.h"

#include <array>
#include <string_view>

namespace tessaro::framework::ui {

std::string EWindowLayerName(EWindowLayer layer) {
    static constexpr std::array<std::string_view, kWindowLayerCount> kNames = {
        "Bottom", "Background", "Common", "Animation", "Pop", "Guide", "Const", "Top"};
    const auto index = static_cast<std::int32_t>(layer);
    if (index < 0 || index >= kWindowLayerCount) return std::to_string(index);
    return std::string(kNames[static_cast<std::size_t>(index)]);
}

}  // namespace tessaro::framework::ui
