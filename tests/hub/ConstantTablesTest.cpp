/*
 * Pins the stored preference keys and checks the small CommonExt helpers for text and for anchored
 * positions. The helpers run on plain strings and a stand-alone rectangle, so no engine is needed.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "hub/CommonExt.h"
#include "hub/PlayerPrefKey.h"

namespace bingo {
namespace {

// Stored keys must stay distinct: two members sharing one would overwrite each other's values.
TEST(PlayerPrefKeyTest, KeysAreDistinctAndKeepTheirStoredTexts) {
    // A set drops duplicates, so equal sizes below prove that no two keys share a text.
    const std::set<std::string_view> distinct(PlayerPrefKey::kAll.begin(), PlayerPrefKey::kAll.end());
    EXPECT_EQ(PlayerPrefKey::kAll.size(), 126U);
    EXPECT_EQ(distinct.size(), PlayerPrefKey::kAll.size());

    // Member name and stored text may differ, as in POPUP_POLICY_SHOWED and "PUPPLCS". Changing a
    // text would leave values already saved under the old one unread.
    EXPECT_EQ(PlayerPrefKey::TEST_SERVER_ID, "TEST_SERVER_ID");
    EXPECT_EQ(PlayerPrefKey::POPUP_POLICY_SHOWED, "PUPPLCS");
    EXPECT_EQ(PlayerPrefKey::INSTALL_SOURCE, "INSTALL_SOURCE");
    EXPECT_EQ(PlayerPrefKey::THEME_FIRST3STAR_PREIFX, "TF3SP");
    EXPECT_EQ(PlayerPrefKey::SCRTACH_CARD_REWARD_COUNT, "SRATCH_CRC");
    EXPECT_EQ(PlayerPrefKey::LR_SURVEY, "LR_SURVEY2");
    EXPECT_EQ(PlayerPrefKey::ACT118_PlayerOldPoint, "ACT118_PlayerOldPoint");
}

// Has just the getter and setter that the position helpers use.
struct FakeRect {
    engine::Vector2 position{1.0F, 2.0F};
    engine::Vector2 AnchoredPosition() const { return position; }
    void SetAnchoredPosition(engine::Vector2 value) { position = value; }
};

TEST(CommonExtTest, TextTests) {
    const std::string blanks = "   ";
    const std::string padded = " x ";
    EXPECT_TRUE(CommonExt::IsNullOrEmpty(nullptr));
    EXPECT_TRUE(CommonExt::IsNullOrEmpty(""));
    EXPECT_FALSE(CommonExt::IsNullOrEmpty(&blanks));
    // Blanks count as content here; only the Trim variant below strips them first.
    EXPECT_TRUE(CommonExt::IsNotNullAndEmpty(&blanks));
    EXPECT_FALSE(CommonExt::IsNotNullAndEmpty(nullptr));
    EXPECT_FALSE(CommonExt::IsTrimNotNullAndEmpty(nullptr));
    EXPECT_FALSE(CommonExt::IsTrimNotNullAndEmpty(&blanks));
    EXPECT_FALSE(CommonExt::IsTrimNotNullAndEmpty("\t\n "));
    EXPECT_TRUE(CommonExt::IsTrimNotNullAndEmpty(&padded));
}

TEST(CommonExtTest, AnchoredPositionSetsOneCoordinateAndChains) {
    FakeRect rect;
    // The inner call sets x and returns the rectangle itself, not a copy, so the outer call sets y
    // on the same object.
    FakeRect& same = CommonExt::AnchoredPositionY(CommonExt::AnchoredPositionX(rect, 5.0F), 6.0F);
    EXPECT_EQ(&same, &rect);
    EXPECT_EQ(rect.position, (engine::Vector2{5.0F, 6.0F}));
    CommonExt::AnchoredPositionX(rect, -1.0F);
    EXPECT_EQ(rect.position, (engine::Vector2{-1.0F, 6.0F}));
}

}  // namespace
}  // namespace bingo
