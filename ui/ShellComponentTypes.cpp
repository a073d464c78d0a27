#include "ui/ShellComponentTypes.h"

#include "ui/board/RichTextLink.h"

namespace bingo {

namespace {

engine::ui::ComponentTypes Make() {
    engine::ui::ComponentTypes types = engine::ui::ComponentTypes::Builtin();
    types.Register("RichTextLink", RichTextLink::TemplateKind());
    return types;
}

}  // namespace

const engine::ui::ComponentTypes& ShellComponentTypes::Get() {
    static const engine::ui::ComponentTypes types = Make();
    return types;
}

}  // namespace bingo
