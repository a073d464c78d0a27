/*
 * Shows one board definition at a time and carries out its buttons and text links. Init attaches
 * the click handlers, and Show stores the definition and error code, reports them to the log and
 * analytics, then fills the view from them. Later clicks read the same stored definition, so until
 * one is stored the two board buttons and the links do nothing. Button actions are passed on to
 * WindowBoardManager, which also supplies the data for replacement error texts, while link clicks
 * are resolved here.
 */
#include "ui/board/WindowBoard.h"

#include "core/BLog.h"
#include "core/InvariantText.h"
#include "core/TextFormat.h"
#include "hub/Analytics.h"
#include "hub/GameEntity.h"
#include "platform/engine/Engine.h"
#include "platform/ui/LayoutRebuilder.h"
#include "sdk/AccountId.h"
#include "sdk/PlayerServices.h"
#include "ui/DevicePlatform.h"
#include "ui/board/WindowBoardManager.h"

namespace bingo {

namespace {

// The store page rather than a web address.
constexpr std::string_view kAppStoreUrl = "go_to_appstore";

// A board link opens a web page or a store page, nothing else (no script or file addresses).
bool IsOpenableUrl(std::string_view url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos) return false;
    const std::string scheme = InvariantText::ToLower(url.substr(0, colon));
    return scheme == "http" || scheme == "https" || scheme == "market";
}

// Board texts write a line break as the two characters backslash and n.
std::string WithLineBreaks(std::string text) {
    // Each search resumes just after the break that was put in. For the four characters a,
    // backslash, n, b the match is at 1, the text shrinks to three characters and the search goes
    // on from 2.
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) {
        text.replace(at, 2, "\n");
    }
    return text;
}

engine::ui::TextAnchor Anchor(BoardInfo::AlignmentType alignment) {
    switch (alignment) {
        case BoardInfo::AlignmentType::Left:
            return engine::ui::TextAnchor::MiddleLeft;
        case BoardInfo::AlignmentType::Right:
            return engine::ui::TextAnchor::MiddleRight;
        // Center lands here, and so does a number outside the enum.
        default:
            return engine::ui::TextAnchor::MiddleCenter;
    }
}

void SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

// The overload for bound components: a weak reference whose target is gone is skipped.
template <class C>
void SetActive(const engine::Weak<C>& component, bool active) {
    if (C* target = component.Get()) target->GetGameObject().SetActive(active);
}

// Returns a pointer into `datas`, so it must not outlive that list. The pointer form of any_cast
// gives null instead of throwing when the first value is not a std::string; a stored const char*
// also gives null.
const std::string* FirstText(const BoardParams& datas) {
    if (datas.empty()) return nullptr;
    return std::any_cast<std::string>(&datas.front());
}

std::string AppVersion() { return engine::Engine::Current().GetApplication().version; }

}  // namespace

std::vector<ComponentBinder::Binding> WindowBoard::Bindings() const {
    // The base window's bindings come first and this window's own are appended, so dropping this
    // call would lose the base ones.
    auto bindings = WindowBase::Bindings();
    const std::vector<ComponentBinder::Binding> own = {
        ComponentBinder::Bind<&WindowBoard::btnContactUs>("btnContactUs", {"root/btnContactUs", ""}),
        ComponentBinder::Bind<&WindowBoard::btnReportBUG>("btnReportBUG", {"root/btnReportBUG", ""}),
        ComponentBinder::Bind<&WindowBoard::tmpTitle>("tmpTitle", {"root/title/tmpTitle", ""}),
        ComponentBinder::Bind<&WindowBoard::tmpContent1>("tmpContent1", {"root/Content/tmpContent1", ""}),
        ComponentBinder::Bind<&WindowBoard::tmpContent2>("tmpContent2", {"root/Content/tmpContent2", ""}),
        ComponentBinder::Bind<&WindowBoard::btn1>("btn1", {"root/nodeBtn/btn1", ""}),
        ComponentBinder::Bind<&WindowBoard::tmpBtnText1>("tmpBtnText1",
                                                         {"root/nodeBtn/btn1/tmpBtnText1", ""}),
        ComponentBinder::Bind<&WindowBoard::btn2>("btn2", {"root/nodeBtn/btn2", ""}),
        ComponentBinder::Bind<&WindowBoard::tmpBtnText2>("tmpBtnText2",
                                                         {"root/nodeBtn/btn2/tmpBtnText2", ""}),
        ComponentBinder::Bind<&WindowBoard::tmpMisc>("tmpMisc", {"root/tmpMisc", ""}),
        ComponentBinder::Bind<&WindowBoard::nodePositions>("nodePositions",
                                                           {"root/Content/nodePositions", ""}),
        ComponentBinder::Bind<&WindowBoard::Content>("Content", {"root/Content", ""}),
    };
    bindings.insert(bindings.end(), own.begin(), own.end());
    return bindings;
}

