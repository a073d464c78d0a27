#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "core/Tracked.h"
#include "hub/HubService.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace invariant {
class HttpManager;
}

namespace bingo {

class DownloadManager;
class GameEntity;

// The start-up sequence from the packages to the hand-over: its start routine prepares the lobby
// connection, the first-download job and the packages; then its bus handlers chain the steps (SDK
// start, server state, package update, first download, loading the game code, the closing animation)
// until `CodePatchAvailable`. Failures open boards whose retries it registers itself. Created by the
// hub, released at the hand-over. Main thread only.
class Entry final : public HubService, public Tracked {
public:
    // The tags of the first download, in this order.
    static const std::vector<std::string>& FirstUpdateTags();

    Entry(engine::Component& routineHost, GameEntity& gameEntity);
    ~Entry() override;
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;

    // The start routine: ends when the package manager's initialisation has ended.
    engine::Routine Start();
    // Steps the lobby connection while it is set.
    void Update() override;
    // Unregisters the handlers, shuts the lobby connection and the download job down and drops the
    // routine host. Safe to call again.
    void Shutdown() override;

    // Starts the platform SDK; also the retry of the SDK-start board.
    void InitializeSDK();
    // The package update when the packages need one, else the first download at once.
    void CheckManifestState();
    // The first download when the three tags need one, else loading the game code; also the retry of
    // the first-download board.
    void CheckFirstUpdateState();
    // Loads the game module and creates its entry; throws when it cannot.
    void InitGame();

    // The lobby connection manager, or null before the start routine and after the hand-over.
    static invariant::HttpManager* Http();
    // The tag-download job, or null before the start routine and after the hand-over.
    static DownloadManager* Download();
    static void ResetForTesting();

private:
    void RegisterHandlers();
    void UnregisterHandlers();
    void RegisterRetries();

    void OnPackagesInited(const std::any& payload);
    void OnPackagesUpdated(const std::any& payload);
    void OnTQSdkInitFailed(const std::any& payload);
    void OnVantorMatched(const std::any& payload);
    void OnDownloadProgress(const std::any& payload);
    void OnDownloadError(const std::any& payload);
    void OnDownloadOver(const std::any& payload);

    // False when a forced update or maintenance stops the start-up here.
    bool CheckServerState();
    void InitializeCodePatch();
    // True, with a log line, once the game code is loading: later chain events change nothing.
    bool CodeLoadStarted(const char* step) const;
    // The closing animation; it touches no `Entry`, which is released while it ends.
    static engine::Routine FakeProgress();

    GameEntity* gameEntity_;
    engine::Component* monoBehaviour_;
    bool handlersRegistered_ = false;
    bool codeLoadStarted_ = false;
};

}  // namespace bingo
