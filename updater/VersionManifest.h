#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "updater/FileDesc.h"

namespace bingo {

// A resource manifest: its entries in file order, and a name index built when a lookup first needs
// it. The manifest owns its entries; the difference list only points into the other manifest.
class VersionManifest {
public:
    using Entry = std::shared_ptr<FileDesc>;

    VersionManifest() = default;
    explicit VersionManifest(std::vector<Entry> datas);
    // The index points into the entries, so a manifest moves but is never copied.
    VersionManifest(const VersionManifest&) = delete;
    VersionManifest& operator=(const VersionManifest&) = delete;
    VersionManifest(VersionManifest&&) noexcept = default;
    VersionManifest& operator=(VersionManifest&&) noexcept = default;

    const std::vector<Entry>& Datas() const { return datas_; }
    std::int32_t Count() const { return static_cast<std::int32_t>(datas_.size()); }

    // Once per manifest: indexes the entries by name, a later entry of a name replacing an earlier.
    void InitDic();
    // The entries of `other` that this manifest lacks or holds with another hash (exact, case-
    // sensitive comparison), in `other`'s order; none when there is no difference. Entries found only
    // here are not reported: an update never deletes files. The pointers are valid while `other` lives.
    std::optional<std::vector<const FileDesc*>> CalculateDifference(const VersionManifest& other);
    // Copies `desc` into the entry of that name, keeping its position, or appends a copy.
    void UpdateInnerFile(const FileDesc& desc);
    std::uint64_t GetTotalSize() const;

private:
    FileDesc* Find(const std::string& name) const;

    std::unordered_map<std::string, FileDesc*> fileDscsDic_;
    bool dicIsInitialized_ = false;
    std::vector<Entry> datas_;
};

}  // namespace bingo
