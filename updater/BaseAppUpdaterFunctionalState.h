#pragma once

#include <any>
#include <functional>
#include <string_view>
#include <vector>

#include "core/fsm/State.h"
#include "updater/AppUpdaterErrorType.h"
#include "updater/AppUpdaterFsmOwner.h"

namespace bingo {

class AppUpdaterContext;

// Base of every updater state: records its class name in the context on entry, and runs steps and
// callbacks so that an error they raise ends in an error type instead of a machine left waiting.
class BaseAppUpdaterFunctionalState : public State<AppUpdaterFsmOwner> {
public:
    void Enter(AppUpdaterFsmOwner& entity, const std::vector<std::any>& args) override;
    // The state's class name.
    virtual std::string_view StateDesc() const = 0;
    static AppUpdaterContext& Context();

protected:
    // Runs `body`; when it throws, the error is logged and the context's error type is set (unless one
    // is set already): a missing file reads `ParseLocalResManifestFailure`, any other error `fallback`.
    // False when it threw.
    static bool RunGuarded(const std::function<void()>& body,
                           AppUpdaterErrorType fallback = AppUpdaterErrorType::Unknow);
};

}  // namespace bingo
