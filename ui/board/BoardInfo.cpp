/*
 * Holds the definition of one board: its texts, links, buttons, flags and logging choices. A
 * definition is either read from JSON through the nested FromJson functions or assembled in code
 * with the constructor and the chained setters. Texts are stored as localization keys and resolved
 * by the getters, while ToLog writes the stored keys. The board's group is not stored here but
 * looked up in the board manager's data.
 */
#include "ui/board/BoardInfo.h"

#include <algorithm>

#include "core/TextFormat.h"
#include "hub/LocalizeAOTSO.h"
#include "platform/engine/EnumNames.h"
#include "platform/ui/UiJsonValues.h"
#include "ui/board/WindowBoardManager.h"

namespace bingo {

namespace {

// The type given to boards that are assembled in code by the constructor below.
constexpr BoardType kCustomType = BoardType::Custom;

// Puts a comma before each value but the first, so the codes 1 and 2 give "1,2" and an empty list
// gives an empty string.
template <class T, class Describe>
std::string Joined(const std::vector<T>& values, Describe describe) {
    std::string joined;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) joined += ",";
        joined += describe(values[i]);
    }
    return joined;
}

// Keeps the order of the JSON array, which matters because the lookups by link type return the
// first match.
std::vector<BoardInfo::RichText> ReadRichTexts(const engine::JsonReader& reader, std::string_view key) {
    std::vector<BoardInfo::RichText> list;
    for (const engine::JsonReader& entry : reader.Objects(key))
        list.push_back(BoardInfo::RichText::FromJson(entry));
    return list;
}

// A missing key gives a default Button, without asking the reader for an object that is not there.
BoardInfo::Button ReadButton(const engine::JsonReader& reader, std::string_view key) {
    return reader.Has(key) ? BoardInfo::Button::FromJson(reader.Object(key)) : BoardInfo::Button();
}

}  // namespace

// --- Button -------------------------------------------------------------------------------------------

BoardInfo::Button::Button(std::string buttonText, BoardButtonEvent buttonEvent, bool isCloseBoard)
    : isHas_(true),
      buttonText_(std::move(buttonText)),
      buttonEvent_(buttonEvent),
      isCloseBoard_(isCloseBoard) {}

// Looks the key up on each call and returns the result by value; the stored key stays as it was.
std::string BoardInfo::Button::ButtonText() const { return LocalizeAOTSO::GetString(buttonText_); }

// The setters return the button itself so that calls can be chained. None of them touches isHas_,
// which is set by the constructor with arguments and by FromJson.
BoardInfo::Button& BoardInfo::Button::SetButtonText(std::string text) {
    buttonText_ = std::move(text);
    return *this;
}

BoardInfo::Button& BoardInfo::Button::SetButtonEvent(BoardButtonEvent buttonEvent) {
    buttonEvent_ = buttonEvent;
    return *this;
}

BoardInfo::Button& BoardInfo::Button::SetCloseBoard(bool isCloseBoard) {
    isCloseBoard_ = isCloseBoard;
    return *this;
}

std::string BoardInfo::Button::ToLog() const {
    // An absent button adds nothing to the board's log line, not even an empty field.
    if (!isHas_) return {};
    std::string log = "button:" + TextFormat::Format("button event:{0},button text:{1},",
                                                     ToString(buttonEvent_), buttonText_);
    // The board to open has a meaning for this event alone. For other events it may just hold the
    // fallback from FromJson, so it is left out of the log.
    if (buttonEvent_ == BoardButtonEvent::OpenBoard)
        log += TextFormat::Format("open board:{0},", ToString(openBoardType_));
    return log + TextFormat::Format("is close board:{0};", isCloseBoard_);
}

BoardInfo::Button BoardInfo::Button::FromJson(const engine::JsonReader& reader) {
    Button button;
    // The presence of the object is not enough: a button whose JSON lacks "isHas" counts as absent
    // and is not logged, even if its other fields are filled.
    button.isHas_ = reader.Get<bool>("isHas", false);
    button.buttonText_ = reader.Get<std::string>("buttonText", {});
    button.buttonEvent_ = reader.Get<BoardButtonEvent>("buttonEvent", BoardButtonEvent::Null);
    // HttpDNSError is merely the value for a missing key, so it says nothing unless the event is
    // OpenBoard.
    button.openBoardType_ = reader.Get<BoardType>("openBoardType", BoardType::HttpDNSError);
    button.isCloseBoard_ = reader.Get<bool>("isCloseBoard", false);
    // Has to come after the reads: the reader is given no list of keys, so a new field must be
    // read above this line to count as known.
    reader.RejectUnknownKeys();
    return button;
}

