#pragma once

#include <string>
#include <vector>

namespace bingo {

// The built-in data asset "data/server_list_config": the ids of the test servers a developer may
// choose, in order ({"ServerList": ["test1", "test2"]}).
class ServerListSO {
public:
    static constexpr const char* kResource = "data/server_list_config";

    std::vector<std::string> ServerList;

    // Throws engine::ResourceError when the asset is missing or is not such a list.
    static ServerListSO Load();
};

}  // namespace bingo
