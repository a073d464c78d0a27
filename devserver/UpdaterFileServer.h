#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/DevServer.h"
#include "devserver/VantorDocuments.h"

namespace bingo::devserver {

// One file of a resource group as the updater's file server publishes it. A declared size other
// than the content's length stands for a manifest that lies about the file.
struct UpdaterFile {
    std::string name;
    std::string content;
    std::optional<std::size_t> declaredSize;
};

// The updater's file server on the development server: the server-configuration documents, and per
// resource group its manifest ("{source}/{root}/version_list/{manifest}#{version}") and its files
// ("{source}/{name}#{size}#{md5}"), under both the CDN's and object storage's folder. Faults per file:
// missing, truncated, an error status, slow; a wrong size through `UpdaterFile::declaredSize`.
class UpdaterFileServer {
public:
    static constexpr std::string_view kCdn = "cdn";
    static constexpr std::string_view kOss = "oss";

    // Adds the document route to `server`, which must not be running yet.
    UpdaterFileServer(DevServer& server, std::string remoteRoot);

    // A document with one server entry for app versions from `versionMin` (to `versionMax` when not
    // empty), a store notice, and the maintenance flag of that server.
    static std::string Document(std::string_view id, std::string_view versionMin,
                                std::string_view versionMax = {}, bool maintenance = false);
    // The document under every source's folder: the channel's current one (empty id) or one by id.
    void PublishDocument(std::string_view channel, std::string_view id, const std::string& json);

    // "name#size#md5" of a file, with its declared size when it has one.
    static std::string RemoteName(const UpdaterFile& file);
    // The manifest text of `files`, in their order.
    static std::string Manifest(const std::vector<UpdaterFile>& files);
    // Publishes the manifest of version `version` of the group whose local manifest is `manifestName`
    // ("res_data.json", "res_android.json"), and every file, on both sources.
    void PublishGroup(std::string_view manifestName, std::string_view version,
                      const std::vector<UpdaterFile>& files);

    // The URL path of a file on a source, as the request log and the fault plan know it.
    static std::string FilePath(std::string_view source, const UpdaterFile& file);
    std::string ManifestPath(std::string_view source, std::string_view manifestName,
                             std::string_view version) const;

    // Faults of a file on every source.
    void RemoveFile(const UpdaterFile& file);
    void TruncateFile(const UpdaterFile& file, std::size_t bytes);
    void FailFile(const UpdaterFile& file, int status = 500);
    void SlowFile(const UpdaterFile& file, std::chrono::milliseconds delay);

private:
    void WriteContent(const std::string& relative, std::string_view bytes) const;
    void AlwaysOnBothSources(const UpdaterFile& file, const Fault& fault);

    DevServer& server_;
    std::string remoteRoot_;
    VantorDocuments documents_;
};

}  // namespace bingo::devserver
