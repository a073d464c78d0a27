#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/JsonReader.h"
#include "platform/ui/Color.h"
#include "ui/board/BoardButtonEvent.h"
#include "ui/board/BoardEventTag.h"
#include "ui/board/BoardFlagType.h"
#include "ui/board/BoardGroupType.h"
#include "ui/board/BoardType.h"
#include "ui/board/LinkEventType.h"

namespace bingo {

// One message-board definition: its texts (localisation keys, resolved each time they are read
// through their plain accessors), buttons, links, priority and behaviour. Definitions of the board
// data are shared and read-only; a caller that wants to change one copies it. The builders are for
// definitions the caller owns, such as those made with the custom constructor.
class BoardInfo {
public:
    enum class ShowErrorCode : std::int32_t { No = 0, ShowHasConfig = 1, Show = 2 };
    enum class LogUpButton : std::int32_t { ContactUs = 0, ReportBUG = 1 };
    enum class AlignmentType : std::int32_t { Left = 0, Center = 1, Right = 2 };
    // Declared for the data's editing tools; nothing reads it.
    enum class RichTextType : std::int32_t { Color = 0, Size = 1, LinkEvent = 2, Underline = 3 };

    // A board button and its action.
    class Button {
    public:
        // A button that is not shown.
        Button() = default;
        Button(std::string buttonText, BoardButtonEvent buttonEvent, bool isCloseBoard);

        bool IsHas() const { return isHas_; }
        BoardButtonEvent ButtonEvent() const { return buttonEvent_; }
        BoardType OpenBoardType() const { return openBoardType_; }
        bool IsCloseBoard() const { return isCloseBoard_; }
        std::string ButtonText() const;  // localised
        const std::string& ButtonTextRaw() const { return buttonText_; }

        Button& SetButtonText(std::string text);
        Button& SetButtonEvent(BoardButtonEvent buttonEvent);
        Button& SetCloseBoard(bool isCloseBoard);

        std::string ToLog() const;
        static Button FromJson(const engine::JsonReader& reader);

    private:
        bool isHas_ = false;
        std::string buttonText_;
        BoardButtonEvent buttonEvent_ = BoardButtonEvent::Null;
        BoardType openBoardType_ = BoardType::HttpDNSError;
        bool isCloseBoard_ = false;
    };

    // One link action of a board text.
    class RichText {
    public:
        LinkEventType LinkEventTypeValue() const { return linkEventType_; }
        bool IsDifferentiateAndroidOrIos() const { return isDifferentiateAndroidOrIos_; }
        const std::string& LinkUrl() const { return linkUrl_; }
        const std::string& AndroidUrl() const { return androidUrl_; }
        const std::string& IosUrl() const { return iosUrl_; }
        const std::string& CopyText() const { return copyText_; }

        static RichText FromJson(const engine::JsonReader& reader);

    private:
        LinkEventType linkEventType_ = LinkEventType::Goto;
        bool isDifferentiateAndroidOrIos_ = false;
        std::string linkUrl_;
        std::string androidUrl_;
        std::string iosUrl_;
        std::string copyText_;
    };

    // A definition with every default.
    BoardInfo() = default;
    // A definition made in code: type `Custom`, the given texts (keys), buttons and priority, and
    // the flags appended.
    BoardInfo(std::string title, std::string content, std::optional<Button> button1 = std::nullopt,
              std::optional<Button> button2 = std::nullopt, std::int32_t priority = 1,
              std::string subContent = {}, std::vector<BoardFlagType> boardFlagTypes = {});

