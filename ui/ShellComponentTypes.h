#pragma once

#include "platform/ui/ComponentTypes.h"

namespace bingo {

// The component kinds of the shell's templates: the toolkit's own and the shell's components.
class ShellComponentTypes {
public:
    static const engine::ui::ComponentTypes& Get();
};

}  // namespace bingo
