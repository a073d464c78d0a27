/*
 * Checks the two links between the document service and the boards: its seam opens a board by
 * number, and its retry action stays registered for as long as the service object lives.
 */
#include <gtest/gtest.h>

#include "startup/VantorManager.h"
#include "tests/ui/BoardFixture.h"
#include "ui/board/WindowBoardManager.h"

namespace {

using bingo::BoardType;
using bingo::VantorManager;
using bingo::WindowBoardManager;

class VantorManagerBoardsTest : public bingo::testing::BoardFixture {};

TEST_F(VantorManagerBoardsTest, TheShellsSeamsOpenTheServiceBoardsThroughTheBoardManager) {
    const VantorManager::Seams seams = VantorManager::ShellSeams();
    EXPECT_EQ(seams.accountId(), "");  // no SDK module in the hub yet

    seams.openBoard(VantorManager::kVantorDownloadFailed);
    const auto& shown = WindowBoardManager::Instance().CurShowBoard();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->BoardTypeValue(), BoardType::VantorDownloadFailed);
    // The seam passes plain numbers, so the enum and the service's constants must keep equal
    // values.
    EXPECT_EQ(static_cast<int>(BoardType::VantorRespFail), VantorManager::kVantorRespFail);
}

TEST_F(VantorManagerBoardsTest, TheServiceRegistersItsDocumentRetryWhileItLives) {
    using bingo::BoardButtonEvent;
    {
        // The inner scope ends the manager's life, and its destructor must take the action back.
        const VantorManager manager(VantorManager::ShellSeams());
        EXPECT_TRUE(WindowBoardManager::HasButtonAction(BoardButtonEvent::RetryDownloadVantor));
    }
    EXPECT_FALSE(WindowBoardManager::HasButtonAction(BoardButtonEvent::RetryDownloadVantor));
}

}  // namespace
