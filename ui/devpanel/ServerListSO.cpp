/*
 * Reads the server list from a built-in JSON resource and checks it fully before handing it out.
 * One bad entry fails the whole load, so callers never see a partial list, while an empty array is
 * accepted and gives an empty list.
 */
#include "ui/devpanel/ServerListSO.h"

#include "platform/engine/Engine.h"

namespace bingo {

ServerListSO ServerListSO::Load() {
    const auto document = engine::Engine::Current().GetResources().LoadJson(kResource);
    if (!document) throw engine::ResourceError(std::string("built-in resource ") + kResource + " is missing");
    const auto list = document->find("ServerList");
    if (!document->is_object() || list == document->end() || !list->is_array()) {
        throw engine::ResourceError(std::string(kResource) + ": \"ServerList\" must be a list of ids");
    }
    ServerListSO asset;
    for (const auto& id : *list) {
        // The type test must come first, because the reference to a string may be taken only from
        // a JSON string.
        if (!id.is_string() || id.get_ref<const std::string&>().empty()) {
            throw engine::ResourceError(std::string(kResource) +
                                        ": every server id must be a non-empty text");
        }
        asset.ServerList.push_back(id.get<std::string>());
    }
    return asset;
}

}  // namespace bingo
