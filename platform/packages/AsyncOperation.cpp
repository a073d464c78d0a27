#include "platform/packages/AsyncOperation.h"

namespace pkg {

const char* ToString(EOperationStatus status) {
    switch (status) {
        case EOperationStatus::None:
            return "None";
        case EOperationStatus::Processing:
            return "Processing";
        case EOperationStatus::Succeed:
            return "Succeed";
        case EOperationStatus::Failed:
            return "Failed";
    }
    return "Unknown";
}

}  // namespace pkg
