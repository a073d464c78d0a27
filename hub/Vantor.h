#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hub/FourPartVersion.h"

namespace bingo {

class JsonNode;

// The server configuration chosen for this sign-in, read from the server-configuration document: the
// resource-version rollout entry for the app version and the account (whitelist first, then the
// account's weight), and the server for that resource version or the one a developer named.
//
// A read that fails leaves the record as it was; a read that chooses no entry or no server keeps the
// values an earlier read chose. Main thread only.
class Vantor {
public:
    // One rollout entry of "res_version" that is in range for the app version.
    class ResVersionConfig {
    public:
        ResVersionConfig(std::int32_t open, std::int32_t offset, std::int32_t version,
                         std::int32_t confVersion, std::string appVersionMin, std::string appVersionMax,
                         bool forceUpdate, bool maintenance, bool prerelease);

        std::int32_t Open() const { return open_; }
        std::int32_t Offset() const { return offset_; }
        std::int32_t Version() const { return version_; }
        std::int32_t ConfVersion() const { return confVersion_; }
        const std::string& AppVersionMin() const { return appVersionMin_; }
        const std::string& AppVersionMax() const { return appVersionMax_; }
        bool ForceUpdate() const { return forceUpdate_; }
        bool Maintenance() const { return maintenance_; }
        bool Prerelease() const { return prerelease_; }

    private:
        std::int32_t open_;
        std::int32_t offset_;
        std::int32_t version_;
        std::int32_t confVersion_;
        std::string appVersionMin_;
        std::string appVersionMax_;
        bool forceUpdate_;
        bool maintenance_;
        bool prerelease_;
    };

    // The account id as the SDK module has it now; `Search` asks it for the whitelist test.
    using AccountIdSource = std::function<std::string()>;

    // `appVersion` must be a version of two to four parts (else `FormatError`). The rollout weight is
    // the two digits before the last character of `qpid`; an id without them weighs 0. Without
    // `currentAccountId`, `Search` tests `qpid` itself against the whitelist.
    Vantor(std::string_view appVersion, std::string_view qpid, AccountIdSource currentAccountId = {});

    // Reads the document, chooses the rollout entry for this app version and account, then the first
    // server whose version range holds "0.0.{ResVersion}".
    void Parse(std::string_view json);
    // As `Parse` with the app version's upper bound exclusive, then the server named `serverName`.
    void SelectServer(std::string_view json, std::string_view serverName);

    // false before any document was read and for an empty id.
    bool InWhitelist(std::string_view qpid) const;
    // Raises `ConfVersion` to `newVersion` when that is higher.
    bool UpdateConfVersion(std::int32_t newVersion);

    // The highest-version entry this account gets: the first when the account is whitelisted, else
    // the first whose rollout bucket falls below its "open" share.
    std::optional<ResVersionConfig> Search(std::vector<ResVersionConfig> entries) const;
    // Highest version first: -1 when y's version is lower than x's, 0 when equal, 1 otherwise.
    static int Comparison(const ResVersionConfig& x, const ResVersionConfig& y);

    const std::string& Id() const { return id_; }
    std::int32_t ResVersion() const { return resVersion_; }
    std::int32_t ConfVersion() const { return confVersion_; }
    bool ForceUpdate() const { return forceUpdate_; }
    bool Maintenance() const { return maintenance_; }
    bool Prerelease() const { return prerelease_; }
    const std::string& Name() const { return name_; }
    const std::string& Room() const { return room_; }
    const std::vector<std::string>& RoomFallback() const { return roomFallback_; }
    const std::string& Lobby() const { return lobby_; }
    const std::vector<std::string>& LobbyFallback() const { return lobbyFallback_; }
    // Nothing in this record sets it.
    bool IsAudit() const { return false; }

private:
    enum class AppVersionMax { Inclusive, Exclusive };

    void Read(std::string_view json, AppVersionMax bound, const std::optional<std::string_view>& serverName);
    void ReadRollout(const JsonNode& document, AppVersionMax bound);
    void TakeServer(const JsonNode& server, std::string name);
    static std::int32_t WeightOf(std::string_view qpid);

    std::string id_;
    std::int32_t resVersion_ = 0;
    std::int32_t confVersion_ = 0;
    bool forceUpdate_ = false;
    bool maintenance_ = false;
    bool prerelease_ = false;
    std::string name_;
    std::string room_;
    std::vector<std::string> roomFallback_;
    std::string lobby_;
    std::vector<std::string> lobbyFallback_;

    FourPartVersion appVersion_;
    std::int32_t weight_ = 0;
    std::optional<std::vector<std::string>> whitelist_;
    std::string qpid_;
    AccountIdSource currentAccountId_;
};

}  // namespace bingo
