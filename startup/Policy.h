#pragma once

#include <memory>
#include <string_view>

#include "core/Tracked.h"
#include "startup/PackageWindow.h"

namespace bingo {

// The consent screen for the terms of service and the privacy policy. The login window shows it until
// the player accepts once; accepting stores `PlayerPrefKey::POPUP_POLICY_SHOWED` and sends
// `Event::PolicyAccepted`. Main thread only.
class Policy : public std::enable_shared_from_this<Policy>, public Tracked {
public:
    static constexpr std::string_view kTemplate = "novice/login/prefab/window_policy";

    // Builds and shows the window; throws `engine::ui::TemplateError` when it cannot (nothing shows).
    Policy();

    // Destroys the window, then sends `PolicyAccepted`; a second call does nothing.
    void Close();
    bool IsOpen() const { return !closed_; }

    // Opens a page in the system's browser, https pages only: a page that could be altered in transit
    // is refused and logged. True when it was opened.
    static bool OpenPage(std::string_view url);

private:
    void Accept();

    PackageWindow window_;
    bool closed_ = false;
};

}  // namespace bingo
