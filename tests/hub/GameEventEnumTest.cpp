/*
 * Pins the numbers and names of GameEventEnum. The numbers are shared with the game module, so
 * inserting a member in the middle would shift later ids and make the two sides disagree.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "hub/GameEventEnum.h"

namespace bingo {
namespace {

TEST(GameEventEnumTest, IdsKeepTheGameModulesValuesAndNames) {
    const struct {
        GameEventEnum key;
        std::int32_t value;
        const char* name;
    } cases[] = {
        {GameEventEnum::None, 0, "None"},
        {GameEventEnum::GlobalMouseDown, 3, "GlobalMouseDown"},
        {GameEventEnum::TQLoginSuccess, 72, "TQLoginSuccess"},
        {GameEventEnum::TQLogoutSuccess, 73, "TQLogoutSuccess"},
        {GameEventEnum::FBUserGot, 74, "FBUserGot"},
        {GameEventEnum::TQSurveyFinish, 76, "TQSurveyFinish"},
        {GameEventEnum::GetCustomServiceNews, 112, "GetCustomServiceNews"},
        {GameEventEnum::HotfixDone, 164, "HotfixDone"},
        {GameEventEnum::DnsResolved, 285, "DnsResolved"},
        {GameEventEnum::OpenWindowBoard, 290, "OpenWindowBoard"},
        {GameEventEnum::Merge3DBuyOfferSuccess, 316, "Merge3DBuyOfferSuccess"},
        {GameEventEnum::MAX, 1000000, "MAX"},
    };
    // The name is passed as the failure message, since a bare number would not tell which row
    // broke.
    for (const auto& c : cases) {
        EXPECT_EQ(static_cast<std::int32_t>(c.key), c.value) << c.name;
        EXPECT_EQ(NameOf(c.key), c.name);
    }
    std::set<std::string_view> names;
    // Ids 0 to 316 are 317 values, so two ids sharing a name would leave the set smaller.
    for (std::int32_t value = 0; value <= 316; ++value)
        names.insert(NameOf(static_cast<GameEventEnum>(value)));
    EXPECT_EQ(names.size(), 317U) << "every id has a name of its own";
    // Values just outside the range give an empty text instead of failing. MAX lies far above it
    // and still has a name.
    EXPECT_EQ(NameOf(static_cast<GameEventEnum>(317)), "");
    EXPECT_EQ(NameOf(static_cast<GameEventEnum>(-1)), "");
}

}  // namespace
}  // namespace bingo
