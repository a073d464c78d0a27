#include "updater/FileDesc.h"

#include "updater/CommonConst.h"
#include "updater/VersionManifestParser.h"

namespace bingo {

std::shared_ptr<FileDesc> FileDesc::Clone() const {
    auto copy = VersionManifestParser::Pools().Obtain();
    CopyTo(*copy);
    return copy;
}

// Only the four entry fields, also when `other` is a derived record.
void FileDesc::CopyTo(FileDesc& other) const { static_cast<FileDesc&>(other) = *this; }

std::string FileDesc::GetRNUTF8() const {
    std::string url;
    url.reserve(RN.size() + 8);
    for (const char c : RN) {
        if (c == '#') {
            url += CommonConst::WellNumUtf8;
        } else {
            url += c;
        }
    }
    return url;
}

}  // namespace bingo
