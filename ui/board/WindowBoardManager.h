#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/Tracked.h"
#include "platform/engine/Object.h"
#include "platform/ui/Camera.h"
#include "ui/board/BoardWin.h"
#include "ui/board/GameDataBoardSO.h"

namespace bingo {

class WindowBoard;
class WindowBoardManagerTestAccess;

// The one entry through which the shell and the game module show message boards. At most one board
// shows at a time; a request is admitted by priority against the board on screen, waits behind a
// blocking board, or is dropped. Pressing a board's button runs the action bound to it: the manager's
// own (hooks, analytics, opening another board) or the one a service registered for its retry, so
// that the manager knows none of the services whose failures it shows. Main thread only.
class WindowBoardManager {
public:
    using Action = std::function<void()>;
    using ButtonHandler = std::function<void(BoardType, const BoardInfo::Button&)>;
    // Runs the reachability check and calls back once with its result, on the main thread.
    using ReachabilityCheck = std::function<void(std::function<void(bool reachable)> onResult)>;

    static constexpr std::string_view kBoardWindowPath = "window_board/prefab/window_common_Board";

    // Created on first use: loads the board data and finds the scene's "UICamera".
    static WindowBoardManager& Instance();
    // Also drops every registered action and check.
    static void ResetForTesting();

    // A service's action for a button (its retry), kept while `life` lasts (the service's
    // `Tracked::Watch()`). The newest live registration of an action answers a press; a press of such
    // an action with none registered is logged. Registrations need no manager yet: a service makes
    // them when it is made.
    static void RegisterButtonAction(BoardButtonEvent buttonEvent, Action action, Liveness life);
    static bool HasButtonAction(BoardButtonEvent buttonEvent);
    // The board window closed, by the manager or by anyone else (closing all windows): when it is
    // the manager's window, no board is on screen any more.
    static void OnWindowClosed(const WindowBoard& window);
    // The reachability check that boards with result actions run (the hub's connectivity checker).
    static void RegisterReachabilityCheck(ReachabilityCheck check, Liveness life);

private:
    struct Key {  // only `Instance` makes the manager
        explicit Key() = default;
    };

public:
    explicit WindowBoardManager(Key key);

    const std::shared_ptr<const GameDataBoardSO>& GameDataBoardSo() const { return gameDataBoardSo_; }
    void SetGameDataBoardSo(std::shared_ptr<const GameDataBoardSO> data) {
        gameDataBoardSo_ = std::move(data);
    }

    const std::shared_ptr<const BoardInfo>& CurShowBoard() const { return curShowBoard_; }
    bool IsShowBoard() const { return curShowBoard_ != nullptr; }
    // The open board window, or null.
    std::shared_ptr<bingo::WindowBoard> GetWindowBoard() const { return windowBoard_; }

    // The type of the platform the app runs on (Android's on any platform but iOS).
    void OpenBoardWindow(BoardType boardTypeIOS, BoardType boardTypeAndroid);
    void OpenBoardWindow(BoardType boardType, BoardParams paramValueArray = {});
    // The first definition of the type, without an error code; nothing without board data.
    void OpenBoardWindow(BoardType boardType, Action onNetworkDown, Action onPingSucceed = {},
                         Action onPingFailed = {}, BoardParams paramValueArray = {});
    // The definition for the type and the error code; nothing without board data.
    void OpenBoardWindow(BoardType boardType, std::int64_t errorCode, Action onNetworkDown = {},
                         Action onPingSucceed = {}, Action onPingFailed = {},
                         BoardParams paramValueArray = {});
    // Any definition, those built in code included.
    void OpenBoardWindow(std::shared_ptr<const BoardInfo> boardInfo, Action onNetworkDown = {},
                         Action onPingSucceed = {}, Action onPingFailed = {}, std::int64_t errorCode = -1,
                         BoardParams paramValueArray = {});
    // Shows the type's definition in the open window in place of the board on screen: no
    // admission, tags or ping.
    void OpenBoardWindowInOverrideView(BoardType boardType);
    // Closes the board on screen; with `checkPool` the first waiting board is admitted next.
    void CloseBoardWindow(bool checkPool = true, bool isClearTag = false);
    // Runs the handler of the button's action: the manager's own, else the registered one; an action
    // that has neither does nothing.
    void TriggerButtonEvent(BoardType boardType, const BoardInfo::Button& button);

    void AddTag(BoardEventTag tag);
    void RemoveTag(BoardEventTag tag);
    bool HasTag(BoardEventTag tag) const;
    void ClearTag();
    const std::vector<BoardEventTag>& Tags() const { return listBoardTag_; }

    const std::vector<BoardWin>& WaitingBoards() const { return listBoardPool_; }
    engine::ui::Camera* UiCamera() const { return uiCamera_.Get(); }

private:
    friend class WindowBoardManagerTestAccess;

    void Enqueue(BoardWin boardWin);
    void ShowBoard(BoardWin boardWin);
    void CloseBoard(bool checkPool = false, bool isClearTag = false);
    void CheckPool();
    void RaiseTags(const BoardInfo& boardInfo);
    bool IsWaiting(BoardType boardType) const;
    void Ping(BoardType boardType, const Action& onNetworkDown, Action onPingSucceed, Action onPingFailed);
    // The reachability result for a board of `boardType`, acted on only while such a board shows.
    void OnPingResult(BoardType boardType, bool reachable, const Action& onPingSucceed,
                      const Action& onPingFailed);
    void RegisterButtonEvent();
    void Register(BoardButtonEvent buttonEvent,
                  void (WindowBoardManager::*handler)(BoardType, const BoardInfo::Button&));

    // The button actions.
    void BackToLobby(BoardType boardType, const BoardInfo::Button& button);
    void BackToLogin(BoardType boardType, const BoardInfo::Button& button);
    void TcpRetry(BoardType boardType, const BoardInfo::Button& button);
    void HttpRetry(BoardType boardType, const BoardInfo::Button& button);
    void RetryDownloadAsset(BoardType boardType, const BoardInfo::Button& button);
    void RejoinRoomAndBuyCard(BoardType boardType, const BoardInfo::Button& button);
    void GoToLastFeatureRoom(BoardType boardType, const BoardInfo::Button& button);
    void OpenBoard(BoardType boardType, const BoardInfo::Button& button);
    void ClaimReward(BoardType boardType, const BoardInfo::Button& button);
    void GameOverRejoinRoom(BoardType boardType, const BoardInfo::Button& button);
    void ReEnterRoom(BoardType boardType, const BoardInfo::Button& button);

    std::vector<BoardWin> listBoardPool_;
    std::unordered_map<BoardButtonEvent, ButtonHandler> dicButtonEvent_;
    std::shared_ptr<const GameDataBoardSO> gameDataBoardSo_;
    std::shared_ptr<const BoardInfo> curShowBoard_;
    std::vector<BoardEventTag> listBoardTag_;
    std::shared_ptr<bingo::WindowBoard> windowBoard_;
    engine::Weak<engine::ui::Camera> uiCamera_;
};

}  // namespace bingo
