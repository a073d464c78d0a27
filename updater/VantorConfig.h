#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bingo {

class JsonNode;

// The updater's reader of the server-configuration document: the document id, the app-update notice
// and every server entry with its maintenance notice. A text whose value is not a JSON string reads
// as absent (none). Created per read and not changed afterwards.
class VantorConfig {
public:
    using Text = std::optional<std::string>;

    struct MetaAutoGen {
        Text vantorId;
        void Parse(const JsonNode& node);
    };

    struct UpdateDataInfo {
        Text Versoin;
        Text PackageUrl;
        Text AppStoreUrl;
        Text DescUrl;
        Text TitleDesc;
        Text DisplayPerDay;
        // All six keys are required.
        void Parse(const JsonNode& node);
    };

    struct MaintenanceInfo {
        static constexpr std::string_view kDefaultContent = "Sorry, we are in maintenance.";

        bool IsOpen = false;
        Text UrlPattern;
        Text Content;
        // "maintenance" is the text "true" or "false" (any letter case, white space around ignored);
        // an absent text reads false and any other text is a `FormatError`.
        void Parse(const JsonNode& node);
    };

    struct Server {
        Text Name;
        Text UrlLobby;
        Text IPRoom;
        Text WSRoom;
        Text VersionMin;
        Text VersionMax;
        bool IsForceUpdate = false;
        bool IsAudit = false;
        std::vector<Text> FallbackUrlList;
        std::vector<Text> LobbyFallbackUrlList;
        std::vector<Text> RoomFallbackUrlList;
        struct MaintenanceInfo MaintenanceInfo;

        void Parse(const JsonNode& node);
        // `VersionMin` <= the version, and the version <= `VersionMax` unless that is empty or absent;
        // the texts are three-part versions, whose errors are thrown on.
        bool CanBeUseForVersion(std::string_view versionStr) const;
    };

    struct ServersInfo {
        std::vector<Server> Servers;
        // `node` must be an array (else `ArgumentError` for "jsonObject").
        void Parse(const JsonNode& node);
    };

    // An empty text is an `ArgumentNullError` for "json"; otherwise `Parse`.
    static VantorConfig ReadFromJson(std::string_view json);
    // The document must hold "_meta_auto_gen_", "update_info" and "servers" (else `ArgumentError`
    // for "json"); an absent required key below them fails the read.
    static VantorConfig Parse(std::string_view json);

    // The first server, in document order, usable for the app version of the app-info record in
    // force; null when there is no such server or no record.
    const Server* GetCurrentServerData() const;
    // That server's maintenance notice.
    const struct MaintenanceInfo* GetMaintenanceInfo() const;

    MetaAutoGen MetaData;
    UpdateDataInfo UpdateData;
    ServersInfo ServersData;
};

}  // namespace bingo