void WindowBoard::OnClose() { WindowBoardManager::OnWindowClosed(*this); }

void WindowBoard::Init() {
    WindowBase::Init();
    // Without a label or a link component the weak reference stays empty, and the loop at the end
    // of Init passes over it.
    if (engine::ui::Text* text = tmpContent1.Get())
        contentLink1 = text->GetGameObject().GetComponent<RichTextLink>();
    if (engine::ui::Text* text = tmpContent2.Get())
        contentLink2 = text->GetGameObject().GetComponent<RichTextLink>();

    // Each handler holds the window while it runs: a click that closes the board disposes the window.
    const std::weak_ptr<WindowBoard> self = std::static_pointer_cast<WindowBoard>(shared_from_this());
    // The listener captures a weak pointer, so a button does not keep its window alive, and a
    // click after the window is gone does nothing. Getting that pointer needs the window to be
    // owned by a shared_ptr already when Init runs.
    const auto attach = [&self](const engine::Weak<engine::ui::Button>& button,
                                void (WindowBoard::*handler)()) {
        if (engine::ui::Button* target = button.Get()) {
            target->onClick.AddListener([self, handler] {
                if (const auto window = self.lock()) ((*window).*handler)();
            });
        }
    };
    attach(btn1, &WindowBoard::OnBtn1Click);
    attach(btn2, &WindowBoard::OnBtn2Click);
    attach(btnContactUs, &WindowBoard::OnBtnContactUsClick);
    attach(btnReportBUG, &WindowBoard::OnBtnReportBUGClick);
    for (const engine::Weak<RichTextLink>& link : {contentLink1, contentLink2}) {
        if (RichTextLink* target = link.Get()) {
            target->ActionOnClickLink = [self](LinkEventType type, const std::string& key) {
                if (const auto window = self.lock()) window->ActionOnClickLink(type, key);
            };
        }
    }
}

void WindowBoard::Show(std::shared_ptr<const BoardInfo> boardInfo, std::int64_t code,
                       const BoardParams& datas) {
    // A null definition changes nothing: the board shown before stays, with its error code.
    if (!boardInfo) return;
    // Both members are stored first because the logging, tracking and refresh below read them
    // instead of taking arguments.
    _boardInfo = std::move(boardInfo);
    errorCode = code;
    BLog::LogFormat("{0} show:error code:{1}; {2}", logHead, errorCode, _boardInfo->ToLog());
    const TrackParams shown{{"boardtype", std::to_string(_boardInfo->boardTypeNum())},
                            {"errorCode", std::to_string(errorCode)}};
    // This event goes out for every board shown; Track adds a second one only for definitions that
    // name their own.
    analytics::TrackUIClick("windowboard_show", &shown);
    Track(datas);
    RefreshView();
}

// Gives the starting values for Track: a reason for these five connection boards, nothing for
// others. It reads the definition unchecked, so the caller must have made sure there is one.
std::optional<TrackParams> WindowBoard::TcpErrorTrack() const {
    switch (_boardInfo->BoardTypeValue()) {
        case BoardType::JoinRoomTcpOffLine:
        case BoardType::BingoBeforeNotBuyCardOffLine:
        case BoardType::BingoBeforeHaveCardOffLinePingSuccess:
        case BoardType::BingoOffLine:
        case BoardType::RoundOverTcpOffLineForRefund:
            return TrackParams{{"reason", GetReason()}};
        default:
            return std::nullopt;
    }
}

