/*
 * Turns relative names into full paths for shipped and writable files, and creates the folders
 * that writable ones need. The engine's paths are read through App() and kept in one mutex-guarded
 * cache, from which callers get copies. Names are split at "/" and checked for parts that climb
 * out of the root before a path is built or a folder made; a bad name throws for shipped files and
 * gives none for writable ones. An engine must be current whenever a path is not yet cached.
 */
#include "core/AssetsFileSystem.h"

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Mutex.h"

namespace bingo {

namespace {

// The engine paths, cached once known. Paths are built in local strings, not in one shared builder,
// so the operations are safe from any thread.
struct PathCache {
    engine::Mutex mutex;
    std::string persistentDataPath BINGO_GUARDED_BY(mutex);
    std::string rootFolder BINGO_GUARDED_BY(mutex);
    std::string streamingAssetsUrl BINGO_GUARDED_BY(mutex);
};

PathCache& Cache() {
    static PathCache cache;
    return cache;
}

const engine::Application& App() { return engine::Engine::Current().GetApplication(); }

std::string Generic(const std::filesystem::path& path) { return path.generic_string(); }

// Splits at "/" and drops empty parts: "a//b/" gives "a" and "b". The views point into the
// caller's text, which must outlive them.
std::vector<std::string_view> NonEmptySegments(std::string_view path) {
    std::vector<std::string_view> segments;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const auto segment = path.substr(0, slash);
        if (!segment.empty()) segments.push_back(segment);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return segments;
}

bool LeavesTheRoot(std::string_view path) {
    // File calls stop at a NUL, so "..\0x" would pass the segment test below and still open "..".
    if (path.find('\0') != std::string_view::npos) return true;
    for (const auto segment : NonEmptySegments(path)) {
        if (segment == "..") return true;
    }
    return false;
}

// A file of the same name, or no permission, throws std::filesystem::filesystem_error.
void CreateFolderIfMissing(const std::string& folder) {
    if (!std::filesystem::is_directory(folder)) std::filesystem::create_directories(folder);
}

}  // namespace

std::string AssetsFileSystem::PersistentDataPath() {
    auto& cache = Cache();
    engine::MutexLock lock(cache.mutex);
    // An empty engine path leaves the cache empty, so the next call asks again.
    if (cache.persistentDataPath.empty()) cache.persistentDataPath = Generic(App().persistentDataPath);
    return cache.persistentDataPath;
}

std::string AssetsFileSystem::RootFolder() {
    // Called before the lock is taken, because it locks the same mutex.
    const std::string persistent = PersistentDataPath();
    auto& cache = Cache();
    engine::MutexLock lock(cache.mutex);
    // This fallback is not cached, so a persistent path that appears later still takes effect.
    if (persistent.empty()) return "/" + std::string(RootFolderName);
    if (cache.rootFolder.empty()) cache.rootFolder = persistent + "/" + std::string(RootFolderName);
    return cache.rootFolder;
}

std::string AssetsFileSystem::StreamingAssetsUrl() {
    auto& cache = Cache();
    engine::MutexLock lock(cache.mutex);
    // The added "/" means the cached value is not empty even when the engine's path is, so it is
    // read once until a reset.
    if (cache.streamingAssetsUrl.empty()) cache.streamingAssetsUrl = Generic(App().streamingAssetsPath) + "/";
    return cache.streamingAssetsUrl;
}

std::string AssetsFileSystem::VessaResManifestName() {
    return "res_" + GetPlatformStringForConfig() + ".json";
}

std::string AssetsFileSystem::GetStreamingAssetsPath(std::string_view path,
                                                     std::optional<std::string_view> ext, bool loadAB) {
    std::string relative(path);
    if (ext) relative += *ext;
    // The joined name is checked too, since the extension can complete a segment: "x/." with "."
    // becomes "x/..".
    if (LeavesTheRoot(path) || LeavesTheRoot(relative))
        throw std::invalid_argument("AssetsFileSystem: the shipped file '" + relative +
                                    "' lies outside its root");
    std::string result =
        loadAB ? Generic(App().dataPath) + "!assets/" : Generic(App().streamingAssetsPath) + "/";
    return result + relative;
}

std::optional<std::string> AssetsFileSystem::GetWritePath(std::string_view path, bool createFolder,
                                                          std::optional<std::string_view> ext) {
    // The extension joins the last segment, so it is judged with the path.
    if (path.empty() || LeavesTheRoot(path) ||
        LeavesTheRoot(std::string(path) + std::string(ext.value_or(""))))
        return std::nullopt;
    // An engine without a persistent data path writes nothing; its root would be "/assets".
    const std::string persistent = PersistentDataPath();
    if (persistent.empty()) return std::nullopt;
    // Reached after all the checks, so a refused name leaves no folder behind.
    CreateFolderIfMissing(RootFolder());

    std::string result = persistent + "/" + std::string(RootFolderName);
    const auto segments = NonEmptySegments(path);
    // With "a//b/c.json" this creates "a" and "a/b" under the root and returns the path ending in
    // "a/b/c.json". A single segment has no parent to create and takes the other branch, which
    // appends the path as given.
    if (createFolder && segments.size() >= 2) {
        for (std::size_t i = 0; i < segments.size(); ++i) {
            result += "/";
            result += segments[i];
            // The last segment is the file itself, so no folder is made for it.
            if (i + 1 < segments.size()) CreateFolderIfMissing(result);
        }
    } else {
        result += "/";
        result += path;
    }
    // Added after the loop, so the extension lands on the file name and not on a folder.
    if (ext) result += *ext;
    return result;
}

void AssetsFileSystem::ResetForTesting() {
    {
        // The block frees the mutex before the bundle table is dropped, which it does not guard.
        auto& cache = Cache();
        engine::MutexLock lock(cache.mutex);
        cache.persistentDataPath.clear();
        cache.rootFolder.clear();
        cache.streamingAssetsUrl.clear();
    }
    ConfigInfoClient.reset();
}

}  // namespace bingo
