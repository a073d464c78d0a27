/*
 * Decides which message board is on screen and what its buttons do. The opening overloads turn a
 * board type into a definition and end in Enqueue, which shows the board, queues it or drops it by
 * comparing it with curShowBoard_. ShowBoard opens the window and may start the reachability
 * check; CloseBoard empties the screen and can admit the first waiting board through Enqueue
 * again. Button presses look in the manager's own handler map first and then in the registry of
 * service actions. That registry lives outside the manager, so services can register before an
 * instance exists.
 */
#include "ui/board/WindowBoardManager.h"

#include <algorithm>

#include "core/BLog.h"
#include "hub/Analytics.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MainThread.h"
#include "platform/ui/Canvas.h"
#include "ui/DevicePlatform.h"
#include "ui/board/WindowBoard.h"
#include "ui/view/WindowManager.h"

namespace bingo {

namespace {

// Holds the only instance. Some static functions read the slot directly to learn whether a manager
// exists, because Instance would create one.
std::unique_ptr<WindowBoardManager>& Slot() {
    static std::unique_ptr<WindowBoardManager> instance;
    return instance;
}

const std::string kBoardWindowPathText(WindowBoardManager::kBoardWindowPath);

// The actions that call back into the service whose failure the board shows; each service registers
// its own. The manager handles the others itself (or, as the data defines them, not at all).
constexpr BoardButtonEvent kServiceActions[] = {
    BoardButtonEvent::GotoAppStore,
    BoardButtonEvent::VantorReqSend,
    BoardButtonEvent::ReLogin,
    BoardButtonEvent::RetryInitAssetsPackage,
    BoardButtonEvent::RetryInitSdk,
    BoardButtonEvent::RetryDownloadVantor,
    BoardButtonEvent::RetryUpdateManifest,
    BoardButtonEvent::RetryDownloadFirstUpdate,
    BoardButtonEvent::RetryLateUpdateConfManifest,
    BoardButtonEvent::RetryLateUpdateConf,
};

bool IsServiceAction(BoardButtonEvent event) {
    return std::find(std::begin(kServiceActions), std::end(kServiceActions), event) !=
           std::end(kServiceActions);
}

struct RegisteredAction {
    BoardButtonEvent event;
    WindowBoardManager::Action action;
    Liveness life;
};

struct RegisteredCheck {
    WindowBoardManager::ReachabilityCheck check;
    Liveness life;
};

// What the services registered, apart from the manager, so that a service can register before the
// manager is first used.
struct Registrations {
    // Kept in order of registration, oldest first; the lookups rely on this to prefer the newest.
    std::vector<RegisteredAction> actions;
    std::vector<RegisteredCheck> reachabilityChecks;
};

Registrations& Registry() {
    static Registrations registrations;
    return registrations;
}

template <class Entry>
void DropDead(std::vector<Entry>& entries) {
    // Dead entries go only when a lookup calls this. It may move the remaining entries, so
    // pointers from an earlier lookup no longer hold.
    std::erase_if(entries, [](const Entry& entry) { return entry.life.expired(); });
}

// The newest live registrations answer.
const WindowBoardManager::Action* FindAction(BoardButtonEvent event) {
    auto& actions = Registry().actions;
    DropDead(actions);
    // Searches backwards from the latest registration. If two live services registered ReLogin,
    // the second one answers; once it is gone, the first answers again.
    const auto found = std::find_if(actions.rbegin(), actions.rend(),
                                    [event](const RegisteredAction& entry) { return entry.event == event; });
    // The pointer leads into the registry's vector and holds only until that vector changes, so
    // TriggerButtonEvent copies the action before running it.
    return found != actions.rend() ? &found->action : nullptr;
}

const WindowBoardManager::ReachabilityCheck* FindReachabilityCheck() {
    auto& checks = Registry().reachabilityChecks;
    DropDead(checks);
    return checks.empty() ? nullptr : &checks.back().check;
}

// Returns null when there is no engine, when the data is missing and when loading throws a
// standard exception, so the manager can still be constructed. Only the last two cases are logged.
std::shared_ptr<const GameDataBoardSO> LoadBoardData() {
    engine::Engine* engine = engine::Engine::TryCurrent();
    if (engine == nullptr) return nullptr;
    try {
        auto data = GameDataBoardSO::Load(engine->GetResources());
        if (!data) BLog::Error("WindowBoardManager: the board data \"data/gamedata_board\" is missing");
        return data;
    } catch (const std::exception& error) {
        BLog::Error(std::string("WindowBoardManager: the board data cannot be read: ") + error.what());
        return nullptr;
    }
}

engine::ui::Camera* FindUiCamera() {
    engine::Engine* engine = engine::Engine::TryCurrent();
    engine::GameObject* object = engine != nullptr ? engine->FindObject("UICamera") : nullptr;
    return object != nullptr ? object->GetComponent<engine::ui::Camera>() : nullptr;
}

bool IsBlocking(const BoardInfo& info) { return info.ContainsFlag(BoardFlagType::BlockingBoard); }

}  // namespace

WindowBoardManager& WindowBoardManager::Instance() {
    BINGO_MAIN_THREAD_ONLY("WindowBoardManager");
    auto& slot = Slot();
    if (!slot) {
        slot = std::make_unique<WindowBoardManager>(Key{});
        slot->uiCamera_ = FindUiCamera();
    }
    return *slot;
}

void WindowBoardManager::ResetForTesting() {
    Slot().reset();
    Registry() = Registrations{};
}

void WindowBoardManager::RegisterButtonAction(BoardButtonEvent buttonEvent, Action action, Liveness life) {
    BINGO_MAIN_THREAD_ONLY("WindowBoardManager");
    Registry().actions.push_back({buttonEvent, std::move(action), std::move(life)});
}

bool WindowBoardManager::HasButtonAction(BoardButtonEvent buttonEvent) {
    BINGO_MAIN_THREAD_ONLY("WindowBoardManager");
    return FindAction(buttonEvent) != nullptr;
}

void WindowBoardManager::RegisterReachabilityCheck(ReachabilityCheck check, Liveness life) {
    BINGO_MAIN_THREAD_ONLY("WindowBoardManager");
    Registry().reachabilityChecks.push_back({std::move(check), std::move(life)});
}

// Board data that fails to load leaves a null pointer: requests by type then do nothing, while a
// definition passed in directly can still show.
WindowBoardManager::WindowBoardManager(Key /*key*/) : gameDataBoardSo_(LoadBoardData()) {
    RegisterButtonEvent();
}

// --- Requests -------------------------------------------------------------------------------------------

void WindowBoardManager::OpenBoardWindow(BoardType boardTypeIOS, BoardType boardTypeAndroid) {
    BINGO_MAIN_THREAD_ONLY("WindowBoardManager");
    OpenBoardWindow(DevicePlatform::IsIOS() ? boardTypeIOS : boardTypeAndroid, BoardParams{});
}

void WindowBoardManager::OpenBoardWindow(BoardType boardType, BoardParams paramValueArray) {
    BINGO_MAIN_THREAD_ONLY("WindowBoardManager");
    OpenBoardWindow(boardType, Action{}, Action{}, Action{}, std::move(paramValueArray));
}

void WindowBoardManager::OpenBoardWindow(BoardType boardType, Action onNetworkDown, Action onPingSucceed,
                                         Action onPingFailed, BoardParams paramValueArray) {
    BINGO_MAIN_THREAD_ONLY("WindowBoardManager");
    if (!gameDataBoardSo_) return;
    OpenBoardWindow(gameDataBoardSo_->GetBoardInfo(boardType), std::move(onNetworkDown),
                    std::move(onPingSucceed), std::move(onPingFailed), -1, std::move(paramValueArray));
}

void WindowBoardManager::OpenBoardWindow(BoardType boardType, std::int64_t errorCode, Action onNetworkDown,
                                         Action onPingSucceed, Action onPingFailed,
                                         BoardParams paramValueArray) {
    BINGO_MAIN_THREAD_ONLY("WindowBoardManager");
    if (!gameDataBoardSo_) return;
    OpenBoardWindow(gameDataBoardSo_->GetBoardInfo(boardType, errorCode), std::move(onNetworkDown),
                    std::move(onPingSucceed), std::move(onPingFailed), errorCode, std::move(paramValueArray));
}

void WindowBoardManager::OpenBoardWindow(std::shared_ptr<const BoardInfo> boardInfo, Action onNetworkDown,
                                         Action onPingSucceed, Action onPingFailed, std::int64_t errorCode,
                                         BoardParams paramValueArray) {
    BINGO_MAIN_THREAD_ONLY("WindowBoardManager");
    Enqueue(BoardWin{std::move(boardInfo), std::move(onNetworkDown), std::move(onPingSucceed),
                     std::move(onPingFailed), errorCode, std::move(paramValueArray)});
}

// --- Admission --------------------------------------------------------------------------------------------

void WindowBoardManager::RaiseTags(const BoardInfo& boardInfo) {
    // Goes through AddTag, so a tag raised twice, as when a queued board is admitted later, is
    // kept once.
    for (const BoardEventTag tag : boardInfo.ListTag()) AddTag(tag);
}

bool WindowBoardManager::IsWaiting(BoardType boardType) const {
    return std::any_of(listBoardPool_.begin(), listBoardPool_.end(), [boardType](const BoardWin& waiting) {
        return waiting.boardInfo->BoardTypeValue() == boardType;
    });
}

// Compares the new board with the one on screen. With nothing showing it is shown at once, and the
// type already on screen is refused. Otherwise, suppose the showing board has priority 5. If it
// does not block, a board of priority 8 replaces it and one of 5 or 3 is dropped, as only a
// strictly higher priority wins. If it blocks, all three are queued, but the 5 and the 3 only when
// no board of their type is waiting yet.
void WindowBoardManager::Enqueue(BoardWin boardWin) {
    if (!boardWin.boardInfo) return;
    const BoardInfo& next = *boardWin.boardInfo;
    if (!curShowBoard_) {
        RaiseTags(next);
        ShowBoard(std::move(boardWin));
        return;
    }
    const std::shared_ptr<const BoardInfo> showing = curShowBoard_;
    if (showing->BoardTypeValue() == next.BoardTypeValue()) {
        BLog::LogFormat("show baord fail:弹窗类型相同，boardType : {0}", ToString(next.BoardTypeValue()));
        return;
    }
    // Tags are raised before priority is decided, so a board that is queued or dropped below still
    // leaves its tags; a repeat of the showing type has already returned and raises none.
    RaiseTags(next);
    const std::string showingType = ToString(showing->BoardTypeValue());
    const std::string nextType = ToString(next.BoardTypeValue());
    if (next.Priority() > showing->Priority()) {
        if (IsBlocking(*showing)) {
            BLog::LogFormat("show baord fail:当前弹窗{0}阻塞后续弹窗{1}", showingType, nextType);
            listBoardPool_.push_back(std::move(boardWin));
            return;
        }
        // The pool is not checked, or a waiting board would take the empty screen ahead of this
        // one, and the tags stay because this board's own were just raised. The replaced board is
        // not queued.
        CloseBoard(false, false);
        ShowBoard(std::move(boardWin));
        return;
    }
    if (!IsBlocking(*showing)) {
        BLog::LogFormat("show baord fail:当前弹窗{0}优先级({1})大于弹出弹窗{2}的优先级{3}", showingType,
                        showing->Priority(), nextType, next.Priority());
        return;
    }
    if (IsWaiting(next.BoardTypeValue())) {
        BLog::LogFormat(
            "show baord fail:当前弹窗{0}阻塞后续弹窗{1},弹窗队列中已存在该弹窗，当前弹窗队列个数:{2}",
            showingType, nextType, listBoardPool_.size());
        return;
    }
    listBoardPool_.push_back(std::move(boardWin));
    BLog::LogFormat("show baord fail:当前弹窗{0}阻塞后续弹窗{1},已加入弹窗队列中，当前弹窗队列个数:{2}",
                    showingType, nextType, listBoardPool_.size());
}

void WindowBoardManager::ShowBoard(BoardWin boardWin) {
    // Set before the window opens, so a request made while it is opening meets this board in
    // Enqueue instead of an empty screen.
    curShowBoard_ = boardWin.boardInfo;
    auto window = WindowManager::Instance().OpenWindow<bingo::WindowBoard>(kBoardWindowPathText);
    if (!window) {
        // Without its window the board cannot show; stay idle so that later boards still can.
        BLog::Error("WindowBoardManager: the board window cannot open; board " +
                    ToString(boardWin.boardInfo->BoardTypeValue()) + " is not shown");
        curShowBoard_ = nullptr;
        return;
    }
    windowBoard_ = window;
    if (engine::GameObject* root = window->Transform()) {
        if (auto* canvas = root->GetComponent<engine::ui::Canvas>()) canvas->SetWorldCamera(uiCamera_.Get());
    }
    window->Show(boardWin.boardInfo, boardWin.errorCode, boardWin.paramArray);
    // The check starts after Show because its outcome may arrive at once: onNetworkDown can run
    // inside this call and may close or replace the board.
    if (boardWin.HasActions()) {
        Ping(boardWin.boardInfo->BoardTypeValue(), boardWin.onNetworkDown, std::move(boardWin.onPingSucceed),
             std::move(boardWin.onPingFailed));
    }
}

// With no network on the device, onNetworkDown runs before this returns and no check is made;
// otherwise the check's answer chooses between the other two. Without an engine the network counts
// as present, so the check is still tried.
void WindowBoardManager::Ping(BoardType boardType, const Action& onNetworkDown, Action onPingSucceed,
                              Action onPingFailed) {
    engine::Engine* engine = engine::Engine::TryCurrent();
    if (engine != nullptr &&
        engine->GetApplication().internetReachability == engine::NetworkReachability::NotReachable) {
        if (onNetworkDown) onNetworkDown();
        return;
    }
    // Without a checker (the start-up's services are gone) no check runs and neither result runs.
    const ReachabilityCheck* check = FindReachabilityCheck();
    if (check == nullptr) {
        BLog::Log("WindowBoardManager: no reachability check is registered; board " + ToString(boardType) +
                  " gets no ping result");
        return;
    }
    const ReachabilityCheck run = *check;  // the check may register checks itself
    run([boardType, onPingSucceed = std::move(onPingSucceed),
         onPingFailed = std::move(onPingFailed)](bool reachable) {
        // Looks the manager up anew instead of capturing this: the answer may come after the
        // manager is gone, and then it is ignored.
        if (WindowBoardManager* manager = Slot().get()) {
            manager->OnPingResult(boardType, reachable, onPingSucceed, onPingFailed);
        }
    });
}

void WindowBoardManager::OnPingResult(BoardType boardType, bool reachable, const Action& onPingSucceed,
                                      const Action& onPingFailed) {
    // The board may have been replaced by another kind meanwhile: then the result is not for it.
    if (!curShowBoard_ || curShowBoard_->BoardTypeValue() != boardType) return;
    const Action& action = reachable ? onPingSucceed : onPingFailed;
    if (action) action();
}

void WindowBoardManager::OpenBoardWindowInOverrideView(BoardType boardType) {
    BINGO_MAIN_THREAD_ONLY("WindowBoardManager");
    if (!curShowBoard_ || !gameDataBoardSo_) return;
    auto definition = gameDataBoardSo_->GetBoardInfo(boardType);
    if (!definition) return;
    // Later requests are now compared with this definition's type and priority, and the result of
    // a check started for a different former type is ignored.
    curShowBoard_ = definition;
    if (windowBoard_) windowBoard_->Show(definition, -1, {});
}

void WindowBoardManager::CloseBoardWindow(bool checkPool, bool isClearTag) {
    BINGO_MAIN_THREAD_ONLY("WindowBoardManager");
    CloseBoard(checkPool, isClearTag);
}

// Does nothing when no board is showing: tags are then kept and waiting boards are not admitted,
// whatever the arguments say.
void WindowBoardManager::CloseBoard(bool checkPool, bool isClearTag) {
    if (!curShowBoard_) return;
    if (isClearTag) ClearTag();
    BLog::LogFormat("close board : {0}", ToString(curShowBoard_->BoardTypeValue()));
    // Cleared before the window closes, so code that runs during closing already sees an idle
    // manager; the type had to be logged first.
    curShowBoard_ = nullptr;
    WindowManager::Instance().CloseWindow(kBoardWindowPathText);
    windowBoard_ = nullptr;
    // Comes last because Enqueue shows the next board directly only when curShowBoard_ is empty.
    if (checkPool) CheckPool();
}

void WindowBoardManager::OnWindowClosed(const WindowBoard& window) {
    BINGO_MAIN_THREAD_ONLY("WindowBoardManager");
    WindowBoardManager* manager = Slot().get();
    if (manager == nullptr || manager->windowBoard_.get() != &window) return;
    // Unlike CloseBoard, this leaves the tags and the queue as they are; boards already waiting
    // stay there until a later close checks the pool.
    manager->curShowBoard_ = nullptr;
    manager->windowBoard_ = nullptr;
}

void WindowBoardManager::CheckPool() {
    if (listBoardPool_.empty()) return;
    // Taken out before it is admitted, since Enqueue may change the same list. Order of arrival
    // decides, not priority: with priorities 1 and 9 waiting in that order, the 1 is shown first
    // and the 9 waits for a later close.
    BoardWin first = std::move(listBoardPool_.front());
    listBoardPool_.erase(listBoardPool_.begin());
    Enqueue(std::move(first));
}

// --- Tags -------------------------------------------------------------------------------------------------

void WindowBoardManager::AddTag(BoardEventTag tag) {
    BINGO_MAIN_THREAD_ONLY("WindowBoardManager");
    if (!HasTag(tag)) listBoardTag_.push_back(tag);
}

void WindowBoardManager::RemoveTag(BoardEventTag tag) {
    BINGO_MAIN_THREAD_ONLY("WindowBoardManager");
    std::erase(listBoardTag_, tag);
}

bool WindowBoardManager::HasTag(BoardEventTag tag) const {
    BINGO_MAIN_THREAD_ONLY("WindowBoardManager");
    return std::find(listBoardTag_.begin(), listBoardTag_.end(), tag) != listBoardTag_.end();
}

void WindowBoardManager::ClearTag() {
    BINGO_MAIN_THREAD_ONLY("WindowBoardManager");
    listBoardTag_.clear();
}

// --- Button actions ------------------------------------------------------------------------------------

void WindowBoardManager::TriggerButtonEvent(BoardType boardType, const BoardInfo::Button& button) {
    BINGO_MAIN_THREAD_ONLY("WindowBoardManager");
    const BoardButtonEvent event = button.ButtonEvent();
    // A registered action is reached only for an event missing from the manager's map. TcpRetry,
    // for instance, is in the map with an empty handler, so a service's action for it would not
    // run. An event with neither is ignored, with a warning only when it belongs to
    // kServiceActions.
    if (const auto handler = dicButtonEvent_.find(event); handler != dicButtonEvent_.end()) {
        const ButtonHandler run = handler->second;  // a handler may register the handlers again
        run(boardType, button);
        return;
    }
    if (const Action* action = FindAction(event)) {
        const Action run = *action;  // the action may register actions itself
        run();
        return;
    }
    if (IsServiceAction(event)) {
        BLog::Warning("WindowBoardManager: no action is registered for " + ToString(event) + " (board " +
                      ToString(boardType) + ")");
    }
}

void WindowBoardManager::Register(BoardButtonEvent buttonEvent,
                                  void (WindowBoardManager::*handler)(BoardType, const BoardInfo::Button&)) {
    // Replaces any handler the event had, so each event has one here, unlike in the registry. The
    // captured pointer stays valid for the stored handler because the map belongs to the same
    // manager.
    dicButtonEvent_[buttonEvent] = [this, handler](BoardType boardType, const BoardInfo::Button& button) {
        (this->*handler)(boardType, button);
    };
}

void WindowBoardManager::RegisterButtonEvent() {
    dicButtonEvent_.clear();
    Register(BoardButtonEvent::BackToLobby, &WindowBoardManager::BackToLobby);
    Register(BoardButtonEvent::BackToLogin, &WindowBoardManager::BackToLogin);
    Register(BoardButtonEvent::TcpRetry, &WindowBoardManager::TcpRetry);
    Register(BoardButtonEvent::HttpRetry, &WindowBoardManager::HttpRetry);
    Register(BoardButtonEvent::RetryDownloadAsset, &WindowBoardManager::RetryDownloadAsset);
    Register(BoardButtonEvent::RejoinRoomAndBuyCard, &WindowBoardManager::RejoinRoomAndBuyCard);
    Register(BoardButtonEvent::GoToLastFeatureRoom, &WindowBoardManager::GoToLastFeatureRoom);
    Register(BoardButtonEvent::OpenBoard, &WindowBoardManager::OpenBoard);
    Register(BoardButtonEvent::ClaimReward, &WindowBoardManager::ClaimReward);
    Register(BoardButtonEvent::GameOverRejoinRoom, &WindowBoardManager::GameOverRejoinRoom);
    Register(BoardButtonEvent::RejoinRoom, &WindowBoardManager::ReEnterRoom);
}

// Hooks for the game module: the shell does nothing for these.
void WindowBoardManager::BackToLobby(BoardType, const BoardInfo::Button&) {}
void WindowBoardManager::BackToLogin(BoardType, const BoardInfo::Button&) {}
void WindowBoardManager::TcpRetry(BoardType, const BoardInfo::Button&) {}
void WindowBoardManager::HttpRetry(BoardType, const BoardInfo::Button&) {}
void WindowBoardManager::GoToLastFeatureRoom(BoardType, const BoardInfo::Button&) {}

// Only reports the click; no download starts from here.
void WindowBoardManager::RetryDownloadAsset(BoardType, const BoardInfo::Button&) {
    analytics::TrackUIClick("network_retry_loadresrouce");
}

void WindowBoardManager::RejoinRoomAndBuyCard(BoardType, const BoardInfo::Button&) {
    analytics::TrackUIClick("network_re_enterroom_buycard");
}

void WindowBoardManager::OpenBoard(BoardType, const BoardInfo::Button& button) {
    // Goes through normal admission. If the clicked board has already closed and none took its
    // place, the new one shows at once; if that board is still up, the new one must outrank it, or
    // wait when it blocks.
    OpenBoardWindow(button.OpenBoardType(), BoardParams{});
}

void WindowBoardManager::ClaimReward(BoardType, const BoardInfo::Button&) {
    analytics::TrackUIClick("network_get_rewards");
}

void WindowBoardManager::GameOverRejoinRoom(BoardType, const BoardInfo::Button&) {
    analytics::TrackUIClick("network_re_enterroom_refundlrr");
}

void WindowBoardManager::ReEnterRoom(BoardType, const BoardInfo::Button&) {
    analytics::TrackUIClick("network_re_enterroom");
}

}  // namespace bingo
