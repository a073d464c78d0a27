#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/android/JavaBridge.h"
#include "platform/android/SimulatedVessaSdk.h"
#include "platform/engine/Mutex.h"
#include "tests/support/EngineFixture.h"

namespace bingo::testing {

// An engine with the Android bridge backed by the simulated SDK, and a fresh facade layer.
class SdkFixture : public EngineFixture {
protected:
    SdkFixture();
    ~SdkFixture() override;
    // The SDK's thread and the facades go before the engine that their objects live in.
    void TearDown() override;

    android::SimulatedVessaSdk& Sdk() { return *sdk_; }
    // Lets the SDK's thread deliver every pending answer, then runs a frame, which drains them.
    void Pump();
    // The calls made to one Java class since the last `ClearCalls`, as "method(args)".
    std::vector<std::string> CallsTo(std::string_view className) const { return sdk_->CallsTo(className); }
    // The last call to any class, as "Class.method(args)".
    std::string LastCall() const;
    // Lines of the logging front door, in order.
    std::vector<std::string> LogLines() const;
    int CountLog(const std::string& fragment) const;
    // Console and log lines that hold any session key or token the SDK handed out.
    std::vector<std::string> LinesWithSecrets() const;

private:
    mutable engine::Mutex logMutex_;
    std::vector<std::string> logLines_ BINGO_GUARDED_BY(logMutex_);
    std::shared_ptr<android::SimulatedVessaSdk> sdk_;
    std::unique_ptr<android::JavaBridge> bridge_;
};

}  // namespace bingo::testing
