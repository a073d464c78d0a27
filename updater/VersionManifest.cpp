#include "updater/VersionManifest.h"

#include <utility>

namespace bingo {

VersionManifest::VersionManifest(std::vector<Entry> datas) : mDatas(std::move(datas)) {}

void VersionManifest::InitDic() {
    if (mDicIsInitialized) return;
    for (const Entry& entry : mDatas) mFileDscsDic[entry->N] = entry.get();
    mDicIsInitialized = true;
}

std::optional<std::vector<const FileDesc*>> VersionManifest::CalculateDifference(
    const VersionManifest& other) {
    InitDic();
    std::vector<const FileDesc*> differences;
    for (const Entry& theirs : other.mDatas) {
        const FileDesc* mine = Find(theirs->N);
        if (mine == nullptr || mine->H != theirs->H) differences.push_back(theirs.get());
    }
    if (differences.empty()) return std::nullopt;
    return differences;
}

void VersionManifest::UpdateInnerFile(const FileDesc& desc) {
    InitDic();
    if (FileDesc* known = Find(desc.N)) {
        desc.CopyTo(*known);
        return;
    }
    Entry added = desc.Clone();
    mFileDscsDic[added->N] = added.get();
    mDatas.push_back(std::move(added));
}

std::uint64_t VersionManifest::GetTotalSize() const {
    std::uint64_t total = 0;
    // The parser refuses negative sizes; an entry filled by hand must not wrap the sum either.
    for (const Entry& entry : mDatas) {
        if (entry->S > 0) total += static_cast<std::uint64_t>(entry->S);
    }
    return total;
}

FileDesc* VersionManifest::Find(const std::string& name) const {
    const auto found = mFileDscsDic.find(name);
    return found == mFileDscsDic.end() ? nullptr : found->second;
}

}  // namespace bingo
