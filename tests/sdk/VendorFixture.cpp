/*
 * Puts one SDK module between the simulated SDK and a recording game bridge, and turns what the
 * module sends out into short strings that tests can compare whole. Bus events and game events
 * share one payload format, so a bool reads "(true)" in both records. The constructor wires queue,
 * module, bridge, hub and bus listeners in that order, before a test can start the SDK.
 */
#include "tests/sdk/VendorFixture.h"

#include <algorithm>

#include "hub/Event.h"
#include "hub/GameEntity.h"
#include "hub/IEnumeratorTool.h"
#include "hub/IntEventSystem.h"
#include "tests/sdk/RecordingDelegate.h"
#include "tests/support/GameEntityTestAccess.h"

namespace bingo::testing {

namespace {

// The pointer form of any_cast gives null on a type mismatch, so the types are tried in turn. An
// empty payload adds nothing, as in "GameEvent73"; a type not listed becomes "(?)" and fails the
// comparison visibly.
std::string DescribePayload(const std::any& payload) {
    if (const auto* flag = std::any_cast<bool>(&payload)) return *flag ? "(true)" : "(false)";
    if (const auto* count = std::any_cast<std::int32_t>(&payload)) return "(" + std::to_string(*count) + ")";
    if (const auto* error = std::any_cast<tessaro::TQError>(&payload))
        return RecordingDelegate::Describe(*error);
    return payload.has_value() ? "(?)" : "";
}

}  // namespace

void RecordingGameBridge::SendGameEvent(std::int32_t key, const std::any& payload) {
    Record("GameEvent" + std::to_string(key) + DescribePayload(payload));
}

std::vector<std::string> RecordingGameBridge::Texts() const {
    std::vector<std::string> texts;
    for (const auto& entry : sent) texts.push_back(entry.what);
    return texts;
}

VendorFixture::VendorFixture() {
    auto& queueObject = Engine().CreateObject("IEnumeratorTool");
    queueObject.KeepAcrossLoads();
    queueObject.AddComponent<IEnumeratorTool>();

    vendor_ = std::make_unique<VendorMan>();
    auto bridge = std::make_unique<RecordingGameBridge>(Sdk());
    // Ownership moves to the module on the next line, so this pointer must not be used after
    // vendor_ is reset.
    bridge_ = bridge.get();
    vendor_->SetGameBridge(std::move(bridge));
    GameEntityTestAccess::SetVendor(vendor_.get());

    const struct {
        Event key;
        const char* name;
    } events[] = {{Event::TQSdkInitSuccess, "TQSdkInitSuccess"},
                  {Event::TQSdkInitError, "TQSdkInitError"},
                  {Event::TQLoginSuccess, "TQLoginSuccess"},
                  {Event::TQLoginError, "TQLoginError"},
                  {Event::TQBindOrLoginSuccess, "TQBindOrLoginSuccess"},
                  {Event::TQBindOrLoginError, "TQBindOrLoginError"}};
    for (const auto& event : events) {
        IntEventSystem::Register(
            event.key, EventHandler::From([this, name = std::string(event.name)](const std::any& p) {
                busEvents_.push_back(name + DescribePayload(p));
            }));
    }
}

VendorFixture::~VendorFixture() {
    // The hub lets go of the SDK module before it goes, and the bus of the recorders of this fixture.
    GameEntity::ResetForTesting();
    vendor_.reset();
    IntEventSystem::ResetForTesting();
}

void VendorFixture::Settle(int frames) {
    // One frame may not be enough: handling an answer can make a new SDK call, whose own answer
    // needs another round.
    for (int i = 0; i < frames; ++i) Pump();
}

int VendorFixture::CountBus(const std::string& event) const {
    return static_cast<int>(std::count(busEvents_.begin(), busEvents_.end(), event));
}

void VendorFixture::ClearRecords() {
    busEvents_.clear();
    // Session, account type and log lines survive this, so CountLog still counts from the start of
    // the test.
    bridge_->sent.clear();
    Sdk().ClearCalls();
}

}  // namespace bingo::testing
