/*
 * Converts a list of file sets between JSON and memory and looks up or changes digests by set
 * name. FromJson checks the shape of the list itself and leaves the string members to JsonRecord.
 * Exist, GetFileSetMD5 and AddOrUpdate share one front-to-back search, so with duplicate names
 * they all act on the first entry.
 */
#include "updater/DeferredDownloadFileListConfig.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/FormatError.h"
#include "updater/JsonRecord.h"

namespace bingo {

namespace {

constexpr std::string_view kRecordName = "file-set list";

// A template so that const lookups get a const iterator and AddOrUpdate one it can write through.
template <class Files>
auto FindIn(Files& files, std::string_view name) {
    return std::find_if(files.begin(), files.end(),
                        [name](const FileMD5Pair& pair) { return pair.fileName == name; });
}

}  // namespace

DeferredDownloadFileListConfig DeferredDownloadFileListConfig::FromJson(std::string_view json) {
    const nlohmann::json object = JsonRecord::ParseObject(json, kRecordName);
    DeferredDownloadFileListConfig config;
    JsonRecord::Read(object, kRecordName, {{"md5", &config.md5}});
    const auto files = object.find("files");
    // A missing or null list reads as empty, with md5 kept; any other type but an array is a
    // FormatError.
    if (files == object.end() || files->is_null()) return config;
    if (!files->is_array())
        throw FormatError("Invalid " + std::string(kRecordName) + ": member \"files\" is not a list");
    for (const nlohmann::json& entry : *files) {
        if (!entry.is_object())
            throw FormatError("Invalid " + std::string(kRecordName) +
                              ": an entry of \"files\" is not an object");
        // Fresh for each entry, so a member missing here keeps its default instead of the previous
        // entry's value.
        FileMD5Pair pair;
        JsonRecord::Read(entry, kRecordName, {{"fileName", &pair.fileName}, {"md5", &pair.md5}});
        config.files.push_back(std::move(pair));
    }
    return config;
}

std::string DeferredDownloadFileListConfig::ToJson() const {
    // ordered_json keeps insertion order; plain json would sort the keys and put files before md5.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const FileMD5Pair& pair : files) {
        nlohmann::ordered_json entry;
        entry["fileName"] = pair.fileName;
        entry["md5"] = pair.md5;
        list.push_back(std::move(entry));
    }
    nlohmann::ordered_json object;
    object["md5"] = md5;
    object["files"] = std::move(list);
    return object.dump();
}

bool DeferredDownloadFileListConfig::Exist(std::string_view name) const {
    return FindIn(files, name) != files.end();
}

std::optional<std::string> DeferredDownloadFileListConfig::GetFileSetMD5(std::string_view name) const {
    const auto found = FindIn(files, name);
    if (found == files.end()) return std::nullopt;
    return found->md5;
}

void DeferredDownloadFileListConfig::AddOrUpdate(std::string_view name, std::string_view md5) {
    if (const auto found = FindIn(files, name); found != files.end()) {
        found->md5 = std::string(md5);
        return;
    }
    files.push_back({std::string(name), std::string(md5)});
}

}  // namespace bingo