// --- RichText -----------------------------------------------------------------------------------------

BoardInfo::RichText BoardInfo::RichText::FromJson(const engine::JsonReader& reader) {
    RichText link;
    link.linkEventType_ = reader.Get<LinkEventType>("linkEventType", LinkEventType::Goto);
    // All three addresses are read whatever this flag says; choosing between them is left to the
    // user of the link.
    link.isDifferentiateAndroidOrIos_ = reader.Get<bool>("isDifferentiateAndroidOrIos", false);
    link.linkUrl_ = reader.Get<std::string>("linkUrl", {});
    link.androidUrl_ = reader.Get<std::string>("androidUrl", {});
    link.iosUrl_ = reader.Get<std::string>("iosUrl", {});
    link.copyText_ = reader.Get<std::string>("copyText", {});
    reader.RejectUnknownKeys();
    return link;
}

// --- BoardInfo ------------------------------------------------------------------------------------------

BoardInfo::BoardInfo(std::string title, std::string content, std::optional<Button> button1,
                     std::optional<Button> button2, std::int32_t priority, std::string subContent,
                     std::vector<BoardFlagType> boardFlagTypes)
    : boardType_(kCustomType),
      title_(std::move(title)),
      content_(std::move(content)),
      subContent_(std::move(subContent)),
      priority_(priority) {
    // A button that is not given leaves the member at its default, the same state that a missing
    // key gives when reading JSON.
    if (button1) button1_ = std::move(*button1);
    if (button2) button2_ = std::move(*button2);
    // Appends to the list instead of assigning it, so flags the member starts with would be kept.
    listFlag_.insert(listFlag_.end(), boardFlagTypes.begin(), boardFlagTypes.end());
}

// The three texts are resolved on each call, so the setters below must be given keys of the same
// sort, not text that has already been looked up.
std::string BoardInfo::Title() const { return LocalizeAOTSO::GetString(title_); }
std::string BoardInfo::Content() const { return LocalizeAOTSO::GetString(content_); }
std::string BoardInfo::SubContent() const { return LocalizeAOTSO::GetString(subContent_); }

BoardInfo& BoardInfo::SetTitle(std::string title) {
    title_ = std::move(title);
    return *this;
}

BoardInfo& BoardInfo::SetContent(std::string content) {
    content_ = std::move(content);
    return *this;
}

BoardInfo& BoardInfo::SetSubContent(std::string subContent) {
    subContent_ = std::move(subContent);
    return *this;
}

BoardInfo& BoardInfo::SetButton1(Button button) {
    button1_ = std::move(button);
    return *this;
}

BoardInfo& BoardInfo::SetButton2(Button button) {
    button2_ = std::move(button);
    return *this;
}

bool BoardInfo::ContainsFlag(BoardFlagType flag) const {
    return std::find(listFlag_.begin(), listFlag_.end(), flag) != listFlag_.end();
}

BoardGroupType BoardInfo::GetBoardGroupType() const {
    // The group depends on the manager's current board data, so the answer can change once data is
    // there. Without data it is Tcp, which is also the answer for a type in no group; a caller
    // cannot tell the two cases apart.
    const auto data = WindowBoardManager::Instance().GameDataBoardSo();
    return data ? data->GetBoardGroupType(boardType_) : BoardGroupType::Tcp;
}

// Returns a pointer into the given list, or null if no link has the type. With two links of one
// type, the second is never returned.
const BoardInfo::RichText* BoardInfo::FirstOfType(const std::vector<RichText>& list,
                                                  LinkEventType linkEventType) {
    const auto found = std::find_if(list.begin(), list.end(), [linkEventType](const RichText& link) {
        return link.LinkEventTypeValue() == linkEventType;
    });
    return found == list.end() ? nullptr : &*found;
}

// The pointer leads into this board's own list, so it must not be kept after the board is
// destroyed or its links are replaced. The same holds for the two lookups below.
const BoardInfo::RichText* BoardInfo::GetTitleRichText(LinkEventType linkEventType) const {
    return FirstOfType(listTitleRichText_, linkEventType);
}

const BoardInfo::RichText* BoardInfo::GetContentRichText(LinkEventType linkEventType) const {
    return FirstOfType(listContentRichText_, linkEventType);
}

const BoardInfo::RichText* BoardInfo::GetSubContentRichText(LinkEventType linkEventType) const {
    return FirstOfType(listSubContentRichText_, linkEventType);
}

