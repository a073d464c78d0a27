/*
 * Steps the scripted player by hand, without running engine frames, and checks when it presses the
 * consent button and what it prints about it.
 */
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/ScriptedPlayer.h"
#include "platform/ui/Button.h"
#include "tests/support/EngineFixture.h"

namespace bingo {
namespace {

using ScriptedPlayerTest = testing::EngineFixture;

// The consent screen's accept button, made at its path.
engine::ui::Button& AcceptButton(engine::Engine& engine) {
    // Each object becomes the child of the one before, starting from a root with no parent, so the
    // button ends up at "UIRoot/window_policy(Clone)/root/btnAccept".
    engine::GameObject* at = nullptr;
    for (const char* name : {"UIRoot", "window_policy(Clone)", "root", "btnAccept"}) {
        at = &engine.CreateObject(name, at);
    }
    return at->AddComponent<engine::ui::Button>();
}

TEST_F(ScriptedPlayerTest, APressWaitsAFrameAfterTheButtonAppearedAndHappensOnce) {
    std::ostringstream out;
    app::ScriptedPlayer player(out);
    player.Act(Engine());  // nothing on screen yet

    int clicks = 0;
    AcceptButton(Engine()).onClick.AddListener([&clicks] { ++clicks; });
    // This call first sees the button, the next one presses it and the one after that must leave
    // it alone.
    player.Act(Engine());
    EXPECT_EQ(clicks, 0) << "pressed in the frame it appeared, before its label filled";
    player.Act(Engine());
    EXPECT_EQ(clicks, 1);
    player.Act(Engine());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(out.str(), std::string("> click ") + app::ScriptedPlayer::kAcceptButton +
                             " (not interactive: the terms are accepted for the player)\n");
}

}  // namespace
}  // namespace bingo
