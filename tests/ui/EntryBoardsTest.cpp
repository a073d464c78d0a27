/*
 * Runs the start-up sequence and checks which board an event opens, what the board's first button
 * sets going and how the sequence hands over to the game. The fixture creates the hub and starts
 * the entry routine, which registers its handlers; tests then send events on the static bus and
 * read the current board and the log. Hub, bus, entry and module state is static, so it is reset
 * after each test.
 */
#include <any>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "hub/GameEntity.h"
#include "hub/IntEventSystem.h"
#include "platform/ui/Button.h"
#include "sdk/TQError.h"
#include "sdk/VendorMan.h"
#include "startup/Entry.h"
#include "startup/GameModuleMain.h"
#include "startup/VantorManager.h"
#include "tests/support/GameEntityTestAccess.h"
#include "tests/support/VantorDocument.h"
#include "tests/ui/BoardFixture.h"
#include "ui/board/WindowBoard.h"
#include "ui/board/WindowBoardManager.h"
#include "updater/AppUpdaterContext.h"

namespace bingo {
namespace {

// One id plays three parts: session id, answer of the account seam and whitelist entry. The
// whitelisted case depends on their being equal.
constexpr const char* kAccount = "1234567";

class Host final : public engine::Component {};

// A game module whose entry can be made, or not.
std::string Shipped(const std::string& relative) {
    std::ifstream in(std::filesystem::path(BINGO_DATA_DIR) / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class OneEntryAssembly final : public IGameAssembly {
public:
    class Entry final : public IGameEntry {
    public:
        // Keeps a reference to the assembly's log, so the assembly must outlive the entries it
        // makes.
        explicit Entry(std::vector<std::string>& log) : log_(log) {}
        engine::Routine Start() override {
            log_.push_back("game.Start");
            co_return;
        }
        void Update() override {}
        void LateUpdate() override {}
        void FixedUpdate() override {}
        void OnApplicationPause(bool) override {}
        void OnApplicationFocus(bool) override {}
        void QuitGame() override {}

    private:
        std::vector<std::string>& log_;
    };

    std::string FullName() const override { return "Game"; }
    std::any CreateInstance(std::string_view) override {
        // The conversion to the interface pointer matters: std::any gives a value back only under
        // its exact stored type, so shared_ptr<Entry> would not match a request for
        // shared_ptr<IGameEntry>.
        return std::shared_ptr<IGameEntry>(std::make_shared<Entry>(log));
    }
    std::any Invoke(std::string_view, std::any*, std::string_view, std::vector<std::any>&) override {
        return {};
    }

    std::vector<std::string> log;
};

OneEntryAssembly* currentAssembly = nullptr;
IGameAssembly* CurrentAssembly() { return currentAssembly; }

// One version range, 1.0 to 9.0, carries both flags. Without whitelisting the account list is
// empty.
std::string Document(bool forceUpdate, bool maintenance, bool whitelisted) {
    return testing::VantorDocument(
               "doc",
               {{.min = "1.0",
                 .max = "9.0",
                 .confVersion = 1,
                 .forceUpdate = forceUpdate,
                 .maintenance = maintenance}},
               {{.name = "local"}},
               whitelisted ? std::vector<std::string>{kAccount} : std::vector<std::string>{})
        .dump();
}

// The start-up sequence's own boards and their retries, with the shipped board data and window. The
// package steps are left out (no package manager): what follows a step shows as its log line.
class EntryBoardsTest : public testing::BoardFixture {
protected:
    EntryBoardsTest() {
        GameEntityTestAccess::SetPlatform("Android");
        entity_ = std::make_unique<GameEntity>(host_);
        GameEntityTestAccess::RegisterStartupHandlers(*entity_);
        entry_ = dynamic_cast<Entry*>(GameEntity::Entry());
        host_.StartRoutine(entry_->Start());  // registers the chain's handlers
    }
    // The owned objects go first, while the static state they registered with is still there; then
    // that state is reset, and the base fixture is torn down last.
    void TearDown() override {
        entity_.reset();
        vantor_.reset();
        vendor_.reset();
        currentAssembly = nullptr;
        IntEventSystem::ResetForTesting();
        Entry::ResetForTesting();
        GameModuleMain::ResetForTesting();
        AppUpdaterContext::ResetForTesting();
        BoardFixture::TearDown();
    }

    void SignedIn(bool whitelisted = false, bool forceUpdate = false, bool maintenance = false) {
        vendor_ = std::make_unique<VendorMan>();
        vendor_->ActiveTQSession.emplace();
        vendor_->ActiveTQSession->Qpid = kAccount;
        GameEntityTestAccess::SetVendor(vendor_.get());
        // Just the account seam is filled, so the id and the document are handed over by the calls
        // below, id first.
        vantor_ = std::make_unique<VantorManager>(
            VantorManager::Seams{[] { return std::string(kAccount); }, {}, {}});
        GameEntityTestAccess::SetVantor(vantor_.get());
        vantor_->OnQpidGot({});
        vantor_->OnDownloadResponded(true, Document(forceUpdate, maintenance, whitelisted));
        // Shows that the document was accepted. An ASSERT in a helper leaves the helper, not the
        // calling test.
        ASSERT_NE(vantor_->Info(), nullptr);
    }

    static std::optional<BoardType> Shown() {
        const auto& board = WindowBoardManager::Instance().CurShowBoard();
        return board ? std::optional<BoardType>(board->BoardTypeValue()) : std::nullopt;
    }
    static void PressButton1() {
        const auto board = WindowBoardManager::Instance().CurShowBoard();
        ASSERT_TRUE(board);
        WindowBoardManager::Instance().GetWindowBoard()->TriggerButtonEvent(board->BoardTypeValue(),
                                                                            board->Button1());
    }

    Host& host_ = Engine().CreateObject("Launcher").AddComponent<Host>();
    std::unique_ptr<GameEntity> entity_;
    // Borrowed from the hub, not owned; it must not be used after the hand-over, which frees the
    // sequence.
    Entry* entry_ = nullptr;
    // Declared after entity_, so the destructor alone would destroy it first; TearDown therefore
    // releases entity_ by hand beforehand.
    OneEntryAssembly assembly_;
    std::unique_ptr<VendorMan> vendor_;
    std::unique_ptr<VantorManager> vantor_;
};

// Code 101 goes first: a board opened by 7 would hide whether 101 had opened one.
TEST_F(EntryBoardsTest, AnSdkStartErrorOpensItsBoardWhoseRetryStartsTheSdkAgain) {
    IntEventSystem::Send(Event::TQSdkInitError, tessaro::TQError(101));
    EXPECT_FALSE(Shown());  // the SDK follows 101 with a success of its own
    IntEventSystem::Send(Event::TQSdkInitError, tessaro::TQError(7));
    EXPECT_EQ(Shown(), BoardType::InitSdkFail);
    EXPECT_FALSE(Logged("Entry::InitializeSDK"));
    PressButton1();
    EXPECT_TRUE(Logged("Entry::InitializeSDK"));
}

TEST_F(EntryBoardsTest, TheServerStateStopsTheStartUpUnlessTheAccountIsWhitelisted) {
    struct Case {
        bool whitelisted, forceUpdate, maintenance;
        std::optional<BoardType> board;
    };
    // A forced update comes before maintenance when both are set (third row), and a whitelisted
    // account passes both (fourth row).
    const Case cases[] = {
        {false, true, false, BoardType::ForceUpdateAndroid},
        {false, false, true, BoardType::SystemMaintenance},
        {false, true, true, BoardType::ForceUpdateAndroid},
        {true, true, true, std::nullopt},
        {false, false, false, std::nullopt},
    };
    for (const Case& test : cases) {
        SignedIn(test.whitelisted, test.forceUpdate, test.maintenance);
        // The log keeps growing from row to row, so the check uses the difference: 0 when a board
        // stops the start-up, 1 when it goes on.
        const int checks = CountLog("Entry::CheckManifestState: there is no package manager");
        IntEventSystem::Send(Event::VantorMatched);
        EXPECT_EQ(Shown(), test.board) << test.whitelisted << test.forceUpdate << test.maintenance;
        // Only a passing state goes on to the package check.
        EXPECT_EQ(CountLog("Entry::CheckManifestState: there is no package manager") - checks,
                  test.board ? 0 : 1);
        // Otherwise this row's board would still be on show in the next one, which may expect
        // none.
        WindowBoardManager::Instance().CloseBoardWindow(false);
    }
}

TEST_F(EntryBoardsTest, AFailedFileOfTheFirstDownloadOpensItsBoardWhoseRetryChecksTheTagsAgain) {
    IntEventSystem::Send(Event::DownloadError);
    EXPECT_EQ(Shown(), BoardType::FirstUpdateDownloadFail);
    PressButton1();
    // With no package manager the retry gets no further than this log line, which is enough to
    // show that the check ran once.
    EXPECT_EQ(CountLog("Entry::CheckFirstUpdateState: there is no download job or no package manager"), 1);
}

TEST_F(EntryBoardsTest, AGameModuleThatCannotLoadOpensABoardInsteadOfStalling) {
    // No package manager holds the module here: the loader reports it, and no entry can be made.
    for (const std::string& name : GameModuleMain::AOTMetaAssemblyNames()) {
        const std::string file = std::string(GameModuleMain::kMetadataFolder) + name + ".json";
        WriteBuiltin(file, Shipped(file));
    }
    IntEventSystem::Send(Event::DownloadOver);
    EXPECT_EQ(Shown(), BoardType::FirstUpdateDownloadFail);
    EXPECT_EQ(CountLog("Entry::InitializeCodePatch the game code cannot be loaded: "), 1);
    EXPECT_EQ(CountLog("Entry::FakeProgress"), 0);
    // Nothing is loading now: the board's retry checks the tags again.
    PressButton1();
    EXPECT_EQ(CountLog("Entry::CheckFirstUpdateState: there is no download job or no package manager"), 1);
}

TEST_F(EntryBoardsTest, TheHandOverStartsTheGameEntryAndReleasesTheStartUp) {
    SignedIn();
    currentAssembly = &assembly_;
    GameEntity::SetGameAssemblySource(&CurrentAssembly);
    entity_->NewGameEntry();
    IntEventSystem::Send(Event::CodePatchAvailable);
    EXPECT_EQ(CountLog("GameEntity::OnCodePatchAvailable"), 1);
    // No engine frame is stepped in between: the entry's routine runs its first part as soon as it
    // is started.
    EXPECT_EQ(assembly_.log, std::vector<std::string>{"game.Start"});
    EXPECT_EQ(GameEntity::Entry(), nullptr);
    EXPECT_EQ(Entry::Download(), nullptr);
    EXPECT_FALSE(IntEventSystem::HasHandlers(Event::VantorMatched));
    entity_->Update();  // the next frame frees the released sequence
    // The start-up's retries went with it: a press says so.
    EXPECT_FALSE(WindowBoardManager::HasButtonAction(BoardButtonEvent::RetryInitSdk));
    EXPECT_FALSE(WindowBoardManager::HasButtonAction(BoardButtonEvent::RetryDownloadFirstUpdate));
    // The board itself can still be opened; its button then finds no action and logs that instead
    // of calling into the freed sequence.
    WindowBoardManager::Instance().OpenBoardWindow(BoardType::FirstUpdateDownloadFail);
    PressButton1();
    EXPECT_EQ(CountLog("WindowBoardManager: no action is registered for RetryDownloadFirstUpdate"), 1);
}

}  // namespace
}  // namespace bingo
