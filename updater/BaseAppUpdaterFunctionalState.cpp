/*
 * Gives updater states their entry bookkeeping and a guard that turns exceptions into context
 * data. A state passes its step to RunGuarded, and a throw ends as an error type, a log line and a
 * false result.
 */
#include "updater/BaseAppUpdaterFunctionalState.h"

#include <exception>
#include <string>

#include "core/io/FileNotFoundError.h"
#include "updater/AppUpdaterContext.h"

namespace bingo {

void BaseAppUpdaterFunctionalState::Enter(AppUpdaterFsmOwner& entity, const std::vector<std::any>& args) {
    Context().StateName = std::string(StateDesc());
    State<AppUpdaterFsmOwner>::Enter(entity, args);
}

AppUpdaterContext& BaseAppUpdaterFunctionalState::Context() { return AppUpdaterContext::Current(); }

bool BaseAppUpdaterFunctionalState::RunGuarded(const std::function<void()>& body,
                                               AppUpdaterErrorType fallback) {
    AppUpdaterErrorType type = fallback;
    std::string what;
    try {
        body();
        return true;
    } catch (const tessaro::core::io::FileNotFoundError& error) {
        type = AppUpdaterErrorType::ParseLocalResManifestFailure;
        what = error.what();
    } catch (const std::exception& error) {
        what = error.what();
    } catch (...) {
        what = "unknown error";
    }
    AppUpdaterContext& context = Context();
    // The first error wins: a body that sets DownloadFileFailure and then throws keeps that type,
    // and the fallback is dropped. A true result only means nothing was thrown, as the body may
    // have set an error type itself.
    if (context.ErrorType == AppUpdaterErrorType::None) context.ErrorType = type;
    context.AppendInfo("Updater step failed : " + what);
    return false;
}

}  // namespace bingo
