#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hub/LocalizeAOTSO.h"
#include "platform/engine/Engine.h"
#include "platform/ui/VisibleTree.h"
#include "tests/support/EnglishTexts.h"
#include "tests/ui/BoardFixture.h"
#include "ui/board/WindowBoard.h"
#include "ui/board/WindowBoardManager.h"

namespace {

using bingo::BoardInfo;
using bingo::WindowBoardManager;

struct Language {
    const char* code;            // of the table, "data/lang_" + code
    const char* systemLanguage;  // the device language that chooses it
};

constexpr Language kLanguages[] = {{"en", "English"}, {"fr", "French"}, {"ge", "German"}, {"ja", "Japanese"}};

std::string Shipped(const std::string& relative) {
    std::ifstream in(std::filesystem::path(BINGO_DATA_DIR) / relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every board the shipped data defines, shown in the shipped board window with the shipped language
// tables, reads as text: no text key reaches the screen.
class BoardTextsTest : public bingo::testing::BoardFixture, public ::testing::WithParamInterface<Language> {
protected:
    BoardTextsTest() {
        for (const Language& language : kLanguages) {
            const std::string table = std::string("data/lang_") + language.code + ".json";
            WriteBuiltin(table, Shipped(table));
        }
        // A stored language choice lets the device language pick the table.
        Engine().GetPreferences().SetString(bingo::LocalizeAOTSO::LOCALIZE_PREFS_KEY, "EN");
        Engine().GetApplication().systemLanguage = GetParam().systemLanguage;
        bingo::LocalizeAOTSO::ResetForTesting();
    }

    // The board window's visible texts for a definition (and an error code); outside English, no text
    // may be an English one.
    std::string Shown(const std::shared_ptr<const BoardInfo>& board, std::int64_t errorCode = -1) {
        WindowBoardManager& boards = WindowBoardManager::Instance();
        boards.OpenBoardWindow(board, {}, {}, {}, errorCode);
        const auto window = boards.GetWindowBoard();
        std::string shown = window && window->Transform()
                                ? engine::ui::VisibleTree::Render(*window->Transform())
                                : std::string("(no board window)");
        if (window && window->Transform() && std::string(GetParam().code) != "en") {
            const std::vector<std::string> english = bingo::testing::EnglishTextsShown(*window->Transform());
            EXPECT_TRUE(english.empty())
                << "board " << board->boardTypeNum() << " shows the English \"" << english.front() << "\":\n"
                << shown;
        }
        boards.CloseBoardWindow(false);
        return shown;
    }
};

TEST_P(BoardTextsTest, EveryBoardReadsAsTextInTheLanguage) {
    const auto data = WindowBoardManager::Instance().GameDataBoardSo();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ((bingo::LocalizeAOTSO::GetCurLangSO(), bingo::LocalizeAOTSO::Lang()), GetParam().code);
    int boards = 0;
    for (const auto& group : data->ListBoardGroup()) {
        for (const auto& board : group.ListBoardInfo()) {
            const std::string shown = Shown(board);
            EXPECT_EQ(shown.find("tid_"), std::string::npos)
                << "board " << board->boardTypeNum() << " shows a text key:\n"
                << shown;
            EXPECT_NE(shown.find("text \""), std::string::npos) << "board " << board->boardTypeNum() << ":\n"
                                                                << shown;
            ++boards;
        }
    }
    EXPECT_GT(boards, 0);
    for (const auto& detail : data->ListLoginErrorDetails()) {
        const auto board = data->GetBoardInfo(bingo::BoardType::TqAccountError, detail.ErrorCode());
        ASSERT_NE(board, nullptr);
        const std::string shown = Shown(board, detail.ErrorCode());
        EXPECT_EQ(shown.find("tid_"), std::string::npos) << "error " << detail.ErrorCode() << ":\n" << shown;
    }
}

INSTANTIATE_TEST_SUITE_P(BuiltInLanguages, BoardTextsTest, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<Language>& info) {
                             return std::string(info.param.code);
                         });

}  // namespace
