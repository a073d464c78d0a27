/*
 * Queues key and pointer input between frames and checks what the queries answer once a frame has
 * taken it in. Nothing queued is visible before the next Step, and the down and up answers are
 * true for that frame alone, while a held key stays held until its release has been taken in.
 */
#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

namespace {

using bingo::testing::EngineFixture;

class InputTest : public EngineFixture {
protected:
    engine::Input& Input() { return Engine().GetInput(); }
};

TEST_F(InputTest, AKeyGoesDownForExactlyOneFrame) {
    Input().PressKey(engine::KeyCode::Escape);
    EXPECT_FALSE(Input().GetKeyDown(engine::KeyCode::Escape));  // takes effect with the next frame
    Step();
    EXPECT_TRUE(Input().GetKeyDown(engine::KeyCode::Escape));
    EXPECT_TRUE(Input().GetKey(engine::KeyCode::Escape));
    Step();
    EXPECT_FALSE(Input().GetKeyDown(engine::KeyCode::Escape));
    EXPECT_TRUE(Input().GetKey(engine::KeyCode::Escape));
    Input().PressKey(engine::KeyCode::Escape);  // still held: no new press
    Step();
    EXPECT_FALSE(Input().GetKeyDown(engine::KeyCode::Escape));
    Input().ReleaseKey(engine::KeyCode::Escape);
    Step();
    EXPECT_TRUE(Input().GetKeyUp(engine::KeyCode::Escape));
    EXPECT_FALSE(Input().GetKey(engine::KeyCode::Escape));
}

TEST_F(InputTest, PointerEventsArriveWithTheNextFrame) {
    Input().PressPointer({10.0F, 20.0F});
    Input().ReleasePointer({12.0F, 22.0F});
    Step();
    // The press and the release fall in one frame, yet both are kept, so a quick tap is not lost.
    ASSERT_EQ(Input().PointerEvents().size(), 2U);
    EXPECT_TRUE(Input().GetPointerDown());
    EXPECT_TRUE(Input().GetPointerUp());
    EXPECT_EQ(Input().PointerPosition(), (engine::Vector2{12.0F, 22.0F}));
    EXPECT_FALSE(Input().PointerHeld());
    Step();
    EXPECT_TRUE(Input().PointerEvents().empty());
}

}  // namespace