    BoardType BoardTypeValue() const { return boardType_; }
    std::string boardTypeName() const { return ToString(boardType_); }
    std::int32_t boardTypeNum() const { return static_cast<std::int32_t>(boardType_); }
    const std::vector<std::int64_t>& ListErrorCode() const { return listErrorCode_; }
    ShowErrorCode ShowErrorCodeType() const { return showErrorCode_; }
    const std::vector<RichText>& ListTitleRichText() const { return listTitleRichText_; }
    std::int32_t ContentFontSize() const { return contentFontSize_; }
    engine::ui::Color ContentColor() const { return contentColor_; }
    const std::vector<RichText>& ListContentRichText() const { return listContentRichText_; }
    AlignmentType ContentAlignmentType() const { return contentAlignment_; }
    std::int32_t SubContentFontSize() const { return subContentFontSize_; }
    engine::ui::Color SubContentColor() const { return subContentColor_; }
    const std::vector<RichText>& ListSubContentRichText() const { return listSubContentRichText_; }
    AlignmentType SubContentAlignmentType() const { return subContentAlignment_; }
    const Button& Button1() const { return button1_; }
    const Button& Button2() const { return button2_; }
    const std::vector<BoardFlagType>& ListFlag() const { return listFlag_; }
    const std::vector<BoardEventTag>& ListTag() const { return listTag_; }
    std::int32_t Priority() const { return priority_; }
    const std::string& ShowLog() const { return showLog_; }
    const std::string& ReasonLog() const { return reasonLog_; }
    LogUpButton LogUpButtonType() const { return logUpButton_; }
    bool IsDisconnectTcp() const { return isDisconnectTcp_; }

    // Localised texts, and their keys.
    std::string Title() const;
    std::string Content() const;
    std::string SubContent() const;
    const std::string& TitleRaw() const { return title_; }
    const std::string& ContentRaw() const { return content_; }
    const std::string& SubContentRaw() const { return subContent_; }

    // Builders: each stores its argument (texts as keys) and returns this definition.
    BoardInfo& SetTitle(std::string title);
    BoardInfo& SetContent(std::string content);
    BoardInfo& SetSubContent(std::string subContent);
    BoardInfo& SetButton1(Button button);
    BoardInfo& SetButton2(Button button);

    bool ContainsFlag(BoardFlagType flag) const;
    // The group of this definition's type in the board data that the board manager holds.
    BoardGroupType GetBoardGroupType() const;
    // The first link action of that text's list with the type, or null.
    const RichText* GetTitleRichText(LinkEventType linkEventType) const;
    const RichText* GetContentRichText(LinkEventType linkEventType) const;
    const RichText* GetSubContentRichText(LinkEventType linkEventType) const;

    std::string ToLog() const;
    static BoardInfo FromJson(const engine::JsonReader& reader);

private:
    static const RichText* FirstOfType(const std::vector<RichText>& list, LinkEventType linkEventType);

    BoardType boardType_ = BoardType::HttpDNSError;
    std::vector<std::int64_t> listErrorCode_;
    ShowErrorCode showErrorCode_ = ShowErrorCode::No;
    std::string title_;
    std::vector<RichText> listTitleRichText_;
    std::string content_;
    std::int32_t contentFontSize_ = 48;
    engine::ui::Color contentColor_{120.0F / 255.0F, 49.0F / 255.0F, 11.0F / 255.0F, 1.0F};
    std::vector<RichText> listContentRichText_;
    AlignmentType contentAlignment_ = AlignmentType::Center;
    std::string subContent_;
    std::int32_t subContentFontSize_ = 48;
    engine::ui::Color subContentColor_{98.0F / 255.0F, 133.0F / 255.0F, 23.0F / 255.0F, 1.0F};
    std::vector<RichText> listSubContentRichText_;
    AlignmentType subContentAlignment_ = AlignmentType::Center;
    Button button1_;
    Button button2_;
    std::vector<BoardFlagType> listFlag_;
    std::vector<BoardEventTag> listTag_;
    std::int32_t priority_ = 0;
    std::string showLog_;
    std::string reasonLog_;
    LogUpButton logUpButton_ = LogUpButton::ContactUs;
    bool isDisconnectTcp_ = false;
};

std::string ToString(BoardInfo::ShowErrorCode value);
std::string ToString(BoardInfo::LogUpButton value);

}  // namespace bingo
