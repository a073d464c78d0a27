#pragma once

#include <memory>
#include <string_view>

#include "core/Tracked.h"
#include "startup/PackageWindow.h"

namespace bingo {

// The quit dialog that the back key opens from the login window. At most one is open: `Instance`.
// Its close button, "btn1" and the back key close it; "btn2" closes it and ends the app.
// Main thread only.
class Quit : public Tracked {
    struct Key {  // only `Open` makes dialogs, so that `Instance` owns each one
        explicit Key() = default;
    };

public:
    static constexpr std::string_view kTemplate = "novice/misc/prefab/window_quitgame";
    static constexpr int kSortingOrder = 15;

    // Builds and shows a dialog and makes it `Instance`, which owns it until it closes; throws
    // `engine::ui::TemplateError` when it cannot (nothing shows and `Instance` stays as it was).
    static std::shared_ptr<Quit> Open();
    // The open dialog, or null.
    static Quit* Instance();

    explicit Quit(Key key);

    // Removes the dialog; a second call does nothing.
    void Close();

    static void ResetForTesting();

private:
    static std::shared_ptr<Quit>& Current();
    void CloseAndQuit();

    PackageWindow window_;
    bool closed_ = false;
};

}  // namespace bingo
