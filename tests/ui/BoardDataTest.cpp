#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/JsonReader.h"
#include "tests/ui/BoardFixture.h"
#include "ui/board/BoardInfo.h"
#include "ui/board/GameDataBoardSO.h"

namespace {

using bingo::BoardButtonEvent;
using bingo::BoardFlagType;
using bingo::BoardGroupType;
using bingo::BoardInfo;
using bingo::BoardType;
using bingo::GameDataBoardSO;
using bingo::testing::BoardFixture;

class BoardDataTest : public BoardFixture {
protected:
    // Two groups, both with a definition of type 1, and four account-login definitions.
    std::shared_ptr<const GameDataBoardSO> Sample() {
        return Data(R"({
          "listBoardGroup": [
            {"groupName": "system", "groupId": 300, "listBoardInfo": [
              {"boardType": 1, "title": "first maintenance"},
              {"boardType": 61, "title": "sdk"},
              {"boardType": 15, "title": "lists 7", "listErrorCode": [7]},
              {"boardType": 15, "title": "first 300001", "listErrorCode": [300001, 8]}]},
            {"groupName": "login", "groupId": 600, "listBoardInfo": [
              {"boardType": 1, "title": "second maintenance"},
              {"boardType": 15, "title": "second 300001", "listErrorCode": [300001]},
              {"boardType": 63, "title": "lists 5", "listErrorCode": [5]},
              {"boardType": 63, "title": "no codes"}]}],
          "listLoginErrorDetails": [
            {"errorCode": 300001, "content": "tid_test_detail", "isShowContent": true},
            {"errorCode": 300001, "content": "a later duplicate"}]})");
    }
};

std::string Title(const std::shared_ptr<const BoardInfo>& info) { return info ? info->TitleRaw() : "null"; }

TEST_F(BoardDataTest, LookupsScanGroupByGroupInDefinitionOrder) {
    const auto data = Sample();
    EXPECT_EQ(Title(data->GetBoardInfo(BoardType::SystemMaintenance)), "first maintenance");
    EXPECT_EQ(data->GetBoardGroupType(BoardType::SystemMaintenance), BoardGroupType::SystemError);
    EXPECT_EQ(data->GetBoardGroupType(BoardType::FirstUpdateDownloadFail), BoardGroupType::Login);
    EXPECT_EQ(Title(data->GetBoardInfo(BoardType::BingoOffLine)), "null");
    EXPECT_EQ(data->GetBoardGroupType(BoardType::BingoOffLine), BoardGroupType::Tcp);
}

TEST_F(BoardDataTest, TheTypeAndCodeRules) {
    const auto data = Sample();
    struct Case {
        BoardType type;
        std::int64_t code;
        const char* title;
    };
    const Case cases[] = {
        {BoardType::TqAccountError, 7, "lists 7"},
        {BoardType::TqAccountError, 8, "first 300001"},
        {BoardType::TqAccountError, 123, "second 300001"},  // no definition lists it: the last with 300001
        {BoardType::TqAccountError, 300001, "first 300001"},
        {BoardType::TqAccountError, 0, "lists 7"},  // 0 or below: the first of the type
        {BoardType::TqAccountError, -1, "lists 7"},
        {BoardType::FirstUpdateDownloadFail, 5, "lists 5"},
        {BoardType::FirstUpdateDownloadFail, 6, "null"},  // no fallback for other types
        {BoardType::FirstUpdateDownloadFail, -1, "lists 5"},
        {BoardType::InitSdkFail, 5, "null"},  // lists no codes
        {BoardType::InitSdkFail, 0, "sdk"},
        {BoardType::BingoOffLine, 0, "null"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Title(data->GetBoardInfo(c.type, c.code)), c.title)
            << bingo::ToString(c.type) << " " << c.code;
    }
}

