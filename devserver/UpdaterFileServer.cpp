/*
 * Publishes test content for an updater: configuration documents are kept by VantorDocuments,
 * while manifests and files are written below the server's content root. RemoteName is the centre
 * of it, because the manifest entries, the files on disk and the fault plan's paths are all built
 * from its result. The same UpdaterFile value must therefore be used to publish a file and to
 * spoil it later; other content or another declared size leads to a different path. The remote
 * root goes into document and manifest paths but not into file paths.
 */
#include "devserver/UpdaterFileServer.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>
#include <openssl/evp.h>

namespace bingo::devserver {

namespace {

using Json = nlohmann::ordered_json;

// Gives two lowercase digits per digest byte, so a byte of 10 becomes "0a". The third char of each
// pair is for the terminator that snprintf writes.
std::string Md5Hex(std::string_view bytes) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_md5(), nullptr);
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        std::array<char, 3> pair{};
        std::snprintf(pair.data(), pair.size(), "%02x", digest[i]);
        hex += pair.data();
    }
    return hex;
}

}  // namespace

UpdaterFileServer::UpdaterFileServer(DevServer& server, std::string remoteRoot)
    : server_(server), remoteRoot_(std::move(remoteRoot)), documents_(server) {}

std::string UpdaterFileServer::Document(std::string_view id, std::string_view versionMin,
                                        std::string_view versionMax, bool maintenance) {
    // The JSON type keeps insertion order, so the text comes out in the order written here. The
    // maintenance flag is a string, while force_update is a real boolean.
    Json entry{{"name", "main"},
               {"url", "https://lobby.bingo.invalid"},
               {"room", "room-main"},
               {"websocket", "wss://room.bingo.invalid"},
               {"version_min", versionMin},
               {"force_update", false},
               {"maintenance", maintenance ? "true" : "false"},
               {"maintenance_url_pattern", "https://status.bingo.invalid/{0}"}};
    // An open upper bound is expressed by leaving the key out, not by an empty string.
    if (!versionMax.empty()) entry["version_max"] = versionMax;
    const Json update{{"version", "9.9.9"},
                      {"url_package", "https://get.bingo.invalid/app.apk"},
                      {"url_store", "market://details?id=bingo"},
                      {"url_desc", "https://bingo.invalid/news"},
                      {"title_desc", "A new version"},
                      {"display_per_day", "1"}};
    const Json document{{"_meta_auto_gen_", {{"id", id}}},
                        {"ban_list", Json::array()},
                        {"update_info", update},
                        {"servers", Json::array({entry})}};
    return document.dump();
}

void UpdaterFileServer::PublishDocument(std::string_view channel, std::string_view id,
                                        const std::string& json) {
    // Documents go under four source folders, while groups are published under two.
    for (const std::string_view source : {kCdn, std::string_view("cdn2"), kOss, std::string_view("server")}) {
        std::string root = "/" + std::string(source);
        // With the remote root "release" the CDN root becomes "/cdn/release"; an empty one adds no
        // slash.
        if (!remoteRoot_.empty()) root += "/" + remoteRoot_;
        documents_.Publish(root, channel, id, json);
    }
}

std::string UpdaterFileServer::RemoteName(const UpdaterFile& file) {
    // The digest is taken from the real content even when the size is not. A file "a.bin" of 5
    // bytes that declares 9 starts with "a.bin#9#", followed by the digest of its 5 bytes.
    return file.name + "#" + std::to_string(file.declaredSize.value_or(file.content.size())) + "#" +
           Md5Hex(file.content);
}

std::string UpdaterFileServer::Manifest(const std::vector<UpdaterFile>& files) {
    Json manifest = Json::object();
    // A name that occurs twice keeps its first position and takes the later file's entry.
    for (const UpdaterFile& file : files) manifest[file.name] = RemoteName(file);
    return manifest.dump();
}

void UpdaterFileServer::PublishGroup(std::string_view manifestName, std::string_view version,
                                     const std::vector<UpdaterFile>& files) {
    const std::string manifest = Manifest(files);
    for (const std::string_view source : {kCdn, kOss}) {
        // The leading slash is cut off because joining a folder with an absolute path would
        // discard the folder. The same holds for the files below and in RemoveFile.
        WriteContent(ManifestPath(source, manifestName, version).substr(1), manifest);
        for (const UpdaterFile& file : files) WriteContent(FilePath(source, file).substr(1), file.content);
    }
}

std::string UpdaterFileServer::FilePath(std::string_view source, const UpdaterFile& file) {
    return "/" + std::string(source) + "/" + RemoteName(file);
}

std::string UpdaterFileServer::ManifestPath(std::string_view source, std::string_view manifestName,
                                            std::string_view version) const {
    std::string path = "/" + std::string(source);
    if (!remoteRoot_.empty()) path += "/" + remoteRoot_;
    // The version follows a "#" inside the file name, so manifests of several versions can lie
    // side by side.
    return path + "/version_list/" + std::string(manifestName) + "#" + std::string(version);
}

void UpdaterFileServer::RemoveFile(const UpdaterFile& file) {
    for (const std::string_view source : {kCdn, kOss}) {
        // Removing a file that is not there does nothing; other file system errors throw.
        std::filesystem::remove(server_.ContentRoot() / FilePath(source, file).substr(1));
    }
}

void UpdaterFileServer::TruncateFile(const UpdaterFile& file, std::size_t bytes) {
    // The file on disk stays whole. The fault is registered under its URL path, as in the two
    // methods below.
    AlwaysOnBothSources(file, Fault::CutAfter(bytes));
}

void UpdaterFileServer::FailFile(const UpdaterFile& file, int status) {
    AlwaysOnBothSources(file, Fault::Status(status));
}

void UpdaterFileServer::SlowFile(const UpdaterFile& file, std::chrono::milliseconds delay) {
    AlwaysOnBothSources(file, Fault::Delay(delay));
}

void UpdaterFileServer::AlwaysOnBothSources(const UpdaterFile& file, const Fault& fault) {
    for (const std::string_view source : {kCdn, kOss}) server_.Faults().Always(FilePath(source, file), fault);
}

void UpdaterFileServer::WriteContent(const std::string& relative, std::string_view bytes) const {
    const std::filesystem::path target = server_.ContentRoot() / relative;
    // A file name may contain folders of its own, so the parents are created for each write.
    std::filesystem::create_directories(target.parent_path());
    // Binary mode keeps the bytes, and so the digest in the name, exact; an older file of that
    // name is replaced.
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace bingo::devserver
