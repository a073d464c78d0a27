/*
 * Keeps manifest entries in a list and looks them up by name through an index of raw pointers to
 * the same entries. Comparing and updating build the index first; after that, an update must
 * change list and index together, since the index is not rebuilt.
 */
#include "updater/VersionManifest.h"

#include <utility>

namespace bingo {

VersionManifest::VersionManifest(std::vector<Entry> datas) : datas_(std::move(datas)) {}

void VersionManifest::InitDic() {
    if (dicIsInitialized_) return;
    for (const Entry& entry : datas_) fileDscsDic_[entry->N] = entry.get();
    dicIsInitialized_ = true;
}

std::optional<std::vector<const FileDesc*>> VersionManifest::CalculateDifference(
    const VersionManifest& other) {
    InitDic();
    std::vector<const FileDesc*> differences;
    for (const Entry& theirs : other.datas_) {
        const FileDesc* mine = Find(theirs->N);
        if (mine == nullptr || mine->H != theirs->H) differences.push_back(theirs.get());
    }
    if (differences.empty()) return std::nullopt;
    return differences;
}

void VersionManifest::UpdateInnerFile(const FileDesc& desc) {
    // Without the index the lookup would miss a listed name and append it a second time.
    InitDic();
    if (FileDesc* known = Find(desc.N)) {
        desc.CopyTo(*known);
        return;
    }
    Entry added = desc.Clone();
    // The pointer stays good after the move and when the list grows, because the entry itself
    // lives on the heap.
    fileDscsDic_[added->N] = added.get();
    datas_.push_back(std::move(added));
}

std::uint64_t VersionManifest::GetTotalSize() const {
    std::uint64_t total = 0;
    // The parser refuses negative sizes; an entry filled by hand must not wrap the sum either.
    for (const Entry& entry : datas_) {
        if (entry->S > 0) total += static_cast<std::uint64_t>(entry->S);
    }
    return total;
}

FileDesc* VersionManifest::Find(const std::string& name) const {
    const auto found = fileDscsDic_.find(name);
    return found == fileDscsDic_.end() ? nullptr : found->second;
}

}  // namespace bingo
