/*
 * Makes failed handles, and hands out or drops the shared bytes of a raw-file load; releasing
 * gives up only this handle's share, so bytes a caller already took stay alive.
 */
#include "platform/packages/RawFileHandle.h"

#include "platform/packages/PackageDiagnostics.h"

namespace pkg {

RawFileHandle RawFileHandle::Failed(std::string location, std::string error) {
    RawFileHandle handle(std::move(location), nullptr);
    handle.error_ = std::move(error);
    return handle;
}

std::shared_ptr<const Bytes> RawFileHandle::GetRawFileData() const {
    if (released_) {
        PackageDiagnostics::ReportWarning("the handle of " + location_ + " was released");
        return nullptr;
    }
    return data_;
}

std::string RawFileHandle::GetRawFileText() const {
    // Asking once means a released handle warns once. The text is built from the byte range, so
    // embedded zero bytes are kept.
    const auto data = GetRawFileData();
    return data ? std::string(data->begin(), data->end()) : std::string();
}

void RawFileHandle::Release() {
    if (released_) {
        PackageDiagnostics::ReportWarning("the handle of " + location_ + " is released twice");
        return;
    }
    released_ = true;
    data_.reset();
}

}  // namespace pkg
