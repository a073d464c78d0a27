#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "devserver/DevServer.h"
#include "devserver/Lobby.h"
#include "devserver/LogUploads.h"
#include "devserver/VantorDocuments.h"

namespace bingo::app {

// The development server as bingo-shell runs it by default and the start-up tests run it: on a free
// loopback port, over the content folder that the build prepares (the resource packages at "/cdn/"
// and "/oss/", the server-configuration document), publishing the document under every source and
// channel the shell asks, with its lobby address pointing at this server, and taking the log uploads.
// Laid out as `SettingsOverlay` expects.
class EmbeddedServer {
public:
    static constexpr std::string_view kRemoteRoot = "/release";
    static constexpr std::string_view kDocumentSources[] = {"/cdn1", "/cdn2", "/oss", "/files"};
    static constexpr std::string_view kChannels[] = {"kp/kp-online", "kp/kp-sandbox"};
    static constexpr std::string_view kPackageRoots[] = {"/cdn", "/oss"};
    static constexpr std::string_view kEnvironments[] = {"production", "sandbox"};
    // The "ResPkg" version of the content folder whose game module passes its digest check and
    // does not load.
    static constexpr int kRefusedModuleVersion = 2;

    // The folder the build prepares beside the program.
    static std::filesystem::path BuiltContent();

    // Reads the document template; throws std::runtime_error when the content folder lacks it.
    explicit EmbeddedServer(std::filesystem::path content = BuiltContent());
    ~EmbeddedServer();
    EmbeddedServer(const EmbeddedServer&) = delete;
    EmbeddedServer& operator=(const EmbeddedServer&) = delete;

    // Listens on a free port of 127.0.0.1 and publishes the document.
    void Start();
    void Stop();
    std::string BaseUrl() const { return server_.BaseUrl(); }
    devserver::DevServer& Server() { return server_; }
    devserver::LogUploads& LogUploads() { return logUploads_; }

    // The document as published; after a change, `Publish` again.
    nlohmann::ordered_json& Document() { return document_; }
    void Publish();
    std::string DocumentId() const;
    // The URL paths of the document under every source and channel, with and without its id.
    std::vector<std::string> DocumentPaths() const;
    // The URL paths of the files a package publishes under every root and environment: its version
    // file, manifests and, with `bundlesOnly`, only its bundles.
    std::vector<std::string> PackagePaths(std::string_view package, bool bundlesOnly) const;

private:
    std::filesystem::path content_;
    std::string documentTemplate_;  // the document with "${BASE_URL}" for this server's address
    devserver::DevServer server_;
    devserver::VantorDocuments documents_;
    devserver::Lobby lobby_;
    devserver::LogUploads logUploads_;
    nlohmann::ordered_json document_;
};

}  // namespace bingo::app
