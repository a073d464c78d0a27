/*
 * Sets up what a package test runs in: a fake server that answers under two roots, the package
 * system connected to it, and sinks that record its diagnostics. A test packs versions into the
 * server's folder, initialises a package through the helpers and then steps frames until the
 * operation is done. The server must be mounted and the package system initialised before a
 * package is created, which the constructor takes care of.
 */
#include "tests/platform/packages/PackageFixture.h"

#include <algorithm>

namespace bingo::testing {

PackageFixture::PackageFixture() {
    server.Mount(std::string(kMain) + "/", serverRoot.Path());
    server.Mount(std::string(kFallback) + "/", serverRoot.Path());
    pkg::AssetPackageSystem::Initialize(server.MakeTransport());
    // The callbacks capture this and append to the fixture's vectors, so they may be called only
    // while the fixture is alive.
    pkg::PackageDiagnostics::SetSink({
        [this](pkg::DiagnosticLevel level, const std::string& line) { lines.emplace_back(level, line); },
        [this](const std::string& bundle, const std::string& path) {
            downloadRecords.emplace_back(bundle, path);
        },
    });
}

void PackageFixture::TearDown() {
    // The packages go first, while the engine they run in still exists.
    pkg::AssetPackageSystem::ResetForTesting();
    EngineFixture::TearDown();
}

const pkg::PackageManifest::Bundle& PackageFixture::BundleOf(const pkg::PackageManifest& manifest,
                                                             const std::string& name) const {
    const auto* bundle = manifest.FindBundle(name);
    // Throws because there is no bundle to return a reference to. The reference points into the
    // manifest, which must outlive it.
    if (bundle == nullptr) throw std::logic_error("no bundle " + name);
    return *bundle;
}

std::string PackageFixture::BundleUrl(const std::string& root, const std::string& package,
                                      const std::string& version,
                                      const pkg::PackageManifest::Bundle& bundle) const {
    return root + "/" + package + "/" + version + "/" + bundle.file;
}

pkg::HostPlayModeParameters PackageFixture::HostParameters() const {
    pkg::HostPlayModeParameters parameters;
    // The cast is needed because this method is const. The parameters keep a pointer to the
    // fixture's list, so files a test adds after initialisation are still seen.
    parameters.queryServices = const_cast<ShippedList*>(&shipped);
    parameters.defaultHostServer = kMain;
    parameters.fallbackHostServer = kFallback;
    parameters.manifestPublicKey = builder.Keys().publicKeyHex;
    return parameters;
}

std::shared_ptr<pkg::AsyncOperation> PackageFixture::Initialize(const std::string& package) {
    // Reusing a registered package lets a test initialise it again after a failure; creating it
    // twice would throw.
    pkg::AssetPackage* found = pkg::AssetPackageSystem::FindPackage(package);
    pkg::AssetPackage& target = found != nullptr ? *found : pkg::AssetPackageSystem::CreatePackage(package);
    auto operation = target.InitializeAsync(HostParameters());
    Await(*operation);
    return operation;
}

pkg::AssetPackage& PackageFixture::InitializedPackage(const std::string& package) {
    const auto operation = Initialize(package);
    // A fatal assertion cannot be used in a function that returns a value, so a failure is
    // recorded and the test goes on.
    EXPECT_EQ(operation->Status(), pkg::EOperationStatus::Succeed) << operation->Error();
    return pkg::AssetPackageSystem::GetPackage(package);
}

void PackageFixture::StepUntil(const std::function<bool()>& done, int maxFrames) {
    // The predicate is asked before each frame, so an operation that is already done costs no
    // frame.
    for (int frame = 0; frame < maxFrames && !done(); ++frame) Step();
    ASSERT_TRUE(done()) << "not done after " << maxFrames << " frames";
}

int PackageFixture::CountLines(const std::string& fragment, pkg::DiagnosticLevel level) const {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const auto& line) {
        return line.first == level && line.second.find(fragment) != std::string::npos;
    }));
}

}  // namespace bingo::testing
