#include "ui/board/BoardVendor.h"

namespace bingo {

// The SDK bridge answers these once it exists; until then they do nothing.
void BoardVendor::TrackUIClick(const std::string& /*channel*/, const std::optional<Extras>& /*extras*/) {}

std::string BoardVendor::GetQpid() { return {}; }

void BoardVendor::ShowHelpShiftConversation() {}

void BoardVendor::GotoAppStore() {}

}  // namespace bingo
