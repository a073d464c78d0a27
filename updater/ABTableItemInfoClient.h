#pragma once

#include "updater/FileDesc.h"

namespace bingo {

// A bundle-table row: a manifest entry with a flag of its own.
class ABTableItemInfoClient : public FileDesc {
public:
    ABTableItemInfoClient() = default;
    // The four entry fields, with `R` false.
    explicit ABTableItemInfoClient(const FileDesc& desc) : FileDesc(desc) {}

    bool R = false;
};

}  // namespace bingo
