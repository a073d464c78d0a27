/*
 * Drives the board window from a JSON definition to what a player sees and can click. The
 * fixture's constructor loads the definitions into the manager singleton, a test opens a board by
 * type or by definition, and the checks then read the window's object tree, the captured log, the
 * opened addresses and the clipboard. Manager, log and application state last through a test, so
 * loops close one board before opening the next, and some checks compare counts instead of looking
 * for a first occurrence. Objects start and die on frame boundaries, which is why a few tests call
 * Step() between an action and its check.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/VisibleTree.h"
#include "sdk/VendorMan.h"
#include "tests/support/GameEntityTestAccess.h"
#include "tests/ui/BoardFixture.h"
#include "ui/board/RichTextLink.h"
#include "ui/board/WindowBoard.h"
#include "ui/board/WindowBoardManager.h"

namespace {

using bingo::BoardInfo;
using bingo::BoardType;
using bingo::LinkEventType;
using bingo::RichTextLink;
using bingo::WindowBoardManager;
using bingo::testing::BoardFixture;

// A board type as board data writes it.
std::string TypeNumber(BoardType type) { return std::to_string(static_cast<int>(type)); }

class WindowBoardTest : public BoardFixture {
protected:
    // Three boards cover the layout cases: 61 fills in nearly everything, 15 has no content text
    // but lists an error code, and 63 carries link lists for its title, content and sub content.
    // Values such as tid_test_title are text keys that the tests expect to see translated, here as
    // "Connection lost", while plain words such as "small words" appear unchanged. Several tests
    // rely on a field being absent here, so adding one, for example a showLog, changes their
    // expected counts.
    WindowBoardTest() {
        Boards().SetGameDataBoardSo(Data(R"({"listBoardGroup": [{"groupId": 300, "listBoardInfo": [
            {"boardType": 61, "title": "tid_test_title", "content": "tid_test_two_lines", "contentFontSize": 40,
             "contentColor": [1, 0, 0, 1], "contentAlignment": 0, "subContent": "small words", "subContentAlignment": 2,
             "button1": {"isHas": true, "buttonText": "tid_common_retry", "buttonEvent": 21, "isCloseBoard": true},
             "logUpButton": 1},
            {"boardType": 15, "title": "account", "listErrorCode": [300001], "showErrorCode": 2,
             "button1": {"isHas": true, "buttonText": "ok", "buttonEvent": 19, "isCloseBoard": true}},
            {"boardType": 63, "title": "download", "content": "tid_test_links",
             "listContentRichText": [{"linkEventType": 1, "copyText": "copied words"},
                                     {"linkEventType": 0, "isDifferentiateAndroidOrIos": true,
                                      "androidUrl": "https://example.org/android", "iosUrl": "https://example.org/ios"}],
             "listSubContentRichText": [{"linkEventType": 0, "linkUrl": "go_to_appstore"}],
             "listTitleRichText": [{"linkEventType": 0, "linkUrl": "https://example.org/title"}]}]}],
          "listLoginErrorDetails": [{"errorCode": 300001, "content": "tid_test_detail", "isShowContent": true}]})"));
    }
    static WindowBoardManager& Boards() { return WindowBoardManager::Instance(); }
    // Dereferences the manager's current window, so it may be used only while a board is open.
    static bingo::WindowBoard& Window() { return *Boards().GetWindowBoard(); }
    // The path is relative to the window's root object. The result is dereferenced unchecked, so a
    // path must exist in the template, even if the object is inactive.
    static engine::GameObject& Part(const std::string& path) {
        return *Window().Transform()->FindChild(path);
    }
    static engine::ui::Text& Label(const std::string& path) {
        return *Part(path).GetComponent<engine::ui::Text>();
    }
    static std::string Misc() { return Label("root/tmpMisc").GetText(); }

    // The screen point at the middle of the first character of a text's link.
    static engine::Vector2 LinkPoint(const engine::ui::Text& text, int link) {
        const auto boxes = text.CharacterBoxes();
        const auto& box = boxes.at(text.LinkInfo(link).first);
        // Character boxes are in the text's own coordinates, so the middle of the box is scaled
        // first and then moved by the text's screen position. With a box at x 10 of width 4, a
        // scale of 2 and a text starting at 100, the point is 100 + (10 + 2) * 2 = 124.
        const auto placement =
            text.GetGameObject().GetComponent<engine::ui::RectTransform>()->ScreenPlacement();
        return {placement.min.x + (box.x + box.width / 2) * placement.scale.x,
                placement.min.y + (box.y + box.height / 2) * placement.scale.y};
    }
};

TEST_F(WindowBoardTest, TheBoardIsLaidOutFromItsDefinition) {
    Boards().OpenBoardWindow(BoardType::InitSdkFail);
    // The board was opened without an error code, and the log shows that this counts as -1.
    EXPECT_TRUE(Logged("WindowBoard show:error code:-1; " + Boards().CurShowBoard()->ToLog()));
    EXPECT_FALSE(Part("root/Content/nodePositions").ActiveSelf());
    EXPECT_EQ(Label("root/title/tmpTitle").GetText(), "Connection lost");
    auto& content = Label("root/Content/tmpContent1");
    EXPECT_EQ(content.GetText(), "first\nsecond");  // the two characters \ and n break the line
    EXPECT_EQ(content.fontSize, 40.0F);
    EXPECT_EQ(content.color, (engine::ui::Color{1, 0, 0, 1}));
    // The alignment numbers pick the side: contentAlignment 0 gives MiddleLeft here, and
    // subContentAlignment 2 gives MiddleRight below.
    EXPECT_EQ(content.alignment, engine::ui::TextAnchor::MiddleLeft);
    EXPECT_EQ(Label("root/Content/tmpContent2").alignment, engine::ui::TextAnchor::MiddleRight);
    EXPECT_EQ(Label("root/nodeBtn/btn1/tmpBtnText1").GetText(), "Retry");
    EXPECT_TRUE(Part("root/nodeBtn/btn1").ActiveSelf());
    // The definition has no button2, so the second button of the template stays hidden.
    EXPECT_FALSE(Part("root/nodeBtn/btn2").ActiveSelf());
    // With logUpButton 1 the report button replaces the contact button. Board 15 leaves the field
    // out and shows the opposite pair, as the next test checks.
    EXPECT_FALSE(Part("root/btnContactUs").ActiveSelf());
    EXPECT_TRUE(Part("root/btnReportBUG").ActiveSelf());
    // Guards against laying out the content again for every text that is set: one opening costs
    // one rebuild.
    EXPECT_EQ(Part("root/Content").GetComponent<engine::ui::RectTransform>()->LayoutRebuildCount(), 1);
    EXPECT_EQ(Misc(), "\nver:1.0.0");  // no account id without the SDK

    // The rendering lists only what is visible, so btn2, btnContactUs and nodePositions must be
    // missing from it. This catches a stray visible object that the single checks above would not
    // name.
    EXPECT_EQ(engine::ui::VisibleTree::Render(*Window().Transform()),
              "window_common_Board(Clone): image \"\"\n"
              "  root: image \"board_bg\"\n"
              "    title\n"
              "      tmpTitle: text \"Connection lost\"\n"
              "    btnReportBUG: image \"btn_reportbug\", button\n"
              "    Content\n"
              "      tmpContent1: text \"first\\nsecond\"\n"
              "      tmpContent2: text \"small words\"\n"
              "    nodeBtn\n"
              "      btn1: image \"btn_green\", button\n"
              "        tmpBtnText1: text \"Retry\"\n"
              "    tmpMisc: text \"\\nver:1.0.0\"\n");
}

// Board 15 defines neither content nor subContent, and opening it without an error code supplies
// no replacement, so both text objects are switched off. In a developer build the title gets the
// type number in a colour tag; VisibleText drops the tag but keeps the number, hence "account15".
TEST_F(WindowBoardTest, EmptyTextsAreHiddenAndDeveloperBuildsShowTheTypeInTheTitle) {
    bingo::GameEntityTestAccess::SetDev(true);
    Boards().OpenBoardWindow(BoardType::TqAccountError);
    EXPECT_EQ(Label("root/title/tmpTitle").GetText(), "account<color=red>15</color>");
    EXPECT_EQ(Label("root/title/tmpTitle").VisibleText(), "account15");
    EXPECT_FALSE(Part("root/Content/tmpContent1").ActiveSelf());
    EXPECT_FALSE(Part("root/Content/tmpContent2").ActiveSelf());
    EXPECT_TRUE(Part("root/btnContactUs").ActiveSelf());
    EXPECT_FALSE(Part("root/btnReportBUG").ActiveSelf());
}

TEST_F(WindowBoardTest, TheAccountBoardShowsItsReplacementTextAndErrorCode) {
    // 300001 is in the board's listErrorCode and also has an entry in listLoginErrorDetails. The
    // text of that entry, translated from tid_test_detail, takes the place of the missing content.
    Boards().OpenBoardWindow(BoardType::TqAccountError, 300001);
    EXPECT_TRUE(Part("root/Content/tmpContent1").ActiveSelf());  // shown although its content key is empty
    EXPECT_EQ(Label("root/Content/tmpContent1").GetText(), "Your account is locked");
    EXPECT_TRUE(
        Logged("WindowBoard errorDetail errorCode:300001,content:Your account is locked,isShow:True"));
    // The board's showErrorCode is 2, so the code gets the line above the version.
    EXPECT_EQ(Misc(), "300001\nver:1.0.0");
}

TEST_F(WindowBoardTest, TheSmallPrintShowsTheCodeOnlyWhenTheDefinitionAsksForIt) {
    struct Case {
        int showErrorCode;
        const char* codes;
        std::int64_t errorCode;
        bool codeLine;
    };
    // With 2, a real code such as 5 is shown whatever the list holds, while 0 and -1 count as no
    // code. With 1, the list matters: code 5 is hidden for an empty list and shown for [5], and
    // the last row expects code 1 to be shown although the list holds only 9. With 0, even a
    // listed code stays hidden.
    const Case cases[] = {
        {2, "[]", 0, false}, {2, "[]", -1, false}, {2, "[]", 5, true},  {1, "[5]", 5, true},
        {1, "[]", 5, false}, {0, "[5]", 5, false}, {1, "[9]", 1, true},
    };
    for (const Case& c : cases) {
        Boards().SetGameDataBoardSo(
            Data(R"({"listBoardGroup": [{"listBoardInfo": [{"boardType": 38, "showErrorCode": )" +
                 std::to_string(c.showErrorCode) + R"(, "listErrorCode": )" + c.codes + "}]}]}"));
        // Opens from a definition object instead of a type, which is the overload that also takes
        // the error code here. The definition is copied out of the board data, so the board has
        // its own instance. 38 in the data above must stay the number of BoardType::Common,
        // because the lookup result is dereferenced.
        Boards().OpenBoardWindow(
            std::make_shared<const BoardInfo>(*Boards().GameDataBoardSo()->GetBoardInfo(BoardType::Common)),
            {}, {}, {}, c.errorCode);
        // Without a code the first line is still there but empty, so the text begins with a line
        // break.
        const std::string expected = c.codeLine ? std::to_string(c.errorCode) + "\nver:1.0.0" : "\nver:1.0.0";
        EXPECT_EQ(Misc(), expected) << c.showErrorCode << " " << c.codes << " " << c.errorCode;
        Boards().CloseBoardWindow();
    }
}

TEST_F(WindowBoardTest, AClosingButtonClosesTheBoardAndItsWindowOutlivesTheClick) {
    Boards().OpenBoardWindow(BoardType::InitSdkFail);
    // A weak reference watches the window's object without keeping it alive, so the last check can
    // tell whether it was really destroyed.
    engine::Weak<engine::GameObject> root(Window().Transform());
    Part("root/nodeBtn/btn1")
        .GetComponent<engine::ui::Button>()
        ->Click();  // the manager held the only reference
    EXPECT_FALSE(Boards().IsShowBoard());
    // The log names the event behind buttonEvent 21 and gives the text key, not the translated
    // "Retry".
    EXPECT_TRUE(
        Logged("WindowBoard click button:button event:RetryInitSdk,button text:tid_common_retry,is close "
               "board:True;"));
    EXPECT_TRUE(Logged("close board : InitSdkFail"));
    // The board counts as closed right after the click, but its object is only gone once a frame
    // has run.
    Step();
    EXPECT_FALSE(root.IsAlive());
}

TEST_F(WindowBoardTest, TheCornerButtonsLogTheirClicksAndLeaveTheBoard) {
    Boards().OpenBoardWindow(BoardType::TqAccountError);
    Part("root/btnContactUs").GetComponent<engine::ui::Button>()->Click();
    EXPECT_TRUE(Logged("WindowBoard click contactus"));
    // Board 15 hides its report button, so the handler is called directly instead of clicking the
    // button.
    Window().OnBtnReportBUGClick();
    EXPECT_TRUE(Logged("WindowBoard click ReportBUG"));
    EXPECT_TRUE(Boards().IsShowBoard());
}

TEST_F(WindowBoardTest, ShowingIsTrackedWithTheBoardsTypeAndCode) {
    // The type is sent as its number and the code as text. The second opening below passes no code
    // and therefore reports -1.
    Boards().OpenBoardWindow(BoardType::TqAccountError, 300001);
    EXPECT_TRUE(Logged(
        R"(<TrackEvent>: ui_click {"channel":"windowboard_show","boardtype":"15","errorCode":"300001"})"));
    Boards().CloseBoardWindow();
    Boards().OpenBoardWindow(BoardType::InitSdkFail);
    EXPECT_TRUE(
        Logged(R"(<TrackEvent>: ui_click {"channel":"windowboard_show","boardtype":"61","errorCode":"-1"})"));
    // Two openings give exactly two events. A definition with a showLog would add an event of its
    // own to the count.
    EXPECT_EQ(CountLog("<TrackEvent>"), 2);  // neither definition names its own event
}

TEST_F(WindowBoardTest, TheBoardsOwnEventCarriesItsExtras) {
    struct Case {
        BoardType type;
        const char* reasonLog;
        bingo::BoardParams datas;
        const char* extras;
    };
    // Each row gives the members expected after the channel name. Some types add a member even
    // when it has no content, such as JoinRoomTcpOffLine with an empty reason, while Common adds a
    // reason only when reasonLog is set: "lost" gives {"channel":"board_event","reason":"lost"}.
    // The account board's code is -1 because no error code is passed. For UpdateManifest the first
    // data value is sent if it is a text, and the 5 after it is ignored.
    const Case cases[] = {
        {BoardType::Common, "", {}, ""},
        {BoardType::JoinRoomTcpOffLine, "", {}, R"(,"reason":"")"},
        {BoardType::BingoOffLine, "lost", {}, R"(,"reason":"lost")"},
        {BoardType::Common, "lost", {}, R"(,"reason":"lost")"},
        {BoardType::TqAccountError, "", {}, R"(,"code":"-1")"},
        {BoardType::ForceUpdateAndroid, "", {}, R"(,"platform":"android")"},
        {BoardType::VersionIsLowAndroid, "", {}, R"(,"platform":"android")"},
        {BoardType::ForceUpdateIOS, "", {}, R"(,"platform":"ios")"},
        {BoardType::VersionIsLowIOS, "", {}, R"(,"platform":"ios")"},
        {BoardType::VantorReqSendFailPingSuccess, "", {std::string("ignored")}, R"(,"ping":"success")"},
        {BoardType::VantorReqSendFailPingFail, "", {}, R"(,"ping":"fail")"},
        {BoardType::UpdateManifest,
         "",
         {std::string("manifest timed out"), 5},
         R"(,"errorinfo":"manifest timed out")"},
        {BoardType::UpdateManifest, "", {std::int64_t{404}}, ""},  // only a text can be sent
        {BoardType::UpdateManifest, "", {}, ""},
    };
    for (const Case& c : cases) {
        // showLog names the event, and reasonLog is the source of the reason member.
        Boards().SetGameDataBoardSo(
            Data(R"({"listBoardGroup": [{"listBoardInfo": [{"boardType": )" + TypeNumber(c.type) +
                 R"(, "showLog": "board_event", "reasonLog": ")" + c.reasonLog + R"("}]}]})"));
        Boards().OpenBoardWindow(c.type, c.datas);
        EXPECT_TRUE(
            Logged(std::string(R"(<TrackEvent>: ui_click {"channel":"board_event")") + c.extras + "}"))
            << bingo::ToString(c.type) << " " << c.extras;
        Boards().CloseBoardWindow();
    }
    Boards().SetGameDataBoardSo(Data(R"({"listBoardGroup": [{"listBoardInfo": [{"boardType": 55}]}]})"));
    Boards().OpenBoardWindow(BoardType::VantorReqSendFailPingSuccess);
    // The log still holds the event from the loop's ping success row, so a count of 1 means that
    // this last opening added none.
    EXPECT_EQ(CountLog(R"("ping":"success")"), 1);  // no event without a name
}

TEST_F(WindowBoardTest, TheSmallPrintShowsTheAccountIdOfTheSdkModule) {
    bingo::VendorMan vendor;
    vendor.ActiveTQSession.emplace();
    vendor.ActiveTQSession->Qpid = "1001";
    // The game entity is lent a pointer to an object on this test's stack. The board is therefore
    // closed and the pointer cleared before the function ends, or later tests would read a dead
    // object.
    bingo::GameEntityTestAccess::SetVendor(&vendor);
    Boards().OpenBoardWindow(BoardType::InitSdkFail);
    EXPECT_EQ(Misc(), "1001\nver:1.0.0");
    Boards().CloseBoardWindow();
    bingo::GameEntityTestAccess::SetVendor(nullptr);
}

TEST_F(WindowBoardTest, TheContactButtonIsTrackedAndOpensTheHelpDesk) {
    Boards().OpenBoardWindow(BoardType::TqAccountError);
    // Starts from a count other than zero so that the reset can be seen. The count is static,
    // which is why ResetForTesting runs at the end.
    bingo::VendorMan::HelpShiftNewsCount() = 4;
    Part("root/btnContactUs").GetComponent<engine::ui::Button>()->Click();
    EXPECT_TRUE(Logged(R"(<TrackEvent>: ui_click {"channel":"network_contactus"})"));
    EXPECT_EQ(bingo::VendorMan::HelpShiftNewsCount(), 0);  // opening the help desk resets the unread count
    bingo::VendorMan::ResetForTesting();
}

TEST_F(WindowBoardTest, TcpBoardsCarryAReason) {
    for (const BoardType type : {BoardType::JoinRoomTcpOffLine, BoardType::BingoBeforeNotBuyCardOffLine,
                                 BoardType::BingoBeforeHaveCardOffLinePingSuccess, BoardType::BingoOffLine,
                                 BoardType::RoundOverTcpOffLineForRefund,
                                 BoardType::BingoBeforeHaveCardOffLinePingFailed, BoardType::Common}) {
        Boards().SetGameDataBoardSo(
            Data(R"({"listBoardGroup": [{"listBoardInfo": [{"boardType": )" + TypeNumber(type) + "}]}]}"));
        Boards().OpenBoardWindow(type);
        // Five of the seven types are expected to carry the track.
        // BingoBeforeHaveCardOffLinePingFailed does not, although its PingSuccess counterpart
        // does.
        const bool tcp = type != BoardType::BingoBeforeHaveCardOffLinePingFailed && type != BoardType::Common;
        EXPECT_EQ(Window().TcpErrorTrack().has_value(), tcp) << bingo::ToString(type);
        if (tcp) {
            // Stops the test before the next line would dereference a missing entry. The reason
            // must be present but empty, since these definitions give no reasonLog.
            ASSERT_NE(Window().TcpErrorTrack()->Find("reason"), nullptr);
            EXPECT_EQ(*Window().TcpErrorTrack()->Find("reason"), "");
        }
        Boards().CloseBoardWindow();
    }
}

// The search runs from the kind's name to the id: an id matches when "go_to" or "copy" contains
// it, not the other way round. So "py" finds Copy, and "go_to_store" finds nothing because it is
// longer than both names. "o" occurs in both and yields Goto, which is tried first. The empty id
// would be contained in any name, so it needs its own exclusion.
TEST(RichTextLink, LinkIdsSelectTheFirstKindWhoseIdContainsThem) {
    const std::pair<const char*, LinkEventType> cases[] = {
        {"go_to", LinkEventType::Goto},     {"go", LinkEventType::Goto}, {"o", LinkEventType::Goto},
        {"copy", LinkEventType::Copy},      {"py", LinkEventType::Copy}, {"go_to_store", LinkEventType::None},
        {"copyright", LinkEventType::None}, {"", LinkEventType::None},
    };
    for (const auto& [id, type] : cases) EXPECT_EQ(RichTextLink::GetLinkEventType(id), type) << id;
    EXPECT_EQ(RichTextLink::GetLinkEventName(LinkEventType::Goto), "go_to");
    EXPECT_EQ(RichTextLink::GetLinkEventName(LinkEventType::Copy), "copy");
    EXPECT_EQ(RichTextLink::GetLinkEventName(LinkEventType::None), "");
}

TEST_F(WindowBoardTest, LinksInTheTextsCopyOrOpen) {
    Boards().OpenBoardWindow(BoardType::FirstUpdateDownloadFail);
    Step();  // the link components find their texts when they start
    const auto& text = Label("root/Content/tmpContent1");
    // Links 0 to 2 are used as indexes below, so a different count ends the test here.
    ASSERT_EQ(text.LinkCount(), 3);

    // The link's position selects the entry in listContentRichText: link 0 uses the copy entry,
    // link 1 the per-platform entry.
    Events().Click(LinkPoint(text, 0));
    EXPECT_TRUE(Logged("click text link,text:here,id:copy"));
    EXPECT_EQ(Engine().GetApplication().ClipboardText(), "copied words");

    Events().Click(LinkPoint(text, 1));  // per-platform addresses; this is Android
    EXPECT_TRUE(Logged("WindowBoard link click:Goto,link key:tmpContent1,url:https://example.org/android"));
    EXPECT_EQ(Engine().GetApplication().OpenedUrls(),
              (std::vector<std::string>{"https://example.org/android"}));

    Events().Click(LinkPoint(text, 2));  // a link without an id does nothing after its log line
    EXPECT_TRUE(Logged("click text link,text:nowhere,id:"));
    EXPECT_EQ(Engine().GetApplication().OpenedUrls().size(), 1U);

    Engine().GetApplication().platform = "LinuxPlayer";  // per-platform addresses open nothing elsewhere
    Events().Click(LinkPoint(text, 1));
    EXPECT_EQ(Engine().GetApplication().OpenedUrls().size(), 1U);

    // The second argument is the name of the text object and selects the list: tmpTitle reads
    // listTitleRichText, tmpContent2 reads listSubContentRichText.
    Window().ActionOnClickLink(LinkEventType::Goto, "tmpTitle");
    EXPECT_EQ(Engine().GetApplication().OpenedUrls().back(), "https://example.org/title");
    Window().ActionOnClickLink(LinkEventType::Goto, "tmpContent2");  // the store page, not a web address
    EXPECT_TRUE(Logged("WindowBoard link click:Goto,link key:tmpContent2,url:go_to_appstore"));
    // Still two: the Android address and the title address. go_to_appstore is logged but does not
    // go through the list of opened addresses.
    EXPECT_EQ(Engine().GetApplication().OpenedUrls().size(), 2U);
    Window().ActionOnClickLink(LinkEventType::Goto, "tmpMisc");   // a key the window does not know
    Window().ActionOnClickLink(LinkEventType::Copy, "tmpTitle");  // a kind the list lacks
    EXPECT_EQ(Engine().GetApplication().OpenedUrls().size(), 2U);
    EXPECT_EQ(Engine().GetApplication().ClipboardText(), "copied words");
}

TEST_F(WindowBoardTest, OnlyWebAndStoreAddressesOpen) {
    struct Case {
        const char* url;
        bool opens;
    };
    const Case cases[] = {
        {"https://example.org/a", true},  {"HTTP://example.org/b", true},
        {"market://details?id=x", true},  {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},    {"intent://x#Intent;end", false},
        {"example.org/no-scheme", false}, {"", false},
    };
    for (const Case& c : cases) {
        // Closing first makes Window() below refer to a board built from this row's data. In the
        // first round there is nothing to close.
        Boards().CloseBoardWindow();
        Boards().SetGameDataBoardSo(Data(R"({"listBoardGroup": [{"groupId": 1, "listBoardInfo": [
            {"boardType": 63, "title": "t", "listTitleRichText": [{"linkEventType": 0, "linkUrl": ")" +
                                         std::string(c.url) + R"("}]}]}]})"));
        Boards().OpenBoardWindow(BoardType::FirstUpdateDownloadFail);
        // The list of opened addresses grows over the whole loop, so only the difference made by
        // this click is compared.
        const std::size_t before = Engine().GetApplication().OpenedUrls().size();
        Window().ActionOnClickLink(LinkEventType::Goto, "tmpTitle");
        EXPECT_EQ(Engine().GetApplication().OpenedUrls().size(), before + (c.opens ? 1 : 0)) << c.url;
        // The empty address opens nothing either, but the refusal message is not expected for it.
        if (!c.opens && *c.url != 0) {
            EXPECT_TRUE(Logged(
                std::string("WindowBoard link not opened, only http, https and market addresses open:") +
                c.url));
        }
    }
}

// There is no Step() after opening, unlike in LinksInTheTextsCopyOrOpen, so the link component has
// not yet found its text. The click hits a real link and must pass without even a log line.
TEST_F(WindowBoardTest, AClickBeforeTheLinkStartsDoesNothing) {
    Boards().OpenBoardWindow(BoardType::FirstUpdateDownloadFail);
    Events().Click(LinkPoint(Label("root/Content/tmpContent1"), 0));
    EXPECT_EQ(CountLog("click text link"), 0);
}

}  // namespace