// Sends the definition's own event, named by its ShowLog text; an empty name means no event. A
// VersionIsLowIOS board with no reason text, for example, sends just platform = ios.
void WindowBoard::Track(const BoardParams& datas) {
    if (!_boardInfo || _boardInfo->ShowLog().empty()) return;
    std::optional<TrackParams> extras = TcpErrorTrack();
    // Creates the parameter set on first use, so a board with nothing to add still ends with none.
    const auto set = [&extras](std::string key, std::string value) {
        if (!extras) extras.emplace();
        extras->Set(std::move(key), std::move(value));
    };
    // Set after the connection reason, under the same key.
    if (!_boardInfo->ReasonLog().empty()) set("reason", _boardInfo->ReasonLog());
    const BoardType type = _boardInfo->BoardTypeValue();
    if (type == BoardType::TqAccountError) set("code", std::to_string(errorCode));
    if (type == BoardType::ForceUpdateAndroid || type == BoardType::VersionIsLowAndroid)
        set("platform", "android");
    if (type == BoardType::ForceUpdateIOS || type == BoardType::VersionIsLowIOS) set("platform", "ios");
    if (type == BoardType::VantorReqSendFailPingSuccess) {
        set("ping", "success");
    } else if (type == BoardType::VantorReqSendFailPingFail) {
        set("ping", "fail");
    } else if (const std::string* text = FirstText(datas);
               type == BoardType::UpdateManifest && text != nullptr) {
        // Only a text can be sent; another kind of value is left out.
        set("errorinfo", *text);
    }
    // Passes null, not an empty set, when no value was gathered.
    analytics::TrackUIClick(_boardInfo->ShowLog(), extras ? &*extras : nullptr);
}

// Rebuilds the whole view from the stored definition and error code, so it can run again at any
// time; without a definition it leaves the view alone.
void WindowBoard::RefreshView() {
    if (!_boardInfo) return;
    const BoardInfo& info = *_boardInfo;
    SetActive(nodePositions.Get(), false);

    if (engine::ui::Text* title = tmpTitle.Get()) {
        std::string text = info.Title();
        // With Dev() on, the type number follows the title in red.
        if (GameEntity::Dev()) text += TextFormat::Format("<color=red>{0}</color>", info.boardTypeNum());
        title->SetText(WithLineBreaks(std::move(text)));
    }

    std::optional<ErrorDetail> detail;
    if (const auto& data = WindowBoardManager::Instance().GameDataBoardSo()) {
        detail = data->GetErrorDetail(errorCode, info.BoardTypeValue());
    }
    // Logged even when the detail is not going to replace the text.
    if (detail) BLog::Log(std::string(logHead) + " " + detail->ToLog());

    const bool replaced = detail && detail->IsShowContent();
    const std::string content = info.Content();
    // A replacement makes the label visible even if the definition's own content is empty. Only
    // the words change: size, colour and alignment still come from the definition.
    RefreshText(tmpContent1.Get(), replaced ? detail->Content() : content, !content.empty() || replaced,
                info.ContentFontSize(), info.ContentColor(), info.ContentAlignmentType());
    const std::string subContent = info.SubContent();
    RefreshText(tmpContent2.Get(), subContent, !subContent.empty(), info.SubContentFontSize(),
                info.SubContentColor(), info.SubContentAlignmentType());

    RefreshButton(btn1.Get(), tmpBtnText1.Get(), info.Button1());
    RefreshButton(btn2.Get(), tmpBtnText2.Get(), info.Button2());

    if (engine::ui::Text* misc = tmpMisc.Get()) misc->SetText(SmallPrint());
    SetActive(btnContactUs, info.LogUpButtonType() == BoardInfo::LogUpButton::ContactUs);
    SetActive(btnReportBUG, info.LogUpButtonType() == BoardInfo::LogUpButton::ReportBUG);
    // Comes last, since the layout depends on the texts and on which objects are active, all set
    // above.
    if (engine::ui::RectTransform* content = Content.Get())
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
}

void WindowBoard::RefreshText(engine::ui::Text* label, const std::string& text, bool shown,
                              std::int32_t fontSize, engine::ui::Color color,
                              BoardInfo::AlignmentType alignment) {
    if (label == nullptr) return;
    label->GetGameObject().SetActive(shown);
    // A hidden label keeps its old text and style; they are all set again the next time it is
    // shown.
    if (!shown) return;
    label->fontSize = static_cast<float>(fontSize);
    label->color = color;
    label->SetText(WithLineBreaks(text));
    label->alignment = Anchor(alignment);
}

void WindowBoard::RefreshButton(engine::ui::Button* button, engine::ui::Text* label,
                                const BoardInfo::Button& definition) {
    // Label and button are checked separately, so either may be missing. The text of a button that
    // is not shown is left as it was.
    if (definition.IsHas() && label != nullptr) label->SetText(WithLineBreaks(definition.ButtonText()));
    if (button != nullptr) button->GetGameObject().SetActive(definition.IsHas());
}

