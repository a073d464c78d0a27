#pragma once

#include "platform/ui/ComponentTypes.h"

namespace bingo {

// The component kinds of the shell's templates: the toolkit's own and the shell's components.
class ShellComponentTypes {
public:
    static const engine::ui::ComponentTypes& Get();
    // Makes them the kinds of the templates that resource packages hold (the login screens'),
    // which the toolkit would otherwise parse with its own kinds only.
    static void UseForPackageTemplates();
};

}  // namespace bingo
