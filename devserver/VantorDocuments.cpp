/*
 * Answers requests for configuration documents from a map in memory, keyed by the full URL path.
 * Publish and Serve agree because Path builds the same text that a request carries, and the mutex
 * lets both run at the same time.
 */
#include "devserver/VantorDocuments.h"

namespace bingo::devserver {

VantorDocuments::VantorDocuments(DevServer& server) {
    // The pattern only selects paths of the right shape under any root; the map lookup in Serve
    // decides whether the document exists.
    server.Get(
        R"(.*/vantor/.+-vantor\.json(_[^/]+)?)",
        [this](const httplib::Request& request, httplib::Response& response) { Serve(request, response); });
}

std::string VantorDocuments::Path(std::string_view root, std::string_view channel, std::string_view id) {
    std::string path = std::string(root) + "/vantor/" + std::string(channel) + "-vantor.json";
    if (!id.empty()) path += "_" + std::string(id);
    return path;
}

void VantorDocuments::Publish(std::string_view root, std::string_view channel, std::string_view id,
                              std::string json) {
    const engine::MutexLock lock(mutex_);
    // Publishing to the same path again replaces the earlier text.
    documents_[Path(root, channel, id)] = std::move(json);
}

void VantorDocuments::Clear() {
    const engine::MutexLock lock(mutex_);
    documents_.clear();
}

void VantorDocuments::Serve(const httplib::Request& request, httplib::Response& response) {
    const engine::MutexLock lock(mutex_);
    const auto found = documents_.find(request.path);
    if (found == documents_.end()) {
        response.status = 404;
        response.set_content("no such document", "text/plain");
        return;
    }
    response.set_content(found->second, "application/json");
}

}  // namespace bingo::devserver
