#pragma once

#include <string>

#include "core/Tracked.h"
#include "hub/IGameEntry.h"
#include "hub/IntEventSystem.h"
#include "platform/hotupdate/ModuleContract.h"

namespace game {

// The module's entry object ("Game.GameEntry"): it announces that its systems are up, waits on the
// login screen for `LoginToServer`, then leaves it. It logs every call, so tests see what the shell
// drove. A fixture, not a game.
class GameEntry final : public bingo::IGameEntry, public bingo::Tracked {
public:
    GameEntry();
    ~GameEntry() override;
    GameEntry(const GameEntry&) = delete;
    GameEntry& operator=(const GameEntry&) = delete;

    engine::Routine Start() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnApplicationPause(bool pauseStatus) override;
    void OnApplicationFocus(bool hasFocus) override;
    void QuitGame() override;

    bool InLoginScene() const { return inLoginScene_; }
    // The entry made last and still alive, or null.
    static GameEntry* Current();

    // The type as the module's table lists it: the constructor and the two static methods.
    static hotupdate::TypeInfo Type();

    static void PlayDefaultBtnSound(bool playDefaultBtnSound, const std::string& soundOnClick);
    static void LoginRetryDownload();

private:
    void OnLoginToServer(const std::any& payload);
    void OnConfPackageUpdated(const std::any& payload);
    // Logs the first call of a per-frame step only: the frame loop calls them every frame.
    void LogFirst(bool& logged, const char* member);

    bingo::EventHandler loginToServer_;
    bingo::EventHandler confPackageUpdated_;
    bool inLoginScene_ = true;
    bool updateLogged_ = false;
    bool lateUpdateLogged_ = false;
    bool fixedUpdateLogged_ = false;
};

}  // namespace game
