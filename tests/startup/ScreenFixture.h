#pragma once

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assets/PackageManager.h"
#include "hub/Event.h"
#include "hub/GameEntity.h"
#include "platform/android/JavaBridge.h"
#include "platform/android/SimulatedVessaSdk.h"
#include "platform/engine/GameObject.h"
#include "sdk/VendorMan.h"
#include "startup/VantorManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakePackageServer.h"
#include "tests/support/PackageBuilder.h"
#include "tests/support/TempDir.h"

namespace bingo::testing {

// The scene and the hub as the start-up leaves them for the pre-login screens and the login window:
// "UIRoot" (a 1920 x 1080 canvas) with the first scene's splash, "UICamera", a routine host, the board
// data, the SDK module started on the simulated SDK, a server-configuration manager, and the package
// "ResPkg" initialised with the shipped window templates (or the test's own, see `Templates`). Every
// log line and the shell's bus events are recorded.
class ScreenFixture : public EngineFixture {
protected:
    // The shipped templates by location; a test replaces or removes some before `Publish`.
    using Templates = std::map<std::string, std::string>;
    static Templates ShippedTemplates();

    ScreenFixture();
    void TearDown() override;

    // Packs "ResPkg" with `templates` in its login bundle and initialises the packages; the shipped
    // templates when none are given.
    void Publish(const Templates& templates = ShippedTemplates());

    engine::GameObject& UIRoot() { return *uiRoot_; }
    android::SimulatedVessaSdk& Sdk() { return *sdk_; }
    VendorMan& Vendor() { return *vendor_; }
    PackageManager& Packages() { return *packages_; }

    // Lets the SDK deliver its pending answers and runs the frames that drain them.
    void Settle(int frames = 4);
    // The SDK's account calls as "method(args)".
    std::vector<std::string> AccountCalls() const;
    // The number of "login(...)" calls among them.
    int SdkLogins() const;

    // Finds an object by path from the scene's top level, active or not, or fails the test.
    engine::GameObject& Object(const std::string& path);
    // An object of the scene, active or not; null when there is none.
    engine::GameObject* TryObject(const std::string& path);
    void Click(const std::string& path);
    void PressBackKey();

    bool Logged(const std::string& line) const;
    int CountLog(const std::string& fragment) const;
    int CountEvent(Event event) const;
    // How many objects of the scene are named `name` (destroyed ones no longer count).
    int CountObjects(const std::string& name);

    std::vector<std::string> logs;
    std::vector<Event> events;

private:
    TempDir builtin_;
    TempDir serverRoot_;
    FakePackageServer server_;
    PackageBuilder builder_;
    std::shared_ptr<android::SimulatedVessaSdk> sdk_;
    std::unique_ptr<android::JavaBridge> bridge_;
    engine::GameObject* uiRoot_ = nullptr;
    std::unique_ptr<GameEntity> entity_;
    std::unique_ptr<VendorMan> vendor_;
    std::unique_ptr<VantorManager> vantor_;
    std::unique_ptr<PackageManager> packages_;
};

}  // namespace bingo::testing