// Writes one line of "name:value" fields separated by semicolons. Texts appear as their stored
// keys, so the line does not depend on the localization lookup. Links, fonts, colors and
// alignments are not part of it.
std::string BoardInfo::ToLog() const {
    const auto code = [](std::int64_t value) { return std::to_string(value); };
    // Generic so that one function serves both the flags and the tags; the ToString overload is
    // picked by the type of the value.
    const auto name = [](auto value) { return ToString(value); };
    // The button logs bring their own closing semicolon, so none is added after them; that way an
    // absent button leaves no stray separator. The last field ends the line without one.
    return TextFormat::Format("board type:{0};", ToString(boardType_)) + "title:" + title_ + ";" +
           "content:" + content_ + ";" + "sub content:" + subContent_ + ";" +
           "error code list:" + Joined(listErrorCode_, code) + ";" +
           TextFormat::Format("error code show type:{0};", ToString(showErrorCode_)) + button1_.ToLog() +
           button2_.ToLog() + "flag list:" + Joined(listFlag_, name) + ";" +
           "tag list:" + Joined(listTag_, name) + ";" + TextFormat::Format("priority:{0};", priority_) +
           TextFormat::Format("is disconnect tcp:{0};", isDisconnectTcp_) +
           TextFormat::Format("log up button:{0}", ToString(logUpButton_));
}

BoardInfo BoardInfo::FromJson(const engine::JsonReader& reader) {
    using engine::ui::UiJsonValues;
    // Starts from a default board and passes its current values as fallbacks, so the defaults for
    // type, sizes, colors, alignments and priority stay in the class definition. Texts and lists
    // fall back to empty instead.
    BoardInfo info;
    info.boardType_ = reader.Get<BoardType>("boardType", info.boardType_);
    info.listErrorCode_ = reader.Get<std::vector<std::int64_t>>("listErrorCode", {});
    info.showErrorCode_ = reader.Get<ShowErrorCode>("showErrorCode", info.showErrorCode_);
    info.title_ = reader.Get<std::string>("title", {});
    info.listTitleRichText_ = ReadRichTexts(reader, "listTitleRichText");
    info.content_ = reader.Get<std::string>("content", {});
    info.contentFontSize_ = reader.Get<std::int32_t>("contentFontSize", info.contentFontSize_);
    info.contentColor_ = UiJsonValues::ReadColor(reader, "contentColor", info.contentColor_);
    info.listContentRichText_ = ReadRichTexts(reader, "listContentRichText");
    info.contentAlignment_ = reader.Get<AlignmentType>("contentAlignment", info.contentAlignment_);
    info.subContent_ = reader.Get<std::string>("subContent", {});
    info.subContentFontSize_ = reader.Get<std::int32_t>("subContentFontSize", info.subContentFontSize_);
    info.subContentColor_ = UiJsonValues::ReadColor(reader, "subContentColor", info.subContentColor_);
    info.listSubContentRichText_ = ReadRichTexts(reader, "listSubContentRichText");
    info.subContentAlignment_ = reader.Get<AlignmentType>("subContentAlignment", info.subContentAlignment_);
    info.button1_ = ReadButton(reader, "button1");
    info.button2_ = ReadButton(reader, "button2");
    info.listFlag_ = reader.Get<std::vector<BoardFlagType>>("listFlag", {});
    info.listTag_ = reader.Get<std::vector<BoardEventTag>>("listTag", {});
    info.priority_ = reader.Get<std::int32_t>("priority", info.priority_);
    info.showLog_ = reader.Get<std::string>("showLog", {});
    info.reasonLog_ = reader.Get<std::string>("reasonLog", {});
    info.logUpButton_ = reader.Get<LogUpButton>("logUpButton", info.logUpButton_);
    info.isDisconnectTcp_ = reader.Get<bool>("isDisconnectTcp", false);
    // As in the nested types, this follows the last read. Buttons and links check their own keys,
    // since each is read through its own reader.
    reader.RejectUnknownKeys();
    return info;
}

// The names are listed by hand, so a member added to the enumeration needs a row here to be
// printed by name in ToLog.
std::string ToString(BoardInfo::ShowErrorCode value) {
    static constexpr engine::EnumName<BoardInfo::ShowErrorCode> kNames[] = {
        {BoardInfo::ShowErrorCode::No, "No"},
        {BoardInfo::ShowErrorCode::ShowHasConfig, "ShowHasConfig"},
        {BoardInfo::ShowErrorCode::Show, "Show"}};
    return engine::EnumText(value, kNames);
}

std::string ToString(BoardInfo::LogUpButton value) {
    static constexpr engine::EnumName<BoardInfo::LogUpButton> kNames[] = {
        {BoardInfo::LogUpButton::ContactUs, "ContactUs"}, {BoardInfo::LogUpButton::ReportBUG, "ReportBUG"}};
    return engine::EnumText(value, kNames);
}

}  // namespace bingo
