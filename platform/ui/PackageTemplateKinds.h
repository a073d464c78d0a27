#pragma once

#include "platform/ui/ComponentTypes.h"

namespace engine::ui {

// The component kinds that templates read from resource packages (`TemplateAsset`) may name: the
// toolkit's own until a layer above installs its set, since the toolkit cannot know that layer's
// components. Main thread only, like package loads.
class PackageTemplateKinds {
public:
    // Keeps a copy; templates loaded from then on are parsed with it.
    static void Install(ComponentTypes types);
    static const ComponentTypes& Get();
    // Back to the toolkit's own kinds.
    static void ResetForTesting();
};

}  // namespace engine::ui
