#pragma once

#include <string>

#include "sdk/TrackParams.h"

namespace bingo::analytics {

// The analytics event "ui_click" for a channel, with optional extra parameters: what the UI reports,
// without pulling in the whole SDK module.
void TrackUIClick(const std::string& channel, const TrackParams* extra = nullptr);

}  // namespace bingo::analytics
