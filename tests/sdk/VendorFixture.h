#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/VendorMan.h"
#include "tests/sdk/SdkFixture.h"

namespace bingo::testing {

// Records what the SDK module sends to the game module.
class RecordingGameBridge : public VendorGameBridge {
public:
    struct Sent {
        std::string what;
        std::size_t javaCallsBefore;  // how many Java calls the SDK had received at that moment
    };
    explicit RecordingGameBridge(const android::SimulatedVessaSdk& sdk) : sdk_(sdk) {}

    void SendGameEvent(std::int32_t key, const std::any& payload) override;
    bool IsInLoginScene() override { return inLoginScene; }
    void OnBindOrLoginSuccess(bool isBind) override {
        Record(std::string("OnBindOrLoginSuccess(") + (isBind ? "true)" : "false)"));
    }
    void OnRemoveIOSAccountSuccess(const std::string& qpid) override {
        Record("OnRemoveIOSAccountSuccess(" + qpid + ")");
    }

    void SetNotificationTitle(const std::string& title) override {
        Record("SetNotificationTitle(" + title + ")");
    }
    void ClaimCommonReward(const std::string& reward, const std::string& title,
                           const std::string& source) override {
        Record("ClaimCommonReward(" + reward + ", " + title + ", " + source + ")");
    }
    std::optional<std::string> GetLastRoundGameID() override { return lastRoundGameId; }

    std::vector<std::string> Texts() const;
    bool inLoginScene = true;
    std::optional<std::string> lastRoundGameId;
    std::vector<Sent> sent;

private:
    void Record(std::string what) { sent.push_back({std::move(what), sdk_.Calls().size()}); }
    const android::SimulatedVessaSdk& sdk_;
};

// The SDK module on the simulated SDK, with the hub holding it, the main-thread queue's component in
// the scene, and every shell bus event it sends written down.
class VendorFixture : public SdkFixture {
protected:
    VendorFixture();
    ~VendorFixture() override;

    // Runs frames until the SDK's answers, the drains and the main-thread queue have all settled.
    void Settle(int frames = 4);
    // Bus events as "Name" or "Name(payload)".
    const std::vector<std::string>& BusEvents() const { return busEvents_; }
    int CountBus(const std::string& event) const;
    void ClearRecords();

    std::unique_ptr<VendorMan> vendor_;
    RecordingGameBridge* bridge_ = nullptr;

private:
    std::vector<std::string> busEvents_;
};

}  // namespace bingo::testing
