#include "updater/FileDesc.h"

#include <string_view>

#include "core/UrlText.h"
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

// Each path segment percent-encoded, so that a name with a space, "?" or "%" can be fetched too;
// "#" comes out as `CommonConst::WellNumUtf8` like every other reserved byte.
std::string FileDesc::GetRNUTF8() const {
    std::string url;
    url.reserve(RN.size() + 8);
    std::string_view rest = RN;
    for (std::size_t slash = rest.find('/');; slash = rest.find('/')) {
        url += UrlText::PercentEncode(rest.substr(0, slash));
        if (slash == std::string_view::npos) break;
        url += '/';
        rest.remove_prefix(slash + 1);
    }
    return url;
}

}  // namespace bingo
