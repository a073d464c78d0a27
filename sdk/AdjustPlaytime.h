#pragma once

#include <string>
#include <string_view>

#include "hub/TrackParams.h"
#include "platform/engine/Component.h"

namespace bingo {

// Reports active play time to attribution: once more than 300 s of play have been counted, and again
// after every further 300 s. Play counts from a press of the pointer until 30 s of the game clock pass
// without one; pausing or resuming the app stops the count until the next press. Lives on the shell's
// root object.
class AdjustPlaytime : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "AdjustPlaytime";
    static constexpr float inactivityDelay = 30.0F;
    static constexpr float eventDelay = 300.0F;
    static constexpr std::string_view eventVersion = "2";

    float CountedSeconds() const { return timer; }
    const std::string& SessionId() const { return sessionId; }
    const std::string& LastPayload() const { return infoJson; }

    // A random identifier: 32 lower-case hexadecimal digits grouped 8-4-4-4-12.
    static std::string NewGuid();
    // The local time now, e.g. 2024-05-01T13:45:10.1234567+02:00.
    static std::string RoundTripLocalTime();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnPause(bool paused) override;

private:
    void SendReport();

    bool active = false;
    float lastActive = 0.0F;  // game-clock seconds of the last press
    float timer = 0.0F;       // counted seconds of active play
    std::string sessionId;
    std::string eventToken;
    float nextEvent = 0.0F;
    TrackParams dicInfo;
    std::string infoJson;
};

}  // namespace bingo
