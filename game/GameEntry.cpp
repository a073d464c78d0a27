/*
 * Plays the game's side of the login handover. Construction makes the entry the current one; Start
 * registers its two handlers and, a frame later, announces that the systems are up. The login
 * event then clears the login-scene flag and shuts the login window down. Both handlers are bound
 * to this object, so the destructor unregisters them.
 */
#include "game/GameEntry.h"

#include "game/CallLog.h"
#include "hub/Event.h"
#include "hub/GameEntity.h"
#include "hub/LocalizeInfo.h"
#include "platform/hotupdate/ArgumentReader.h"
#include "startup/Login.h"

namespace game {

namespace {

GameEntry* current = nullptr;

}  // namespace

GameEntry::GameEntry()
    : loginToServer_(bingo::EventHandler::Bind<&GameEntry::OnLoginToServer>(this)),
      confPackageUpdated_(bingo::EventHandler::Bind<&GameEntry::OnConfPackageUpdated>(this)) {
    current = this;
    CallLog::Called("GameEntry.GameEntry");
}

GameEntry::~GameEntry() {
    bingo::IntEventSystem::UnRegister(bingo::Event::LoginToServer, loginToServer_);
    bingo::IntEventSystem::UnRegister(bingo::Event::ConfPackageUpdated, confPackageUpdated_);
    // With entry A made before entry B, destroying A must leave the pointer on B; only the entry
    // it points at may clear it.
    if (current == this) current = nullptr;
}

GameEntry* GameEntry::Current() { return current; }

engine::Routine GameEntry::Start() {
    CallLog::Called("GameEntry.Start");
    // As a game does once it runs: a first start stores the device's language as the player's
    // choice, so the next start shows the shell's own screens in it.
    bingo::LocalizeInfo::InitDefaultLang();
    // Both handlers are registered before the wait and the announcement, so a LoginToServer sent
    // in answer to SystemsInitSuccess already finds its handler.
    bingo::IntEventSystem::Register(bingo::Event::LoginToServer, loginToServer_);
    bingo::IntEventSystem::Register(bingo::Event::ConfPackageUpdated, confPackageUpdated_);
    co_await engine::NextFrame();
    bingo::IntEventSystem::Send(bingo::Event::SystemsInitSuccess);
}

void GameEntry::Update() { LogFirst(updateLogged_, "GameEntry.Update"); }
void GameEntry::LateUpdate() { LogFirst(lateUpdateLogged_, "GameEntry.LateUpdate"); }
void GameEntry::FixedUpdate() { LogFirst(fixedUpdateLogged_, "GameEntry.FixedUpdate"); }
void GameEntry::OnApplicationPause(bool pauseStatus) {
    // Logged on every call, unlike the frame steps: a pause gives "[Game]
    // GameEntry.OnApplicationPause(true)".
    CallLog::Called("GameEntry.OnApplicationPause", {pauseStatus});
}
void GameEntry::OnApplicationFocus(bool hasFocus) {
    CallLog::Called("GameEntry.OnApplicationFocus", {hasFocus});
}
void GameEntry::QuitGame() { CallLog::Called("GameEntry.QuitGame"); }

// Each step passes its own flag, so the first Update does not silence the first LateUpdate.
void GameEntry::LogFirst(bool& logged, const char* member) {
    if (logged) return;
    logged = true;
    CallLog::Called(member);
}

void GameEntry::OnLoginToServer(const std::any&) {
    CallLog::Called("GameEntry.OnLoginToServer");
    // Cleared before the shutdown, so IsInLoginScene already answers false while the window
    // closes. Nothing sets it back to true for this entry.
    inLoginScene_ = false;
    // The game takes the screen over: the login window goes (its owner frees it later).
    if (bingo::Login* login = bingo::GameEntity::Login()) login->Shutdown();
}

void GameEntry::OnConfPackageUpdated(const std::any&) { CallLog::Called("GameEntry.OnConfPackageUpdated"); }

// The factory stores a shared_ptr to the interface: std::any_cast matches the exact type, so a
// stored shared_ptr<GameEntry> could not be read as shared_ptr<IGameEntry>.
hotupdate::TypeInfo GameEntry::Type() {
    return {"Game.GameEntry",
            [] { return std::any(std::shared_ptr<bingo::IGameEntry>(std::make_shared<GameEntry>())); },
            {{"PlayDefaultBtnSound", true,
              [](std::any*, hotupdate::Arguments& args) -> std::any {
                  const hotupdate::ArgumentReader reader(args, "Game.GameEntry.PlayDefaultBtnSound");
                  PlayDefaultBtnSound(reader.At<bool>(0), reader.At<std::string>(1));
                  return {};
              }},
             {"LoginRetryDownload", true, [](std::any*, hotupdate::Arguments&) -> std::any {
                  LoginRetryDownload();
                  return {};
              }}}};
}

void GameEntry::PlayDefaultBtnSound(bool playDefaultBtnSound, const std::string& soundOnClick) {
    CallLog::Called("GameEntry.PlayDefaultBtnSound", {playDefaultBtnSound, soundOnClick});
}

void GameEntry::LoginRetryDownload() { CallLog::Called("GameEntry.LoginRetryDownload"); }

}  // namespace game
