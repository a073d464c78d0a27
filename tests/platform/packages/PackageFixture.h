#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/packages/AssetPackageSystem.h"
#include "platform/packages/PackageDiagnostics.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakePackageServer.h"
#include "tests/support/PackageBuilder.h"
#include "tests/support/TempDir.h"

namespace bingo::testing {

// Answers the package system's "shipped in the app" question from a set the test fills.
class ShippedList : public pkg::IQueryServices {
public:
    std::set<std::string> files;
    bool QueryStreamingAssets(const std::string& fileName) override { return files.contains(fileName); }
};

// A fresh engine and package system per test, a fake server with a main root ("http://main/") and a
// fallback root ("http://fallback/") over the same folder, packages packed into it by the packer,
// and the package system's log lines recorded.
class PackageFixture : public EngineFixture {
protected:
    static constexpr const char* kMain = "http://main";
    static constexpr const char* kFallback = "http://fallback";

    PackageFixture();
    void TearDown() override;

    using BundleSpec = PackageBuilder::BundleSpec;
    // Packs a version into the fake server's folder.
    pkg::PackageManifest Pack(const std::string& package, const std::string& version,
                              const std::vector<BundleSpec>& bundles, bool publishAtRoot = true) {
        return builder.Pack(serverRoot.Path(), package, version, bundles, publishAtRoot);
    }
    const pkg::PackageManifest::Bundle& BundleOf(const pkg::PackageManifest& manifest,
                                                 const std::string& name) const;
    std::string BundleUrl(const std::string& root, const std::string& package, const std::string& version,
                          const pkg::PackageManifest::Bundle& bundle) const;

    pkg::HostPlayModeParameters HostParameters() const;
    // Creates (if need be) and initialises a package with roots `kMain` and `kFallback`.
    std::shared_ptr<pkg::AsyncOperation> Initialize(const std::string& package);
    pkg::AssetPackage& InitializedPackage(const std::string& package);
    // Runs frames until the predicate holds; fails the test after `maxFrames`.
    void StepUntil(const std::function<bool()>& done, int maxFrames = 50);
    template <class Operation>
    void Await(const Operation& operation) {
        StepUntil([&] { return operation.IsDone(); });
    }

    int CountLines(const std::string& fragment, pkg::DiagnosticLevel level = pkg::DiagnosticLevel::Log) const;

    FakePackageServer server;
    ShippedList shipped;
    PackageBuilder builder;
    TempDir serverRoot;
    std::vector<std::pair<pkg::DiagnosticLevel, std::string>> lines;
    std::vector<std::pair<std::string, std::string>> downloadRecords;
};

}  // namespace bingo::testing
