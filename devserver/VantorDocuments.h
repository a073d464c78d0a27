#pragma once

#include <map>
#include <string>
#include <string_view>

#include "devserver/DevServer.h"
#include "platform/engine/Mutex.h"

namespace bingo::devserver {

// The server-configuration documents that the development server publishes, under any root path
// ("/cdn", "/oss/release"...): a channel's current document at "{root}/vantor/{channel}-vantor.json"
// and a document by id at "{root}/vantor/{channel}-vantor.json_{id}". The query ("?v=..&t=..") is
// not part of the match. An unpublished document is a 404. Safe to publish while the server answers.
class VantorDocuments {
public:
    // Adds the route to `server`, which must not be running yet and must stop before this goes.
    explicit VantorDocuments(DevServer& server);
    VantorDocuments(const VantorDocuments&) = delete;
    VantorDocuments& operator=(const VantorDocuments&) = delete;

    // An empty `id` publishes the channel's current document.
    void Publish(std::string_view root, std::string_view channel, std::string_view id, std::string json);
    void Clear();

    // The URL path of a document, as the fault plan and the request log know it.
    static std::string Path(std::string_view root, std::string_view channel, std::string_view id = {});

private:
    void Serve(const httplib::Request& request, httplib::Response& response);

    engine::Mutex mutex_;
    std::map<std::string, std::string, std::less<>> documents_ BINGO_GUARDED_BY(mutex_);  // by URL path
};

}  // namespace bingo::devserver