TEST_F(BoardDataTest, ReplacementTextsAnswerOnlyPositiveCodesOfTheAccountBoard) {
    const auto data = Sample();
    const auto detail = data->GetErrorDetail(300001, BoardType::TqAccountError);
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->ContentRaw(), "tid_test_detail");
    EXPECT_EQ(detail->Content(), "Your account is locked");
    EXPECT_EQ(detail->Name(), "300001");
    EXPECT_FALSE(data->GetErrorDetail(300001, BoardType::InitSdkFail));
    EXPECT_FALSE(data->GetErrorDetail(0, BoardType::TqAccountError));
    EXPECT_FALSE(data->GetErrorDetail(42, BoardType::TqAccountError));
    EXPECT_EQ(detail->ToLog(), "errorDetail errorCode:300001,content:Your account is locked,isShow:True");
}

TEST_F(BoardDataTest, TheCustomConstructorMakesACustomBoardWithTheDefaults) {
    BoardInfo info("tid_test_title", "body",
                   BoardInfo::Button("tid_common_retry", BoardButtonEvent::ReLogin, true));
    EXPECT_EQ(info.BoardTypeValue(), BoardType::Custom);
    EXPECT_EQ(info.boardTypeNum(), 9999);
    EXPECT_EQ(info.boardTypeName(), "Custom");
    EXPECT_EQ(info.Priority(), 1);
    EXPECT_EQ(info.SubContentRaw(), "");
    EXPECT_TRUE(info.ListFlag().empty());
    EXPECT_EQ(info.ContentFontSize(), 48);
    EXPECT_EQ(info.SubContentFontSize(), 48);
    EXPECT_EQ(info.ContentColor(), (engine::ui::Color{120.0F / 255, 49.0F / 255, 11.0F / 255, 1}));
    EXPECT_EQ(info.SubContentColor(), (engine::ui::Color{98.0F / 255, 133.0F / 255, 23.0F / 255, 1}));
    EXPECT_EQ(info.ContentAlignmentType(), BoardInfo::AlignmentType::Center);
    EXPECT_TRUE(info.Button1().IsHas());
    EXPECT_EQ(info.Button1().ButtonText(), "Retry");
    EXPECT_FALSE(info.Button2().IsHas());
    EXPECT_EQ(info.Title(), "Connection lost");
    EXPECT_EQ(info.Content(), "body");  // a key without a translation shows as itself

    BoardInfo flagged("t", "c", std::nullopt, std::nullopt, 7, "sub", {BoardFlagType::BlockingBoard});
    EXPECT_TRUE(flagged.ContainsFlag(BoardFlagType::BlockingBoard));
    EXPECT_EQ(flagged.Priority(), 7);
    EXPECT_EQ(&flagged.SetTitle("a").SetContent("b").SetSubContent("c").SetButton2(BoardInfo::Button()),
              &flagged);
    EXPECT_EQ(flagged.TitleRaw(), "a");
    BoardInfo::Button button;
    EXPECT_EQ(&button.SetButtonText("x").SetButtonEvent(BoardButtonEvent::OpenBoard).SetCloseBoard(true),
              &button);
    EXPECT_FALSE(button.IsHas());  // the builders do not show a button
}

TEST_F(BoardDataTest, LogDescriptions) {
    const auto data = Data(R"({"listBoardGroup": [{"groupId": 300, "listBoardInfo": [
        {"boardType": 15, "title": "t", "content": "c", "subContent": "s", "listErrorCode": [300001, 2],
         "showErrorCode": 2, "listFlag": [0], "listTag": [0, 1], "priority": 5, "logUpButton": 1, "isDisconnectTcp": true,
         "button1": {"isHas": true, "buttonText": "tid_common_retry", "buttonEvent": 12, "openBoardType": 61, "isCloseBoard": true},
         "button2": {"isHas": true, "buttonText": "ok", "buttonEvent": 40}},
        {"boardType": 70, "title": "plain"}]}]})");
    EXPECT_EQ(data->GetBoardInfo(BoardType::TqAccountError)->ToLog(),
              "board type:TqAccountError;title:t;content:c;sub content:s;error code list:300001,2;"
              "error code show type:Show;"
              "button:button event:OpenBoard,button text:tid_common_retry,open board:InitSdkFail,is close "
              "board:True;"
              "button:button event:40,button text:ok,is close board:False;"
              "flag list:BlockingBoard;tag list:TcpRetry,HttpRetry;priority:5;is disconnect tcp:True;log up "
              "button:ReportBUG");
    EXPECT_EQ(data->GetBoardInfo(BoardType::LateUpdateConfDownloadFail)->ToLog(),
              "board type:LateUpdateConfDownloadFail;title:plain;content:;sub content:;error code list:;"
              "error code show type:No;flag list:;tag list:;priority:0;is disconnect tcp:False;log up "
              "button:ContactUs");
    EXPECT_EQ(bingo::ToString(static_cast<BoardType>(12)), "12");
    EXPECT_EQ(bingo::ToString(BoardType::VantorDownloadFailed), "VantorDownloadFailed");
    EXPECT_EQ(bingo::ToString(BoardType::SystemMaintenance_ingame), "SystemMaintenance_ingame");
}

