/*
 * Builds server-configuration documents as JSON from plain structs whose defaults a test
 * overrides. VantorDocument passes each rollout and server through its ToJson overload, then wraps
 * both lists with the id and the ban list. The ordered JSON type keeps keys in the order written
 * here, so the same input gives the same text.
 */
#include "tests/support/VantorDocument.h"

namespace bingo::testing {

using Json = nlohmann::ordered_json;

// Names that differ only by "-2" overlap: the fallback room of "a" is "room-a-2", which is also
// the main room of "a-2", and the addresses overlap likewise.
VantorServer NamedServer(const std::string& name, const std::string& min, const std::string& max) {
    return {.name = name,
            .versionMin = min,
            .versionMax = max,
            .room = "room-" + name,
            .roomFallback = {"room-" + name + "-2"},
            .url = "https://" + name + ".lobby.example",
            .urlFallback = {"https://" + name + "-2.lobby.example"}};
}

Json ToJson(const VantorRollout& rollout) {
    return Json{{"app_version_min", rollout.min},
                {"app_version_max", rollout.max},
                {"open", rollout.open},
                {"offset", rollout.offset},
                {"version", rollout.version},
                {"conf_version", rollout.confVersion},
                {"force_update", rollout.forceUpdate},
                {"maintenance", rollout.maintenance},
                {"prerelease", rollout.prerelease}};
}

Json ToJson(const VantorServer& server) {
    return Json{{"name", server.name},
                {"version_min", server.versionMin},
                {"version_max", server.versionMax},
                {"room", server.room},
                {"room_fallback", server.roomFallback},
                {"url", server.url},
                {"url_fallback", server.urlFallback}};
}

Json VantorDocument(const std::string& id, const std::vector<VantorRollout>& rollout,
                    const std::vector<VantorServer>& servers, const std::vector<std::string>& banList) {
    // Starting from an explicit array makes an empty rollout list come out as [], where a
    // default-constructed value would be null.
    Json entries = Json::array();
    for (const VantorRollout& entry : rollout) entries.push_back(ToJson(entry));
    Json lobbies = Json::array();
    for (const VantorServer& server : servers) lobbies.push_back(ToJson(server));
    return Json{{"_meta_auto_gen_", {{"id", id}}},
                {"ban_list", banList},
                {"res_version", entries},
                {"servers", lobbies},
                {"update_info", Json::object()}};
}

}  // namespace bingo::testing
