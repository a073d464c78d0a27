#pragma once

#include <memory>
#include <string>

#include "platform/packages/Bytes.h"

namespace pkg {

// What a synchronous raw-file load returns: the file's bytes as they are in the bundle, or why there
// are none. Owned and released like an `AssetHandle`.
class RawFileHandle {
public:
    RawFileHandle() = default;
    RawFileHandle(std::string location, std::shared_ptr<const Bytes> data)
        : location_(std::move(location)), data_(std::move(data)) {}
    static RawFileHandle Failed(std::string location, std::string error);
    RawFileHandle(RawFileHandle&& other) noexcept = default;
    RawFileHandle& operator=(RawFileHandle&& other) noexcept = default;
    RawFileHandle(const RawFileHandle&) = delete;
    RawFileHandle& operator=(const RawFileHandle&) = delete;

    bool IsValid() const { return data_ && !released_; }
    const std::string& LastError() const { return error_; }

    // Null for a failed or released handle.
    std::shared_ptr<const Bytes> GetRawFileData() const;
    // Empty for a failed or released handle.
    std::string GetRawFileText() const;

    void Release();

private:
    std::string location_;
    std::shared_ptr<const Bytes> data_;
    std::string error_;
    bool released_ = false;
};

}  // namespace pkg
