/*
 * Turns manifest entries into rows and parses the version text once; a parse that throws caches
 * nothing, so the next call retries.
 */
#include "updater/ABConfigInfoClient.h"

namespace bingo {

ABConfigInfoClient::ABConfigInfoClient(const VersionManifest* dat) {
    if (dat == nullptr) return;
    List.reserve(dat->Datas().size());
    for (const VersionManifest::Entry& entry : dat->Datas()) List.emplace_back(*entry);
}

const Version& ABConfigInfoClient::GetVersion() const {
    if (!version_) version_.emplace(Ver);
    return *version_;
}

}  // namespace bingo
