/*
 * Checks how NexwireUtil::ServerUnavailable turns a reply's metadata into a verdict and a board on
 * screen. Each test builds a flat list of texts in which a key is followed by its value, passes it
 * in, and reads back the return value and the board that WindowBoardManager currently shows. Two
 * tests run without a server configuration; the other two call SignIn first, so that the signed-in
 * account can be compared with the whitelist. The hub, the boards and NexwireUtil hold
 * process-wide state, so the fixture resets it around each test.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "hub/GameEntity.h"
#include "net/NexwireUtil.h"
#include "sdk/VendorMan.h"
#include "startup/VantorManager.h"
#include "tests/support/GameEntityTestAccess.h"
#include "tests/support/VantorDocument.h"
#include "tests/ui/BoardFixture.h"
#include "ui/board/WindowBoardManager.h"

namespace bingo {
namespace {

// A server-configuration document whose ban list (the whitelist) holds `whitelisted`.
std::string Document(const std::string& whitelisted) {
    return testing::VantorDocument("doc-1", {}, {{}}, {whitelisted}).dump();
}

class ServerUnavailableTest : public testing::BoardFixture {
protected:
    // Reset on both sides of a test, so that nothing leaks in from an earlier test or out to a
    // later one.
    ServerUnavailableTest() { NexwireUtil::ResetForTesting(); }
    ~ServerUnavailableTest() override { NexwireUtil::ResetForTesting(); }

    // The board on screen, if any.
    static std::optional<BoardType> Shown() {
        const auto& board = WindowBoardManager::Instance().CurShowBoard();
        if (!board) return std::nullopt;
        return board->BoardTypeValue();
    }
    static NexwireUtil::Metadata Meta(const std::vector<std::string>& texts) {
        NexwireUtil::Metadata meta;
        // Each text becomes an element of its own, so whether it is a key or a value depends on
        // its position alone.
        for (const std::string& text : texts) meta.Add()->assign(text);
        return meta;
    }
    // The hub with a server configuration read and an SDK module that signs in as `qpid`.
    void SignIn(const std::string& qpid, const std::string& whitelisted) {
        GameEntityTestAccess::SetDev(true);
        vendor_ = std::make_unique<VendorMan>();
        vendor_->SetCustomQpid(qpid);
        GameEntityTestAccess::SetVendor(vendor_.get());
        vantor_ = std::make_unique<VantorManager>(
            VantorManager::Seams{[qpid] { return qpid; }, [](std::int32_t) {}, {}});
        vantor_->OnQpidGot({});
        vantor_->OnDownloadResponded(true, Document(whitelisted));
        // A failed ASSERT leaves only this helper: the hub then gets no VantorManager, and the
        // test body still runs on.
        ASSERT_NE(vantor_->Info(), nullptr);
        GameEntityTestAccess::SetVantor(vantor_.get());
    }
    void TearDown() override {
        // The hub was handed raw pointers, so it is reset before the objects behind them are
        // destroyed.
        GameEntity::ResetForTesting();
        vantor_.reset();
        vendor_.reset();
        BoardFixture::TearDown();
    }

    // Own what SignIn lends to the hub; both stay null in a test that never signs in.
    std::unique_ptr<VendorMan> vendor_;
    std::unique_ptr<VantorManager> vantor_;
};

TEST_F(ServerUnavailableTest, TheMetadataDecidesWhichBoardOpensWithoutAServerConfiguration) {
    struct Case {
        const char* name;
        std::vector<std::string> meta;
        bool unavailable;
        std::optional<BoardType> board;
    };
    // A key counts only when the element after it is exactly "true". With both keys set,
    // forceupdate wins whichever comes first, so priority hangs on the key and not on its
    // position.
    const std::vector<Case> cases = {
        {"empty", {}, false, std::nullopt},
        {"maintenance", {"maintenance", "true"}, true, BoardType::SystemMaintenance},
        {"force update wins",
         {"maintenance", "true", "forceupdate", "true"},
         true,
         BoardType::ForceUpdateAndroid},
        {"order does not matter",
         {"forceupdate", "true", "maintenance", "true"},
         true,
         BoardType::ForceUpdateAndroid},
        {"capital True is not true", {"maintenance", "True"}, false, std::nullopt},
        {"a key without a value", {"forceupdate"}, false, std::nullopt},
        {"trailing key ignored", {"AppVersion", "1.4.0", "maintenance"}, false, std::nullopt},
        {"other keys", {"AppVersion", "true", "Channel", "kp-online"}, false, std::nullopt},
        {"false", {"maintenance", "false", "forceupdate", "0"}, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Closes the previous case's board; otherwise a case that expects none would still see it.
        WindowBoardManager::Instance().CloseBoardWindow(false);
        const NexwireUtil::Metadata meta = Meta(c.meta);
        EXPECT_EQ(NexwireUtil::ServerUnavailable(&meta), c.unavailable);
        EXPECT_EQ(Shown(), c.board);
    }
    // Null metadata counts as a server that is available.
    EXPECT_FALSE(NexwireUtil::ServerUnavailable(nullptr));
    EXPECT_TRUE(Logged("ServerUnavailable::state=2"));
    EXPECT_TRUE(Logged("ServerUnavailable::state=0"));
}

TEST_F(ServerUnavailableTest, OnIOSTheForceUpdateBoardIsTheIOSOne) {
    // Must precede the call: the same pair opens the Android board under the fixture's default
    // platform.
    Engine().GetApplication().platform = "IPhonePlayer";
    const NexwireUtil::Metadata meta = Meta({"forceupdate", "true"});
    EXPECT_TRUE(NexwireUtil::ServerUnavailable(&meta));
    EXPECT_EQ(Shown(), BoardType::ForceUpdateIOS);
}

TEST_F(ServerUnavailableTest, AWhitelistedAccountNeverGetsABoard) {
    // The account equals the ban list's one entry, which overrides even both keys together.
    SignIn("42", "42");
    const NexwireUtil::Metadata meta = Meta({"maintenance", "true", "forceupdate", "true"});
    EXPECT_FALSE(NexwireUtil::ServerUnavailable(&meta));
    EXPECT_EQ(Shown(), std::nullopt);
    EXPECT_FALSE(Logged("ServerUnavailable::state=2"));
}

TEST_F(ServerUnavailableTest, AnAccountNotOnTheWhitelistIsRefused) {
    SignIn("43", "42");
    const NexwireUtil::Metadata meta = Meta({"maintenance", "true"});
    EXPECT_TRUE(NexwireUtil::ServerUnavailable(&meta));
    EXPECT_EQ(Shown(), BoardType::SystemMaintenance);
}

}  // namespace
}  // namespace bingo
