/*
 * Names the keys of ad reports as compile-time strings.
 */
#pragma once

#include <string_view>

namespace bingo {

// The keys of the ad reports.
struct TrackAdsEnum {
    static constexpr std::string_view From = "from";
    static constexpr std::string_view Delays = "delays";
    // Written without underscores, while the next key is in mixed case, so a key's spelling cannot
    // be derived from its constant.
    static constexpr std::string_view AdUnitID = "adunitid";
    static constexpr std::string_view Type = "AdType";
    static constexpr std::string_view RV = "RV";
    static constexpr std::string_view IV = "IV";
};

}  // namespace bingo
