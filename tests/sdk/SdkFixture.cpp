/*
 * Starts a simulated SDK with the Java bridge over it, records log lines, and lets tests pump
 * answers and look at calls and logs. The log callback appends under the same mutex that the
 * readers take, so lines may come from another thread. Teardown drops the bridge, then the SDK,
 * then the facades, and the engine last.
 */
#include "tests/sdk/SdkFixture.h"

#include "core/BLog.h"
#include "sdk/TQFacades.h"

namespace bingo::testing {

SdkFixture::SdkFixture()
    : sdk_(std::make_shared<android::SimulatedVessaSdk>()),
      bridge_(std::make_unique<android::JavaBridge>(sdk_)) {
    BLog::RegisterCallback([this](ELogLevel, const std::string& text) {
        const engine::MutexLock lock(logMutex_);
        logLines_.push_back(text);
    });
}

void SdkFixture::TearDown() {
    // Nothing may arrive from the SDK's thread once the facades are gone.
    bridge_.reset();
    sdk_.reset();
    tessaro::TQFacades::ResetForTesting();
    EngineFixture::TearDown();
}

SdkFixture::~SdkFixture() {
    // TearDown has normally emptied both pointers already, and resetting an empty one does
    // nothing.
    bridge_.reset();
    sdk_.reset();
    BLog::ResetForTesting();  // its recorder holds this fixture
}

std::vector<std::string> SdkFixture::LogLines() const {
    const engine::MutexLock lock(logMutex_);
    return logLines_;
}

void SdkFixture::Pump() {
    sdk_->WaitIdle();
    Step();
}

std::string SdkFixture::LastCall() const {
    const auto calls = sdk_->Calls();
    return calls.empty() ? std::string() : calls.back().ToString();
}

int SdkFixture::CountLog(const std::string& fragment) const {
    int count = 0;
    for (const auto& line : LogLines()) count += line.find(fragment) != std::string::npos ? 1 : 0;
    return count;
}

std::vector<std::string> SdkFixture::LinesWithSecrets() const {
    std::vector<std::string> lines = LogLines();
    for (const auto& line : ConsoleLines()) lines.push_back(line.message);
    std::vector<std::string> found;
    for (const std::string& line : lines) {
        for (const std::string& secret : sdk_->Secrets()) {
            // A line that holds two of the secrets is returned twice.
            if (line.find(secret) != std::string::npos) found.push_back(line);
        }
    }
    return found;
}

}  // namespace bingo::testing
