/*
 * Exercises the manager that decides which message board is on screen: a request is shown,
 * dropped, queued behind a blocking board, or replaces the current board in a new window. The
 * manager is a singleton, and the fixture gives it a small board table whose priorities, tags and
 * buttons the cases rely on. Tests send requests, click buttons or close the board, then read the
 * shown type, the waiting list, the tags and the log lines. Later cases cover button actions and
 * reachability checks bound to an owner's lifetime, replacing a board inside its window, and
 * failures to load.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "tests/ui/BoardFixture.h"
#include "ui/board/WindowBoard.h"
#include "ui/board/WindowBoardManager.h"
#include "ui/view/WindowManager.h"

namespace bingo {

// Delivers reachability results as the hub's checker would.
class WindowBoardManagerTestAccess {
public:
    // Hands a result straight to the manager, so a test chooses both the moment and the value
    // without registering a checker.
    static void PingResult(WindowBoardManager& manager, BoardType type, bool reachable,
                           const WindowBoardManager::Action& succeed,
                           const WindowBoardManager::Action& failed) {
        manager.OnPingResult(type, reachable, succeed, failed);
    }
};

}  // namespace bingo

namespace {

using bingo::BoardEventTag;
using bingo::BoardInfo;
using bingo::BoardType;
using bingo::WindowBoardManager;
using bingo::testing::BoardFixture;

class WindowBoardManagerTest : public BoardFixture {
protected:
    WindowBoardManagerTest() {
        // The numbers tie in with the enum names used below: 38 is Common, 1 SystemMaintenance, 61
        // InitSdkFail, 63 FirstUpdateDownloadFail and 60 InitAssetsPackageFail. Tag 0 is TcpRetry
        // and tag 1 is HttpRetry. SystemMaintenance is the one entry with a listFlag, and it is
        // the board that blocks later requests. Many cases depend on the priorities, 9 for
        // InitSdkFail against 5 and 1 for others, so changing one here changes which board wins
        // there.
        Boards().SetGameDataBoardSo(Data(R"({"listBoardGroup": [{"groupId": 300, "listBoardInfo": [
            {"boardType": 38, "title": "common", "priority": 5, "listTag": [0],
             "button1": {"isHas": true, "buttonText": "ok", "buttonEvent": 12, "openBoardType": 60, "isCloseBoard": false}},
            {"boardType": 1, "title": "maintenance", "priority": 5, "listFlag": [0],
             "button1": {"isHas": true, "buttonText": "ok", "buttonEvent": 12, "openBoardType": 60, "isCloseBoard": true}},
            {"boardType": 61, "title": "sdk", "priority": 9, "listTag": [1]},
            {"boardType": 63, "title": "download", "priority": 5, "listTag": [1]},
            {"boardType": 60, "title": "packages", "priority": 1},
            {"boardType": 56, "title": "ping fail", "priority": 3},
            {"boardType": 55, "title": "ping success", "priority": 3},
            {"boardType": 16, "title": "shop", "priority": 3,
             "button1": {"isHas": true, "buttonText": "rejoin", "buttonEvent": 16, "isCloseBoard": false},
             "button2": {"isHas": true, "buttonText": "claim", "buttonEvent": 13, "isCloseBoard": false}},
            {"boardType": 64, "title": "second", "priority": 3,
             "button1": {"isHas": true, "buttonText": "retry", "buttonEvent": 25, "isCloseBoard": false}},
            {"boardType": 14, "title": "document", "priority": 3,
             "button1": {"isHas": true, "buttonText": "retry", "buttonEvent": 22, "isCloseBoard": true}}]}]})"));
    }
    static WindowBoardManager& Boards() { return WindowBoardManager::Instance(); }
    static BoardType Showing() {
        const auto& board = Boards().CurShowBoard();
        // With nothing on screen the result is -1, which matches none of the types the tests
        // compare with, so a failed expectation can't pass by accident.
        return board ? board->BoardTypeValue() : static_cast<BoardType>(-1);
    }
    // Keeps the order of the waiting list and its duplicates, since some cases expect the same
    // type twice.
    static std::vector<BoardType> Waiting() {
        std::vector<BoardType> types;
        for (const auto& board : Boards().WaitingBoards()) types.push_back(board.boardInfo->BoardTypeValue());
        return types;
    }
    // Looks the button up in the window that is current at the time of the call. A board must be
    // on screen: the window, the child and the component are dereferenced unchecked.
    static engine::ui::Button& Button1() {
        return *Boards()
                    .GetWindowBoard()
                    ->Transform()
                    ->FindChild("root/nodeBtn/btn1")
                    ->GetComponent<engine::ui::Button>();
    }
};

TEST_F(WindowBoardManagerTest, WithNothingOnScreenARequestShowsAndRaisesItsTags) {
    Boards().OpenBoardWindow(BoardType::Common);
    EXPECT_TRUE(Boards().IsShowBoard());
    EXPECT_EQ(Showing(), BoardType::Common);
    ASSERT_TRUE(Boards().GetWindowBoard());
    EXPECT_EQ(Boards().GetWindowBoard()->ShownBoard(), Boards().CurShowBoard());
    // A request made without an error code leaves the window at -1.
    EXPECT_EQ(Boards().GetWindowBoard()->ErrorCode(), -1);
    EXPECT_TRUE(Boards().HasTag(BoardEventTag::TcpRetry));
    // The window's canvas sees through the UI camera.
    const auto* canvas = Boards().GetWindowBoard()->Transform()->GetComponent<engine::ui::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->WorldCamera(), Engine().FindObject("UICamera")->GetComponent<engine::ui::Camera>());
}

// Two kinds of request vanish without a log line: a type that the table lacks, and a null board. A
// board built in code needs no table, so it still shows after the data is taken away, under the
// type Custom.
TEST_F(WindowBoardManagerTest, RequestsWithoutADefinitionAreDroppedSilently) {
    const std::size_t logged = LogLines().size();
    Boards().OpenBoardWindow(BoardType::BingoOffLine);
    Boards().OpenBoardWindow(std::shared_ptr<const BoardInfo>{});
    EXPECT_FALSE(Boards().IsShowBoard());
    EXPECT_EQ(LogLines().size(), logged);
    Boards().SetGameDataBoardSo(nullptr);  // no board data: requests by type do nothing
    Boards().OpenBoardWindow(BoardType::Common);
    Boards().OpenBoardWindow(BoardType::Common, 5);
    EXPECT_FALSE(Boards().IsShowBoard());
    Boards().OpenBoardWindow(std::make_shared<const BoardInfo>("made", "in code"));
    EXPECT_EQ(Showing(), BoardType::Custom);
}

// Both boards have priority 5, so this is the tie: a newcomer must be strictly stronger to win.
// Common doesn't block, so the loser isn't queued either, yet its HttpRetry tag is raised although
// it never reached the screen.
TEST_F(WindowBoardManagerTest, AWeakerOrEqualRequestIsDroppedButRaisesItsTags) {
    Boards().OpenBoardWindow(BoardType::Common);
    Boards().OpenBoardWindow(BoardType::FirstUpdateDownloadFail);
    EXPECT_EQ(Showing(), BoardType::Common);
    EXPECT_TRUE(Waiting().empty());
    EXPECT_TRUE(Boards().HasTag(BoardEventTag::HttpRetry));
    EXPECT_TRUE(
        Logged("show baord fail:当前弹窗Common优先级(5)大于弹出弹窗FirstUpdateDownloadFail的优先级5"));
}

// Priority 9 beats 5, and Common doesn't block, so it is closed on the spot and not put in the
// waiting list.
TEST_F(WindowBoardManagerTest, AStrongerRequestReplacesANonBlockingBoardInAFreshWindow) {
    Boards().OpenBoardWindow(BoardType::Common);
    // Holding the window pointer lets the test ask IsClosed after the manager has moved on. The
    // weak handle watches the scene object instead, which is gone only after the next Step.
    const auto first = Boards().GetWindowBoard();
    engine::Weak<engine::GameObject> firstRoot(first->Transform());
    Boards().OpenBoardWindow(BoardType::InitSdkFail);
    EXPECT_EQ(Showing(), BoardType::InitSdkFail);
    EXPECT_NE(Boards().GetWindowBoard(), first);
    EXPECT_TRUE(first->IsClosed());
    EXPECT_TRUE(Waiting().empty());
    EXPECT_TRUE(Logged("close board : Common"));
    Step();
    EXPECT_FALSE(firstRoot.IsAlive());
    Boards().CloseBoardWindow();
    EXPECT_FALSE(Boards().IsShowBoard());  // the replaced board is gone for good
}

TEST_F(WindowBoardManagerTest, ClosingAllWindowsLeavesNoBoardOnScreen) {
    Boards().OpenBoardWindow(BoardType::Common);
    // The windows are closed behind the manager's back, so it has to forget its current board as
    // well. Otherwise it would still report a board and refuse the same type from then on.
    bingo::WindowManager::Instance().CloseAllWindow();
    EXPECT_FALSE(Boards().IsShowBoard());
    EXPECT_FALSE(Boards().GetWindowBoard());
    Boards().OpenBoardWindow(BoardType::Common);  // was dropped as "the type on screen"
    EXPECT_EQ(Showing(), BoardType::Common);
    ASSERT_TRUE(Boards().GetWindowBoard());
    EXPECT_FALSE(Boards().GetWindowBoard()->IsClosed());
}

TEST_F(WindowBoardManagerTest, TheTypeOnScreenIsDroppedWhateverItsPriority) {
    Boards().OpenBoardWindow(BoardType::FirstUpdateDownloadFail);
    // The first opening raised HttpRetry. Clearing it here means that the empty list below proves
    // a same-type request is turned away before its tags are raised.
    Boards().ClearTag();
    // A copy rather than the stored entry, which shows that boards are compared by type and not by
    // address.
    Boards().OpenBoardWindow(std::make_shared<const BoardInfo>(
        BoardInfo(*Boards().GameDataBoardSo()->GetBoardInfo(BoardType::FirstUpdateDownloadFail))));
    EXPECT_TRUE(Logged("show baord fail:弹窗类型相同，boardType : FirstUpdateDownloadFail"));
    EXPECT_TRUE(Boards().Tags().empty());
    // Two boards built in code share the type Custom.
    Boards().CloseBoardWindow();
    Boards().OpenBoardWindow(std::make_shared<const BoardInfo>("one", "first message"));
    // Priority 99 doesn't help: the type check comes before the priority check, so "one" stays on
    // screen.
    Boards().OpenBoardWindow(
        std::make_shared<const BoardInfo>("two", "second message", std::nullopt, std::nullopt, 99));
    EXPECT_EQ(Boards().CurShowBoard()->TitleRaw(), "one");
}

// SystemMaintenance blocks, so even priority 9 has to wait, and a stronger request is queued again
// each time it is made. Two requests give two entries, and each close with true takes one: the
// list goes from 2 to 1 to 0, and the last close leaves the screen empty.
TEST_F(WindowBoardManagerTest, ABlockingBoardQueuesStrongerRequestsEvenTwice) {
    Boards().OpenBoardWindow(BoardType::SystemMaintenance);
    Boards().OpenBoardWindow(BoardType::InitSdkFail);
    Boards().OpenBoardWindow(BoardType::InitSdkFail);
    EXPECT_EQ(Waiting(), (std::vector<BoardType>{BoardType::InitSdkFail, BoardType::InitSdkFail}));
    EXPECT_EQ(CountLog("show baord fail:当前弹窗SystemMaintenance阻塞后续弹窗InitSdkFail"), 2);
    Boards().CloseBoardWindow(true);
    EXPECT_EQ(Showing(), BoardType::InitSdkFail);
    EXPECT_EQ(Waiting().size(), 1U);  // one waiting board per close
    // The next board has the same type as the one being closed. It can show only because the
    // current board is cleared before the waiting one is taken up.
    Boards().CloseBoardWindow(true);
    EXPECT_EQ(Showing(), BoardType::InitSdkFail);
    EXPECT_TRUE(Waiting().empty());
    Boards().CloseBoardWindow(false);
    EXPECT_FALSE(Boards().IsShowBoard());
}

// Priority 1 is below the blocking board's 5, and such a request is queued only if its type isn't
// waiting yet. The second one gets a different log line, and the count stays at 1.
TEST_F(WindowBoardManagerTest, ABlockingBoardQueuesAWeakerRequestOnce) {
    Boards().OpenBoardWindow(BoardType::SystemMaintenance);
    Boards().OpenBoardWindow(BoardType::InitAssetsPackageFail);
    Boards().OpenBoardWindow(BoardType::InitAssetsPackageFail);
    EXPECT_EQ(Waiting(), (std::vector<BoardType>{BoardType::InitAssetsPackageFail}));
    EXPECT_TRUE(
        Logged("show baord "
               "fail:当前弹窗SystemMaintenance阻塞后续弹窗InitAssetsPackageFail,"
               "已加入弹窗队列中，当前弹窗队列个数:1"));
    EXPECT_TRUE(
        Logged("show baord "
               "fail:当前弹窗SystemMaintenance阻塞后续弹窗InitAssetsPackageFail,"
               "弹窗队列中已存在该弹窗，当前弹窗队列个数:1"));
    Boards().CloseBoardWindow(false);  // without checking the waiting list
    EXPECT_FALSE(Boards().IsShowBoard());
    EXPECT_EQ(Waiting().size(), 1U);
}

// The order is close, then show the waiting board, then run the button's action. By the time the
// action asks for board 60 with priority 1, the waiting board with priority 5 is on screen. That
// board doesn't block, so the request is dropped and not queued.
TEST_F(WindowBoardManagerTest, AClosingButtonShowsTheWaitingBoardBeforeItsActionRuns) {
    Boards().OpenBoardWindow(BoardType::SystemMaintenance);        // blocking; its button opens 60 and closes
    Boards().OpenBoardWindow(BoardType::FirstUpdateDownloadFail);  // waits
    Button1().Click();
    // The waiting board took the screen first; the opened board then lost against it.
    EXPECT_EQ(Showing(), BoardType::FirstUpdateDownloadFail);
    EXPECT_TRUE(
        Logged("show baord "
               "fail:当前弹窗FirstUpdateDownloadFail优先级(5)大于弹出弹窗InitAssetsPackageFail的优先级1"));
    EXPECT_TRUE(Logged("close board : SystemMaintenance"));
}

// With an empty waiting list, the closing leaves the screen free, so the button's own board opens,
// in a new window.
TEST_F(WindowBoardManagerTest, AClosingOpenBoardButtonOnItsOwnOpensTheNamedBoard) {
    Boards().OpenBoardWindow(BoardType::SystemMaintenance);
    const auto window = Boards().GetWindowBoard();
    Button1().Click();
    EXPECT_EQ(Showing(), BoardType::InitAssetsPackageFail);
    EXPECT_NE(Boards().GetWindowBoard(), window);
    EXPECT_TRUE(window->IsClosed());
}

// The button gives its target no special right. The board stays open, and the request for priority
// 1 is weighed against its 5 like a request from anywhere else.
TEST_F(WindowBoardManagerTest, AnOpenBoardButtonThatStaysGoesThroughTheAdmissionAgainstItsBoard) {
    Boards().OpenBoardWindow(BoardType::Common);  // its button opens 60 (priority 1) without closing
    Button1().Click();
    EXPECT_EQ(Showing(), BoardType::Common);
    EXPECT_TRUE(Logged("show baord fail:当前弹窗Common优先级(5)大于弹出弹窗InitAssetsPackageFail的优先级1"));
}

TEST_F(WindowBoardManagerTest, AnActionWithoutAHandlerDoesNothing) {
    Boards().OpenBoardWindow(BoardType::SecondUpdateDownloadFail);
    // Counted after the board has opened, so the lines of the opening itself stay out of the
    // comparison.
    const std::size_t before = LogLines().size();
    Button1().Click();
    EXPECT_EQ(Showing(), BoardType::SecondUpdateDownloadFail);
    // The window's own click line and its analytics event, and nothing else.
    ASSERT_EQ(LogLines().size(), before + 2);
    EXPECT_EQ(LogLines()[before].text,
              "WindowBoard click button:button event:RetryDownloadSecondUpdate,button text:retry,is close "
              "board:False;");
    EXPECT_EQ(LogLines()[before + 1].text,
              R"(<TrackEvent>: ui_click {"channel":"windowboard_click","buttontype":"25"})");
}

// Each registration lives as long as its owner token. With both alive, the newest answers, giving
// "second"; once that token is reset, the earlier one takes over, giving "first". When neither
// owner is left, HasButtonAction turns false.
TEST_F(WindowBoardManagerTest, AServiceActionRunsTheNewestRegistrationWhoseOwnerLives) {
    std::vector<std::string> calls;
    auto first = std::make_shared<const char>('1');
    auto second = std::make_shared<const char>('2');
    WindowBoardManager::RegisterButtonAction(
        bingo::BoardButtonEvent::RetryDownloadVantor, [&] { calls.push_back("first"); }, first);
    WindowBoardManager::RegisterButtonAction(
        bingo::BoardButtonEvent::RetryDownloadVantor, [&] { calls.push_back("second"); }, second);
    // This board's button closes it, which is what makes the second press possible: with the board
    // still up, the new request would be refused as the type on screen.
    const auto press = [&] {
        Boards().OpenBoardWindow(BoardType::VantorDownloadFailed);
        Button1().Click();
    };
    press();
    second.reset();  // its owner is gone: the earlier registration answers again
    press();
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "first"}));
    EXPECT_TRUE(WindowBoardManager::HasButtonAction(bingo::BoardButtonEvent::RetryDownloadVantor));
    first.reset();
    EXPECT_FALSE(WindowBoardManager::HasButtonAction(bingo::BoardButtonEvent::RetryDownloadVantor));
}

// Unlike the action without a handler above, this one is expected to be supplied by a service, so
// finding none leaves a log line naming the action and the board.
TEST_F(WindowBoardManagerTest, AServiceActionWithNothingRegisteredIsLoggedNotSilent) {
    Boards().OpenBoardWindow(BoardType::VantorDownloadFailed);
    Button1().Click();
    EXPECT_TRUE(
        Logged("WindowBoardManager: no action is registered for RetryDownloadVantor (board "
               "VantorDownloadFailed)"));
    EXPECT_FALSE(Boards().IsShowBoard());  // the button still closed its board
}

TEST_F(WindowBoardManagerTest, ARegisteredReachabilityCheckDeliversItsResultToTheBoardOnScreen) {
    std::vector<std::string> calls;
    std::function<void(bool)> deliver;
    auto checker = std::make_shared<const char>('\0');
    // The check is registered before the board opens, because opening is what starts it. It only
    // stores the callback, so the result arrives later, when the test calls deliver.
    WindowBoardManager::RegisterReachabilityCheck(
        [&](std::function<void(bool)> onResult) { deliver = std::move(onResult); }, checker);
    // The three actions are for network down, ping succeeded and ping failed, in that order. The
    // first is left empty here.
    Boards().OpenBoardWindow(
        BoardType::VantorReqSendFailPingFail, WindowBoardManager::Action{},
        [&] { calls.push_back("succeed"); }, [&] { calls.push_back("failed"); });
    ASSERT_TRUE(deliver);
    deliver(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"succeed"}));
    // Once its owner is gone no check runs.
    Boards().CloseBoardWindow();
    checker.reset();
    // Emptied so that a new check would show up as a callback stored again.
    deliver = nullptr;
    Boards().OpenBoardWindow(BoardType::VantorReqSendFailPingFail, WindowBoardManager::Action{},
                             [&] { calls.push_back("succeed"); });
    EXPECT_FALSE(deliver);
    EXPECT_TRUE(
        Logged("WindowBoardManager: no reachability check is registered; board "
               "VantorReqSendFailPingFail gets no ping result"));
}

// Neither button closes the board, so both can be pressed in the same window and it is still there
// at the end.
TEST_F(WindowBoardManagerTest, TrackingActionsSendTheirChannels) {
    Boards().OpenBoardWindow(BoardType::InitShopError);
    Button1().Click();
    Boards()
        .GetWindowBoard()
        ->Transform()
        ->FindChild("root/nodeBtn/btn2")
        ->GetComponent<engine::ui::Button>()
        ->Click();
    // The expected text ends right after the channel, with no buttontype field, which sets these
    // events apart from the click event that the window itself sends for each button.
    for (const char* channel : {"network_re_enterroom", "network_get_rewards"}) {
        EXPECT_TRUE(Logged(std::string(R"(<TrackEvent>: ui_click {"channel":")") + channel + R"("})"))
            << channel;
    }
    EXPECT_TRUE(Boards().IsShowBoard());
}

TEST_F(WindowBoardManagerTest, TagsAreKeptWithoutDuplicatesAndClearedOnlyOnRequest) {
    Boards().AddTag(BoardEventTag::HttpRetry);
    Boards().AddTag(BoardEventTag::TcpRetry);
    Boards().AddTag(BoardEventTag::HttpRetry);
    EXPECT_EQ(Boards().Tags(),
              (std::vector<BoardEventTag>{BoardEventTag::HttpRetry, BoardEventTag::TcpRetry}));
    Boards().RemoveTag(BoardEventTag::HttpRetry);
    EXPECT_FALSE(Boards().HasTag(BoardEventTag::HttpRetry));
    // This board carries the HttpRetry tag, so opening it raises again the tag that was just
    // removed.
    Boards().OpenBoardWindow(BoardType::InitSdkFail);
    Boards().CloseBoardWindow(true, false);  // closing does not lower a board's tags
    EXPECT_TRUE(Boards().HasTag(BoardEventTag::HttpRetry));
    Boards().OpenBoardWindow(BoardType::InitSdkFail);
    // The second argument empties the whole list, not just this board's tags: TcpRetry was added
    // by hand and goes too.
    Boards().CloseBoardWindow(true, true);  // unless the caller asks
    EXPECT_TRUE(Boards().Tags().empty());
    Boards().CloseBoardWindow(true, true);  // nothing on screen: nothing happens
    // Three closes were requested but only two met a board, so the log holds two lines.
    EXPECT_EQ(CountLog("close board : "), 2);
}

// Reachability is looked at when the board opens. Without a network the first action runs at once
// and no ping result follows, so neither of the other two is called.
TEST_F(WindowBoardManagerTest, UnreachableNetworkRunsOnlyOnNetworkDown) {
    std::vector<std::string> calls;
    Engine().GetApplication().internetReachability = engine::NetworkReachability::NotReachable;
    Boards().OpenBoardWindow(
        BoardType::VantorReqSendFailPingFail, [&] { calls.push_back("down"); },
        [&] { calls.push_back("succeed"); }, [&] { calls.push_back("failed"); });
    EXPECT_EQ(calls, (std::vector<std::string>{"down"}));
    // Reachable, but the hub holds no reachability checker: nothing runs.
    Boards().CloseBoardWindow();
    Engine().GetApplication().internetReachability = engine::NetworkReachability::ViaLocalAreaNetwork;
    Boards().OpenBoardWindow(BoardType::VantorReqSendFailPingFail, [&] { calls.push_back("down"); });
    EXPECT_EQ(calls.size(), 1U);
}

// Three results arrive, and only the first meets its own board. The second comes after
// InitSdkFail, 9 against 3, has taken the screen, and the third when nothing is shown. That leaves
// the single entry "failed".
TEST_F(WindowBoardManagerTest, APingResultActsOnlyWhileABoardOfItsTypeShows) {
    std::vector<std::string> calls;
    const auto succeed = [&] { calls.push_back("succeed"); };
    const auto failed = [&] { calls.push_back("failed"); };
    Boards().OpenBoardWindow(BoardType::VantorReqSendFailPingFail);
    bingo::WindowBoardManagerTestAccess::PingResult(Boards(), BoardType::VantorReqSendFailPingFail, false,
                                                    succeed, failed);
    Boards().OpenBoardWindow(BoardType::InitSdkFail);  // replaces it
    bingo::WindowBoardManagerTestAccess::PingResult(Boards(), BoardType::VantorReqSendFailPingFail, true,
                                                    succeed, failed);
    Boards().CloseBoardWindow();
    bingo::WindowBoardManagerTestAccess::PingResult(Boards(), BoardType::VantorReqSendFailPingFail, true,
                                                    succeed, failed);
    EXPECT_EQ(calls, (std::vector<std::string>{"failed"}));
}

TEST_F(WindowBoardManagerTest, TheOverrideReplacesTheBoardInTheSameWindow) {
    Boards().OpenBoardWindow(BoardType::SystemMaintenance);
    Boards().OpenBoardWindow(BoardType::InitAssetsPackageFail);  // waits
    Boards().OpenBoardWindow(BoardType::VantorReqSendFailPingFail);
    const auto window = Boards().GetWindowBoard();
    // With false the waiting list isn't consulted, so its two boards stay where they are and the
    // screen is free. The ping board can then be opened directly, though an earlier request for it
    // is still waiting.
    Boards().CloseBoardWindow(false);
    Boards().OpenBoardWindow(BoardType::VantorReqSendFailPingFail);
    const auto pingWindow = Boards().GetWindowBoard();
    Boards().OpenBoardWindowInOverrideView(BoardType::VantorReqSendFailPingSuccess);
    EXPECT_EQ(Showing(), BoardType::VantorReqSendFailPingSuccess);
    // Only the content changes. The same window shows the new board, and neither admission nor the
    // waiting list takes part in it.
    EXPECT_EQ(Boards().GetWindowBoard(), pingWindow);
    EXPECT_EQ(pingWindow->ShownBoard()->BoardTypeValue(), BoardType::VantorReqSendFailPingSuccess);
    EXPECT_EQ(Waiting().size(), 2U);  // untouched
    EXPECT_EQ(CountLog("WindowBoard show:error code:-1; board type:VantorReqSendFailPingSuccess;"), 1);
    Boards().OpenBoardWindowInOverrideView(BoardType::BingoOffLine);  // not defined: the board stays
    EXPECT_EQ(Showing(), BoardType::VantorReqSendFailPingSuccess);
    (void)window;
}

// With no window to reuse, the call does nothing; it doesn't fall back to a normal opening.
TEST_F(WindowBoardManagerTest, TheOverrideNeedsABoardOnScreen) {
    Boards().OpenBoardWindowInOverrideView(BoardType::VantorReqSendFailPingSuccess);
    EXPECT_FALSE(Boards().IsShowBoard());
}

// The first type is for iOS and the second for Android. Both boards have priority 1, so each must
// be closed before the next request, or the newcomer would lose the tie.
TEST_F(WindowBoardManagerTest, ThePlatformPairOpensTheBoardOfThePlatform) {
    Boards().SetGameDataBoardSo(Data(R"({"listBoardGroup": [{"listBoardInfo": [
        {"boardType": 53, "priority": 1}, {"boardType": 54, "priority": 1}]}]})"));
    Boards().OpenBoardWindow(BoardType::ForceUpdateIOS, BoardType::ForceUpdateAndroid);
    EXPECT_EQ(Showing(), BoardType::ForceUpdateAndroid);
    Boards().CloseBoardWindow();
    Engine().GetApplication().platform = "IPhonePlayer";
    Boards().OpenBoardWindow(BoardType::ForceUpdateIOS, BoardType::ForceUpdateAndroid);
    EXPECT_EQ(Showing(), BoardType::ForceUpdateIOS);
    Boards().CloseBoardWindow();
    Engine().GetApplication().platform = "LinuxPlayer";  // any other platform counts as Android
    Boards().OpenBoardWindow(BoardType::ForceUpdateIOS, BoardType::ForceUpdateAndroid);
    EXPECT_EQ(Showing(), BoardType::ForceUpdateAndroid);
}

// The prefab is deleted, so the window can't be created. The manager must not keep the board as
// current after that; once the file is back, the same type opens, which shows that the failure
// left nothing behind.
TEST_F(WindowBoardManagerTest, ABoardWhoseWindowCannotOpenLeavesTheManagerIdle) {
    std::filesystem::remove(Builtin() / "window_board/prefab/window_common_Board.json");
    Boards().OpenBoardWindow(BoardType::Common);
    EXPECT_FALSE(Boards().IsShowBoard());
    EXPECT_FALSE(Boards().GetWindowBoard());
    EXPECT_EQ(CountLog("the board window cannot open; board Common is not shown"), 1);
    std::filesystem::copy_file(
        std::filesystem::path(BINGO_DATA_DIR) / "window_board/prefab/window_common_Board.json",
        Builtin() / "window_board/prefab/window_common_Board.json");
    Boards().OpenBoardWindow(BoardType::Common);
    EXPECT_TRUE(Boards().IsShowBoard());
}

TEST_F(WindowBoardManagerTest, TheManagerLoadsTheBuiltInBoardData) {
    // Drops the table set in the constructor, so the next use of the manager has to load the
    // built-in file.
    WindowBoardManager::ResetForTesting();
    ASSERT_TRUE(Boards().GameDataBoardSo());
    EXPECT_NE(Boards().GameDataBoardSo()->GetBoardInfo(BoardType::InitSdkFail), nullptr);
    EXPECT_EQ(Boards().GameDataBoardSo()->GetBoardInfo(BoardType::InitSdkFail)->GetBoardGroupType(),
              bingo::BoardGroupType::SystemError);
}

TEST_F(WindowBoardManagerTest, MissingOrBrokenBoardDataIsLoggedAndRequestsByTypeDoNothing) {
    // The reset comes first and the broken file is written before the manager is used again, so it
    // is this file that gets loaded. Its listBoardGroup is a number where a list is expected.
    WindowBoardManager::ResetForTesting();
    WriteBuiltin("data/gamedata_board.json", R"({"listBoardGroup": 7})");
    Boards().OpenBoardWindow(BoardType::InitSdkFail);
    EXPECT_FALSE(Boards().GameDataBoardSo());
    EXPECT_FALSE(Boards().IsShowBoard());
    // The manager was used several times since the reset, but the failure is reported once.
    EXPECT_EQ(CountLog("WindowBoardManager: the board data cannot be read"), 1);
}

}  // namespace
