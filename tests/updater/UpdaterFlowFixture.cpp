/*
 * Sets up and steers a whole updater run for the tests. The constructor starts the updater's file
 * server, writes settings that point at it and publishes the default document; ShipBuiltin and
 * Answer then define what is installed and what the host's version request will say. StartUpdater
 * initialises the facade and connects the scripted host, whose callbacks write into host_. Kill
 * throws away the engine and the static state but keeps the files on disk, so a further
 * StartUpdater acts like a new process on the same installation.
 */
#include "tests/updater/UpdaterFlowFixture.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/AssetsFileSystem.h"
#include "core/CoroutineMgr.h"
#include "core/fsm/FSMStatesFactory.h"
#include "updater/AppUpdaterContext.h"
#include "updater/AppUpdaterFsmOwner.h"
#include "updater/AppUpdaterHints.h"
#include "updater/AppUpdaterManager.h"
#include "updater/AppUpdaterService.h"
#include "updater/AppVersionManager.h"

namespace bingo::testing {

namespace {

void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

void ScriptedRequester::Update() {
    // While answers are held, the actions stay in `pending`, where a test can take them out and
    // call them in its own order.
    if (holdAnswers) return;
    // The list is moved out before the calls, because an action may lead to another ReqGetVersion,
    // which appends to `pending`. Such a request waits for the next update and does not disturb
    // this loop.
    auto answering = std::move(pending);
    pending.clear();
    for (auto& action : answering) action(answer);
}

void ScriptedRequester::ReqGetVersion(const VantorConfig::Server* /*serverData*/,
                                      const std::string& appVersion,
                                      const std::optional<std::string>& /*vantorId*/,
                                      const std::string& /*channel*/, FileServerType /*fromTo*/,
                                      GetVersionResponseInfoAction action) {
    ++requests;
    lastAppVersion = appVersion;
    // The action is only stored, so the caller never gets its answer from inside its own request.
    pending.push_back(std::move(action));
}

UpdaterFlowFixture::UpdaterFlowFixture() {
    files_ = std::make_unique<devserver::UpdaterFileServer>(Server(), "release");
    WriteSettings(false);
    Files().PublishDocument(kChannelPath, "", devserver::UpdaterFileServer::Document(kDocumentId, "1.0.0"));
}

// The file server's routes go with it, so the server stops first.
UpdaterFlowFixture::~UpdaterFlowFixture() { Server().Stop(); }

void UpdaterFlowFixture::ResetStatics() {
    // These classes keep their state in statics, so without the resets a run started after Kill
    // would inherit values from the one before.
    AppUpdaterManager::ResetForTesting();
    AppUpdaterContext::ResetForTesting();
    AppVersionManager::ResetForTesting();
    AppUpdaterHints::ResetForTesting();
    FSMStatesFactory<AppUpdaterFsmOwner>::ResetForTesting();
    AssetsFileSystem::ResetForTesting();
    CoroutineMgr::ResetForTesting();
}

void UpdaterFlowFixture::WriteSettings(bool skip) {
    const nlohmann::json settings{{"cdnUrl", Url("/cdn")},   {"ossUrl", Url("/oss")},
                                  {"cdnUrl2", Url("/cdn2")}, {"serverUrl", Url("/server")},
                                  {"channel", kChannel},     {"remoteRoot", "release"},
                                  {"skipAppUpdater", skip}};
    WriteFile(builtin_.Path() / "appupdater.json", settings.dump());
    // UseBuiltinData makes the temporary folder the source of built-in data, so the real
    // AppUpdater.json has to be copied into it.
    std::ifstream prefab(std::filesystem::path(BINGO_DATA_DIR) / "AppUpdater.json", std::ios::binary);
    std::stringstream text;
    text << prefab.rdbuf();
    WriteFile(builtin_.Path() / "AppUpdater.json", text.str());
    UseBuiltinData(builtin_.Path());
}

void UpdaterFlowFixture::ShipBuiltin(const std::string& version, const std::string& dataVersion,
                                     const std::string& bundleVersion,
                                     const std::vector<devserver::UpdaterFile>& data,
                                     const std::vector<devserver::UpdaterFile>& bundles) {
    // ordered_json writes the keys in the order given here; the plain json type would sort them.
    const nlohmann::ordered_json record{{"version", version},
                                        {"dataResVersion", dataVersion},
                                        {"vessaDataResVersion", bundleVersion},
                                        {"TargetPlatform", "Android"}};
    WriteStreamingAsset("app_info.x", record.dump(4));
    WriteStreamingAsset("res_data.json", devserver::UpdaterFileServer::Manifest(data));
    WriteStreamingAsset("res_android.json", devserver::UpdaterFileServer::Manifest(bundles));
}

void UpdaterFlowFixture::Answer(const std::string& dataVersion, const std::string& bundleVersion,
                                const std::string& revision) {
    GetVersionResponseInfo info;
    // The .invalid top-level domain is reserved and never resolves, so this URL cannot lead to a
    // real host.
    info.url = "https://game.bingo.invalid";
    info.vantorId = kDocumentId;
    info.update_detail.DataVersion = dataVersion;
    info.update_detail.AndroidVersion = bundleVersion;
    info.update_detail.ResVersionNum = revision;
    // The whole answer is replaced, so a test that wants `maintenance`, `forceUpdate` or another
    // document id sets it after this call.
    requester_->answer = info;
}

void UpdaterFlowFixture::StartUpdater(bool skip) {
    // Settings are written before Init. The constructor has already written them with skipping
    // off, so only the other case needs a rewrite.
    if (skip) WriteSettings(true);
    AppUpdaterManager::Init();
    AppUpdaterContext::Current().Channel = kChannelPath;
    AppUpdaterManager::AppUpdaterSetAppUpdaterRequester(requester_);
    AppUpdaterManager::AppUpdaterSetStorageInfoProvider(storage_);
    // The callbacks can be set after Init because the updater does its work in frames, and none
    // runs before this function returns.
    AppUpdaterManager::AppUpdaterSetErrorCallback(
        [this](AppUpdaterErrorType type, const std::string& desc) { host_.errors.emplace_back(type, desc); });
    AppUpdaterManager::AppUpdaterSetServerMaintenanceCallback([this](const auto*) { ++host_.maintenance; });
    AppUpdaterManager::AppUpdaterSetForceUpdateCallback([this](const auto&) { ++host_.forceUpdate; });
    AppUpdaterManager::AppUpdaterSetOnTargetVersionObtainCallback(
        [this](const std::string& version) { host_.targetVersions.push_back(version); });
    AppUpdaterManager::AppUpdaterSetPerformCompletedCallback([this] { ++host_.completed; });
}

AppUpdaterState UpdaterFlowFixture::Outcome() {
    AppUpdaterService* service = AppUpdaterManager::Service();
    // There is no service before Init, which reads as Idle.
    return service == nullptr ? AppUpdaterState::Idle : service->Owner().State;
}

AppUpdaterErrorType UpdaterFlowFixture::Error() const { return AppUpdaterContext::Current().ErrorType; }

bool UpdaterFlowFixture::RunUntilRested(int maxFrames) {
    return PumpUntil(
        [this] {
            const AppUpdaterState state = Outcome();
            // Idle does not count as rest: the wait may begin before the first step and would
            // otherwise end at once.
            return state != AppUpdaterState::Idle && state != AppUpdaterState::Runing;
        },
        maxFrames);
}

void UpdaterFlowFixture::Kill() {
    RestartEngine();
    ResetStatics();
    // The requester outlives the run, and its stored actions belong to the killed one; answering
    // them later would call into it.
    requester_->pending.clear();
    host_ = HostLog{};
}

std::string UpdaterFlowFixture::ReadLocal(const std::string& relative) const {
    // A file that is missing reads as an empty string, so a test that must tell missing from empty
    // asks LocalExists.
    std::ifstream in(DataDir() / "persistent" / "assets" / relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool UpdaterFlowFixture::LocalExists(const std::string& relative) const {
    return std::filesystem::exists(DataDir() / "persistent" / "assets" / relative);
}

}  // namespace bingo::testing
