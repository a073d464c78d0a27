#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devserver/UpdaterFileServer.h"
#include "tests/support/DevServerFixture.h"
#include "updater/AppUpdaterErrorType.h"
#include "updater/AppUpdaterState.h"
#include "updater/GetVersionResponseInfo.h"
#include "updater/IAppUpdaterRequester.h"
#include "updater/IStorageInfoProvider.h"

namespace bingo::testing {

// The host's version request as a test scripts it: the answer comes on the requester's next update.
class ScriptedRequester final : public IAppUpdaterRequester {
public:
    void Update() override;
    void ReqGetVersion(const VantorConfig::Server* serverData, const std::string& appVersion,
                       const std::optional<std::string>& vantorId, const std::string& channel,
                       FileServerType fromTo, GetVersionResponseInfoAction action) override;

    std::optional<GetVersionResponseInfo> answer;
    // Answers held back until released (a slow server).
    bool holdAnswers = false;
    int requests = 0;
    std::string lastAppVersion;
    std::vector<GetVersionResponseInfoAction> pending;
};

class FixedStorage final : public IStorageInfoProvider {
public:
    std::int32_t GetAvailableDiskSpace() override { return total - busy; }
    std::int32_t GetTotalDiskSpace() override { return total; }
    std::int32_t GetBusyDiskSpace() override { return busy; }
    std::int32_t total = 100;
    std::int32_t busy = 0;
};

// What the host heard from the updater.
struct HostLog {
    std::vector<std::pair<AppUpdaterErrorType, std::string>> errors;
    int maintenance = 0;
    int forceUpdate = 0;
    int completed = 0;
    std::vector<std::string> targetVersions;
};

// The updater against the development server: built-in settings that point at it, the built-in
// app-info record and manifests among the streaming assets, the updater's file server with the
// documents, and a scripted host.
// Public, so that tables of cases can prepare a scenario.
class UpdaterFlowFixture : public DevServerFixture {
public:
    static constexpr const char* kChannel = "kp-online";
    static constexpr const char* kChannelPath = "kp/kp-online";
    static constexpr const char* kDocumentId = "doc-1";

    UpdaterFlowFixture();
    ~UpdaterFlowFixture() override;

    using DevServerFixture::Server;
    using DevServerFixture::WriteStreamingAsset;

    devserver::UpdaterFileServer& Files() { return *files_; }
    // Built-in record and manifests; the manifests list `data` and `bundles`.
    void ShipBuiltin(const std::string& version, const std::string& dataVersion,
                     const std::string& bundleVersion, const std::vector<devserver::UpdaterFile>& data = {},
                     const std::vector<devserver::UpdaterFile>& bundles = {});
    // The answer to give: versions of both groups and the revision number.
    void Answer(const std::string& dataVersion, const std::string& bundleVersion,
                const std::string& revision);
    // `Init` through the facade, the host's requester, provider and callbacks set.
    void StartUpdater(bool skip = false);
    // Frames until the updater rests (done, failed, maintenance, required update).
    bool RunUntilRested(int maxFrames = 3000);
    AppUpdaterState Outcome();
    AppUpdaterErrorType Error() const;
    // The engine goes without a quit notice, as when the process is killed; the statics follow.
    void Kill();

    std::string ReadLocal(const std::string& relative) const;
    bool LocalExists(const std::string& relative) const;

    std::shared_ptr<ScriptedRequester> requester_ = std::make_shared<ScriptedRequester>();
    std::shared_ptr<FixedStorage> storage_ = std::make_shared<FixedStorage>();
    HostLog host_;

private:
    void WriteSettings(bool skip);
    static void ResetStatics();

    TempDir builtin_;
    std::unique_ptr<devserver::UpdaterFileServer> files_;
};

}  // namespace bingo::testing
