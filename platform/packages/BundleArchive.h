#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/packages/Bytes.h"

namespace pkg {

// The asset files of one bundle, read out of its tar archive. Entries are shared, so a raw-file handle
// can keep one file without the whole bundle.
class BundleArchive {
public:
    // Throws `PackageError` for anything but a tar archive of regular files with safe, distinct names.
    static BundleArchive Read(const Bytes& archive);

    std::shared_ptr<const Bytes> Find(std::string_view entry) const;
    std::size_t EntryCount() const { return entries_.size(); }

private:
    std::map<std::string, std::shared_ptr<const Bytes>, std::less<>> entries_;
};

}  // namespace pkg
