#pragma once

#include <functional>
#include <optional>
#include <string>

#include "updater/FileServerType.h"
#include "updater/GetVersionResponseInfo.h"
#include "updater/VantorConfig.h"

namespace bingo {

// The host's version request, by the host's own protocol.
class IAppUpdaterRequester {
public:
    // Called exactly once per request: with the answer, or with none when the request failed.
    using GetVersionResponseInfoAction = std::function<void(std::optional<GetVersionResponseInfo>)>;

    virtual ~IAppUpdaterRequester() = default;

    // Called once per frame while the server-configuration state runs, before that state's own step.
    virtual void Update() = 0;
    // Asks the server chosen for the app version (null when the document has none for it), passing
    // the current app version, the id of the downloaded document, the configured channel and the
    // source the document came from.
    virtual void ReqGetVersion(const VantorConfig::Server* serverData, const std::string& appVersion,
                               const std::optional<std::string>& vantorId, const std::string& channel,
                               FileServerType fromTo,
                               GetVersionResponseInfoAction getVersionResponseInfoAction) = 0;
};

}  // namespace bingo
