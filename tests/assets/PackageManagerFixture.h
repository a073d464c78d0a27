#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "assets/DownloadManager.h"
#include "assets/PackageManager.h"
#include "core/BLog.h"
#include "hub/Event.h"
#include "hub/GameEntity.h"
#include "startup/VantorManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakePackageServer.h"
#include "tests/support/PackageBuilder.h"
#include "tests/support/TempDir.h"
#include "ui/board/BoardType.h"

namespace bingo::testing {

// The hub as the start-up leaves it for the package manager: environment "production" on "Android",
// a routine host, a server-configuration manager whose record names the package versions, the
// board data, "UIRoot" and "UICamera", and the package system fetching from a fake server whose
// main and fallback CDN bases ("http://cdn/bucket/", "http://oss/bucket/") publish the same folder.
// Bus events of the package routines and every log line are recorded.
class PackageManagerFixture : public EngineFixture {
protected:
    static constexpr const char* kMainHost = "http://cdn/bucket/production/Android";
    static constexpr const char* kOtherHost = "http://oss/bucket/production/Android";

    PackageManagerFixture();
    void TearDown() override;

    // Packs a version of a package into the published folder.
    pkg::PackageManifest Pack(const std::string& package, const std::string& version,
                              const std::vector<PackageBuilder::BundleSpec>& bundles,
                              bool publishAtRoot = true) {
        return builder.Pack(serverRoot.Path(), package, version, bundles, publishAtRoot);
    }
    // The record of a sign-in whose server configuration names these versions.
    void SetServerConfiguration(int resVersion, int confVersion);
    void WriteBuiltin(const std::string& relative, const std::string& text) const;

    // Starts the routine on the hub's routine host and runs frames until it has ended.
    void Run(engine::Routine routine);
    void StepUntil(const std::function<bool()>& done, int maxFrames = 60);

    PackageManager& Manager() { return *manager; }
    // InitPackages run to success.
    void InitPackagesSucceeded();
    // The board on screen, or none.
    std::optional<BoardType> ShownBoard() const;
    // Presses the shown board's first button.
    void PressRetry();
    bool Logged(const std::string& line) const;
    int CountLogs(const std::string& fragment) const;

    TempDir builtin;
    TempDir serverRoot;
    FakePackageServer server;
    PackageBuilder builder;
    std::unique_ptr<GameEntity> entity;
    std::unique_ptr<VantorManager> vantor;
    std::unique_ptr<PackageManager> manager;
    std::vector<Event> events;
    std::vector<std::any> payloads;
    std::vector<std::string> logs;
};

}  // namespace bingo::testing
