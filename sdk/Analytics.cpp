/*
 * Passes the channel and the optional extra parameters straight to VendorMan.
 */
#include "sdk/Analytics.h"

#include "sdk/VendorMan.h"

namespace bingo::analytics {

void TrackUIClick(const std::string& channel, const TrackParams* extra) {
    VendorMan::TrackUIClick(channel, extra);
}

}  // namespace bingo::analytics