TEST_F(BoardDataTest, LinkActionsTakeTheFirstEntryOfTheirType) {
    const auto data = Data(R"({"listBoardGroup": [{"listBoardInfo": [{"boardType": 38,
        "listContentRichText": [{"linkEventType": 1, "copyText": "first"}, {"linkEventType": 1, "copyText": "second"},
                                {"linkEventType": 0, "linkUrl": "https://example.org"}]}]}]})");
    const auto info = data->GetBoardInfo(BoardType::Common);
    ASSERT_NE(info->GetContentRichText(bingo::LinkEventType::Copy), nullptr);
    EXPECT_EQ(info->GetContentRichText(bingo::LinkEventType::Copy)->CopyText(), "first");
    EXPECT_EQ(info->GetContentRichText(bingo::LinkEventType::Goto)->LinkUrl(), "https://example.org");
    EXPECT_EQ(info->GetTitleRichText(bingo::LinkEventType::Goto), nullptr);
    EXPECT_EQ(info->GetSubContentRichText(bingo::LinkEventType::None), nullptr);
}

TEST_F(BoardDataTest, MalformedBoardDataIsAClearError) {
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"({"listBoardGroup": [{"listBoardInfo": [{"boardtype": 1}]}]})", "unknown key 'boardtype'"},
        {R"({"listBoardGroup": [{"listBoardInfo": [{"priority": "high"}]}]})",
         "priority: expected a whole number"},
        {R"({"listBoardGroup": [{"listBoardInfo": [{"contentColor": [1, 0]}]}]})", "expected 3 or 4 numbers"},
        {R"({"listBoardGroup": [{"listBoardInfo": [{"listErrorCode": [1.5]}]}]})",
         "listErrorCode[0]: expected a whole number"},
        {R"({"listBoardGroup": {}})", "expected a list"},
        {R"([])", "expected an object"},
    };
    for (const Case& c : cases) {
        try {
            GameDataBoardSO::FromJson(nlohmann::json::parse(c.json));
            ADD_FAILURE() << c.json;
        } catch (const engine::JsonReadError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
    // Null texts are empty texts.
    const auto data = Data(R"({"listBoardGroup": [{"listBoardInfo": [{"boardType": 38, "title": null}]}]})");
    EXPECT_EQ(data->GetBoardInfo(BoardType::Common)->TitleRaw(), "");
}

TEST_F(BoardDataTest, TheShippedBoardDataDefinesEveryBoardTheShellOpens) {
    const auto data = GameDataBoardSO::Load(Engine().GetResources());
    ASSERT_TRUE(data);
    for (const BoardType type :
         {BoardType::InitSdkFail, BoardType::ForceUpdateIOS, BoardType::ForceUpdateAndroid,
          BoardType::SystemMaintenance, BoardType::FirstUpdateDownloadFail, BoardType::VantorRespFail,
          BoardType::VantorDownloadFailed, BoardType::VantorReqSendFailPingFail,
          BoardType::VantorReqSendFailPingSuccess, BoardType::InitAssetsPackageFail,
          BoardType::UpdateManifest, BoardType::LateUpdateConfPackageFail}) {
        EXPECT_NE(data->GetBoardInfo(type), nullptr) << bingo::ToString(type);
    }
    EXPECT_NE(data->GetBoardInfo(BoardType::TqAccountError, 424242), nullptr);  // the 300001 fallback exists
    EXPECT_EQ(data->console(), "popupboard 弹窗id errorCode");
}

}  // namespace
