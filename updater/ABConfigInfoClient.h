#pragma once

#include <optional>
#include <string>
#include <vector>

#include "updater/ABTableItemInfoClient.h"
#include "updater/Version.h"
#include "updater/VersionManifest.h"

namespace bingo {

// A loaded bundle-table copy: its version text and one row per manifest entry.
class ABConfigInfoClient {
public:
    ABConfigInfoClient() = default;
    // One row per entry of `dat`, in order; none when `dat` is null.
    explicit ABConfigInfoClient(const VersionManifest* dat);

    // `Ver` read as a version on the first call, the same object afterwards; throws as `Version` does.
    const Version& GetVersion() const;

    std::string Ver;
    std::vector<ABTableItemInfoClient> List;

private:
    mutable std::optional<Version> version_;
};

}  // namespace bingo