// Builds the two small lines: the account id or the error code, then the app version. Code 1001
// with Show gives "1001" above "ver:" and the version; code 0 or -1 gives the account id whatever
// the setting.
std::string WindowBoard::SmallPrint() const {
    const std::string version = AppVersion();
    std::string accountLine = CurrentQpid() + "\n" + "ver:" + version;
    std::string codeLine = TextFormat::Format("{0}\nver:{1}", errorCode, version);
    if (errorCode < 1) return accountLine;
    switch (_boardInfo->ShowErrorCodeType()) {
        case BoardInfo::ShowErrorCode::Show:
            return codeLine;
        case BoardInfo::ShowErrorCode::ShowHasConfig:
            // Only asks whether the definition lists codes at all, not whether the current one is
            // among them.
            return _boardInfo->ListErrorCode().empty() ? accountLine : codeLine;
        default:
            return accountLine;
    }
}

void WindowBoard::OnBtn1Click() {
    // The local shared pointer keeps the definition alive for the whole click, even if closing the
    // board replaces the stored one.
    if (const auto shown = _boardInfo) TriggerButtonEvent(shown->BoardTypeValue(), shown->Button1());
}

void WindowBoard::OnBtn2Click() {
    if (const auto shown = _boardInfo) TriggerButtonEvent(shown->BoardTypeValue(), shown->Button2());
}

void WindowBoard::TriggerButtonEvent(BoardType boardType, const BoardInfo::Button& button) {
    // A copy: closing the board may show another definition and drop this one.
    const BoardInfo::Button pressed = button;  // NOLINT(performance-unnecessary-copy-initialization)
    BLog::Log(std::string(logHead) + " click " + pressed.ToLog());
    const TrackParams clicked{
        {"buttontype", std::to_string(static_cast<std::int32_t>(pressed.ButtonEvent()))}};
    analytics::TrackUIClick("windowboard_click", &clicked);
    // The board closes before the action runs, so a board that the action opens is not closed by
    // this same click.
    if (pressed.IsCloseBoard()) WindowBoardManager::Instance().CloseBoardWindow(true, false);
    OnTriggerButtonEvent(boardType, pressed);
}

void WindowBoard::OnTriggerButtonEvent(BoardType boardType, const BoardInfo::Button& button) {
    WindowBoardManager::Instance().TriggerButtonEvent(boardType, button);
}

void WindowBoard::OnBtnContactUsClick() {
    BLog::Log(std::string(logHead) + " click contactus");
    analytics::TrackUIClick("network_contactus");
    playerservices::ShowHelpShiftConversation();
}

void WindowBoard::OnBtnReportBUGClick() { BLog::Log(std::string(logHead) + " click ReportBUG"); }

// The key names the text that was clicked and so picks the list to search; an unknown key finds no
// link and ends the click. The lookup returns the first entry of the kind, so all Goto links in
// one text share one target.
void WindowBoard::ActionOnClickLink(LinkEventType linkEventType, const std::string& linkKey) {
    if (!_boardInfo) return;
    const BoardInfo::RichText* link = nullptr;
    if (linkKey == "tmpContent1") {
        link = _boardInfo->GetContentRichText(linkEventType);
    } else if (linkKey == "tmpContent2") {
        link = _boardInfo->GetSubContentRichText(linkEventType);
    } else if (linkKey == "tmpTitle") {
        link = _boardInfo->GetTitleRichText(linkEventType);
    }
    if (link == nullptr) return;
    engine::Application& application = engine::Engine::Current().GetApplication();
    // Copying needs no address, so it finishes before the platform choice and the scheme check.
    if (linkEventType == LinkEventType::Copy) {
        application.SetClipboardText(link->CopyText());
        return;
    }
    // Stops the None kind.
    if (linkEventType != LinkEventType::Goto) return;
    std::string url = link->LinkUrl();
    // A split link ignores its common URL and takes the one for the current platform; on a
    // platform that is neither Android nor iOS the click does nothing.
    if (link->IsDifferentiateAndroidOrIos()) {
        const DevicePlatform::Kind platform = DevicePlatform::Current();
        if (platform == DevicePlatform::Kind::Other) return;
        url = platform == DevicePlatform::Kind::Android ? link->AndroidUrl() : link->IosUrl();
    }
    BLog::Log(std::string(logHead) + " link click:" + ToString(linkEventType) + ",link key:" + linkKey +
              ",url:" + url);
    // Must be tested before the scheme check: this marker has no colon and would be refused there.
    if (url == kAppStoreUrl) {
        playerservices::GotoAppStore();
        return;
    }
    if (!IsOpenableUrl(url)) {
        BLog::Warning(std::string(logHead) +
                      " link not opened, only http, https and market addresses open:" + url);
        return;
    }
    application.OpenURL(url);
}

}  // namespace bingo
