/*
 * Runs a local content server over a prepared folder and publishes one JSON document on it under
 * several URL paths. Construction reads the document as a text template. Start opens the port,
 * puts the server's address into that text, parses it and goes on to Publish, which hands out
 * serialised text, so later edits to the parsed document do not show until it is published again.
 * DocumentPaths and PackagePaths build their URL paths from the same constant tables that the
 * server layout uses.
 */
#include "app/EmbeddedServer.h"

#include <stdexcept>

#include "platform/engine/WholeFile.h"

namespace bingo::app {

namespace {

constexpr std::string_view kBaseUrlMark = "${BASE_URL}";
constexpr std::string_view kPlatformFolder = "/Android/";

std::string ReadFile(const std::filesystem::path& file) {
    std::optional<std::string> text = engine::WholeFile::ReadText(file);
    if (!text) throw std::runtime_error("the content folder lacks " + file.string());
    return std::move(*text);
}

// The search resumes behind the inserted value, so a value that contains the mark is not expanded
// again and the loop ends. `text` is a copy, which leaves the caller's template intact.
std::string ReplaceAll(std::string text, std::string_view mark, const std::string& value) {
    for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size())) {
        text.replace(at, mark.size(), value);
    }
    return text;
}

}  // namespace

std::filesystem::path EmbeddedServer::BuiltContent() { return BINGO_CONTENT_DIR; }

// Members are initialised in the order of their declaration: `content_` must precede the template
// and `server_`, which read it, and `server_` must precede the three services that are built on
// it.
EmbeddedServer::EmbeddedServer(std::filesystem::path content)
    : content_(std::move(content)),
      documentTemplate_(ReadFile(content_ / "vantor.json")),
      server_(content_),
      documents_(server_),
      lobby_(server_),
      logUploads_(server_) {}

EmbeddedServer::~EmbeddedServer() { Stop(); }

void EmbeddedServer::Start() {
    server_.Start(0);
    try {
        // Port 0 lets the system choose, so the address is known only now. Parsing the kept
        // template anew also means that a further Start drops edits made through `Document()`.
        document_ =
            nlohmann::ordered_json::parse(ReplaceAll(documentTemplate_, kBaseUrlMark, server_.BaseUrl()));
    } catch (const nlohmann::json::exception& error) {
        // The server is already listening here, so it is stopped before the error leaves.
        server_.Stop();
        throw std::runtime_error(std::string("the content folder's vantor.json is not JSON: ") +
                                 error.what());
    }
    Publish();
}

void EmbeddedServer::Stop() {
    if (server_.IsRunning()) server_.Stop();
}

std::string EmbeddedServer::DocumentId() const {
    const auto meta = document_.find("_meta_auto_gen_");
    // An empty id tells the callers to leave out the paths with an id. Before Start the document
    // is a null JSON value, for which `find` gives `end()`.
    if (meta == document_.end() || !meta->is_object()) return {};
    const auto id = meta->find("id");
    return id != meta->end() && id->is_string() ? id->get<std::string>() : std::string();
}

void EmbeddedServer::Publish() {
    const std::string text = document_.dump();
    const std::string id = DocumentId();
    for (const std::string_view source : kDocumentSources) {
        const std::string root = std::string(source) + std::string(kRemoteRoot);
        for (const std::string_view channel : kChannels) {
            documents_.Publish(root, channel, {}, text);
            if (!id.empty()) documents_.Publish(root, channel, id, text);
        }
    }
}

std::vector<std::string> EmbeddedServer::DocumentPaths() const {
    std::vector<std::string> paths;
    const std::string id = DocumentId();
    for (const std::string_view source : kDocumentSources) {
        const std::string root = std::string(source) + std::string(kRemoteRoot);
        for (const std::string_view channel : kChannels) {
            paths.push_back(devserver::VantorDocuments::Path(root, channel));
            if (!id.empty()) paths.push_back(devserver::VantorDocuments::Path(root, channel, id));
        }
    }
    return paths;
}

std::vector<std::string> EmbeddedServer::PackagePaths(std::string_view package, bool bundlesOnly) const {
    const std::filesystem::path packages = content_ / "packages";
    std::vector<std::string> files;
    std::error_code error;
    // With the error code passed, a missing "packages" folder gives an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(packages, error)) {
        if (!entry.is_regular_file()) continue;
        const std::string relative = std::filesystem::relative(entry.path(), packages).generic_string();
        // The character after the name keeps longer names apart: for "ResPkg", "ResPkg_1.bundle"
        // matches and "ResPkgExtra.bundle" does not.
        const bool ofPackage = relative.starts_with(std::string(package) + "/") ||
                               relative.starts_with(std::string(package) + ".") ||
                               relative.starts_with(std::string(package) + "_");
        const bool isBundle = entry.path().extension() == ".bundle";
        if (ofPackage && (isBundle || !bundlesOnly)) files.push_back(relative);
    }
    std::vector<std::string> paths;
    for (const std::string_view root : kPackageRoots) {
        for (const std::string_view environment : kEnvironments) {
            for (const std::string& file : files) {
                paths.push_back(std::string(root) + "/" + std::string(environment) +
                                std::string(kPlatformFolder) + file);
            }
        }
    }
    return paths;
}

}  // namespace bingo::app
