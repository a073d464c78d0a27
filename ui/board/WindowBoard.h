#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hub/TrackParams.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/board/BoardWin.h"
#include "ui/board/RichTextLink.h"
#include "ui/view/WindowBase.h"

namespace bingo {

// The window that draws message boards: it lays a definition out, reports its showing and every click
// to analytics, shows the account id or the error code with the app version in its small print,
// hands button presses to the board manager and acts on the links of its texts.
class WindowBoard : public WindowBase {
public:
    static constexpr std::string_view logHead = "WindowBoard";

    // An insertion position and a text, offered to the game module.
    struct InsertString {
        InsertString(std::int32_t index, std::string text) : index(index), text(std::move(text)) {}
        std::int32_t index;
        std::string text;
    };

    explicit WindowBoard(engine::GameObject& transform) : WindowBase(transform) {}

    std::vector<ComponentBinder::Binding> Bindings() const override;
    void Init() override;
    void OnClose() override;

    virtual void Show(std::shared_ptr<const BoardInfo> boardInfo, std::int64_t errorCode = -1,
                      const BoardParams& datas = {});
    virtual void RefreshView();
    virtual void OnBtn1Click();
    virtual void OnBtn2Click();
    virtual void OnTriggerButtonEvent(BoardType boardType, const BoardInfo::Button& button);
    virtual void OnBtnContactUsClick();
    virtual void OnBtnReportBUGClick();

    // The click of a board button: logged, tracked, the board closed when the button says so, then
    // the action run with the type of the board that was clicked.
    void TriggerButtonEvent(BoardType boardType, const BoardInfo::Button& button);
    // The click of a link in one of the window's texts.
    void ActionOnClickLink(LinkEventType linkEventType, const std::string& linkKey);

    // The board's own analytics event, when the definition names one.
    void Track(const BoardParams& datas);
    std::optional<TrackParams> TcpErrorTrack() const;
    std::string GetReason() const { return {}; }

    const std::shared_ptr<const BoardInfo>& ShownBoard() const { return _boardInfo; }
    std::int64_t ErrorCode() const { return errorCode; }

private:
    void RefreshText(engine::ui::Text* label, const std::string& text, bool shown, std::int32_t fontSize,
                     engine::ui::Color color, BoardInfo::AlignmentType alignment);
    static void RefreshButton(engine::ui::Button* button, engine::ui::Text* label,
                              const BoardInfo::Button& definition);
    std::string SmallPrint() const;

    engine::Weak<engine::ui::Button> btnContactUs;
    engine::Weak<engine::ui::Button> btnReportBUG;
    engine::Weak<engine::ui::Text> tmpTitle;
    engine::Weak<engine::ui::Text> tmpContent1;
    engine::Weak<engine::ui::Text> tmpContent2;
    engine::Weak<engine::ui::Button> btn1;
    engine::Weak<engine::ui::Text> tmpBtnText1;
    engine::Weak<engine::ui::Button> btn2;
    engine::Weak<engine::ui::Text> tmpBtnText2;
    engine::Weak<engine::ui::Text> tmpMisc;
    engine::Weak<engine::GameObject> nodePositions;
    engine::Weak<engine::ui::RectTransform> Content;
    std::shared_ptr<const BoardInfo> _boardInfo;
    std::int64_t errorCode = -1;
    engine::Weak<RichTextLink> contentLink1;
    engine::Weak<RichTextLink> contentLink2;
};

}  // namespace bingo
