#pragma once

#include <string>

namespace pkg {

enum class EOperationStatus { None, Processing, Succeed, Failed };

const char* ToString(EOperationStatus status);

// Work of the package system that completes over frames (an initialisation, a manifest update). Wait
// for it with `engine::WaitFor`, then read its status and error text.
class AsyncOperation {
public:
    EOperationStatus Status() const { return status_; }
    bool IsDone() const {
        return status_ == EOperationStatus::Succeed || status_ == EOperationStatus::Failed;
    }
    // Empty unless the operation failed.
    const std::string& Error() const { return error_; }

    // Set by the package system only.
    void Begin() { status_ = EOperationStatus::Processing; }
    void Succeed() { status_ = EOperationStatus::Succeed; }
    void Fail(std::string error) {
        error_ = std::move(error);
        status_ = EOperationStatus::Failed;
    }

private:
    EOperationStatus status_ = EOperationStatus::None;
    std::string error_;
};

}  // namespace pkg
