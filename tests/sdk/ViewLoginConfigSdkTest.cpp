/*
 * Clicks the account buttons of the developer panel and checks which calls arrive at the simulated
 * SDK and what becomes of the session. Each case starts logged in, with the panel built from the
 * shipped prefab data.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Template.h"
#include "tests/sdk/VendorFixture.h"
#include "tests/support/DataFile.h"
#include "ui/ShellComponentTypes.h"
#include "ui/devpanel/ViewLoginConfig.h"

namespace bingo {
namespace {

using Sdk = android::SimulatedVessaSdk;
using Strings = std::vector<std::string>;

// The developer panel's account buttons reach the SDK module and, through it, the simulated SDK.
class ViewLoginConfigSdkTest : public testing::VendorFixture {
protected:
    // The buttons need a live session, so the login comes first and is asserted. The records are
    // cleared last, which leaves only the calls caused by a click.
    void SetUp() override {
        vendor_->InitTQSdk();
        Settle();
        vendor_->TryLogin(tessaro::TQAccountType::QPAccountTypeExpress, false);
        Settle();
        ASSERT_TRUE(vendor_->ActiveTQSession.has_value());
        const auto made = engine::ui::Template::FromText(
            testing::ReadDataFile("packages/ResPkg/assets/novice/login/prefab/view_login_config.json"),
            "view_login_config", ShellComponentTypes::Get());
        panel_ = ViewBase::Create<ViewLoginConfig>(made->Instantiate(nullptr));
        ClearRecords();
    }
    // The panel is released while the engine that holds its objects still exists; the base class
    // takes the fixture down afterwards.
    void TearDown() override {
        panel_.reset();
        VendorFixture::TearDown();
    }
    Strings AccountCalls() const { return CallsTo(Sdk::kAccountClass); }

    std::shared_ptr<ViewLoginConfig> panel_;
};

TEST_F(ViewLoginConfigSdkTest, GetBindAsksTheSdkForTheBoundAccounts) {
    panel_->btnGetBind.Get()->Click();
    Settle();
    EXPECT_EQ(AccountCalls(), Strings{"getBindSocialInfo()"});
    EXPECT_TRUE(vendor_->ActiveTQSession.has_value()) << "asking changes no session";
}

TEST_F(ViewLoginConfigSdkTest, LogoutEndsTheSessionThroughTheSdkModule) {
    // Set before the click, because the logout is followed by a new login when the game is in the
    // login scene.
    bridge_->inLoginScene = false;
    panel_->btnLogout.Get()->Click();
    Settle();
    EXPECT_EQ(AccountCalls(), Strings{"logout()"}) << "outside the login scene, no login follows";
    EXPECT_FALSE(vendor_->ActiveTQSession.has_value());
}

}  // namespace
}  // namespace bingo
