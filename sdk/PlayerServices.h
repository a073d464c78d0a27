#pragma once

namespace bingo::playerservices {

// The help desk and the store page as the UI opens them, without pulling in the whole SDK module.
void ShowHelpShiftConversation();
void ShowHelpShiftFAQs();
// Through the hub's SDK module; logged and skipped while there is none.
void GotoAppStore();

}  // namespace bingo::playerservices
