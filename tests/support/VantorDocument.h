#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace bingo::testing {

// One entry of a server-configuration document's "res_version" list.
struct VantorRollout {
    std::string min = "1.0.0";
    std::string max = "9.0.0";
    std::int32_t open = 100;
    std::int32_t offset = 0;
    std::int32_t version = 1;
    std::int32_t confVersion = 0;
    bool forceUpdate = false;
    bool maintenance = false;
    bool prerelease = false;
};

// One lobby server of its "servers" list.
struct VantorServer {
    std::string name = "auto";
    std::string versionMin = "0.0.0";
    std::string versionMax = "9.0.0";
    std::string room = "room";
    std::vector<std::string> roomFallback{};
    std::string url = "https://lobby.example";
    std::vector<std::string> urlFallback{};
};

// A server named `name` with rooms and lobby addresses of its own ("room-a", "https://a.lobby.example")
// and one fallback of each ("-2").
VantorServer NamedServer(const std::string& name, const std::string& min = "0.0.0",
                         const std::string& max = "0.0.100");

nlohmann::ordered_json ToJson(const VantorRollout& rollout);
nlohmann::ordered_json ToJson(const VantorServer& server);

// A whole document as the configuration sources publish it; `banList` is the whitelist of account ids.
nlohmann::ordered_json VantorDocument(const std::string& id, const std::vector<VantorRollout>& rollout,
                                      const std::vector<VantorServer>& servers,
                                      const std::vector<std::string>& banList = {});

}  // namespace bingo::testing
