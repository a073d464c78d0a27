/*
 * Turns an operation status into text through a table of names. A status without a row there comes
 * out as "Unknown", so a new enumerator needs its own row.
 */
#include "platform/packages/AsyncOperation.h"

#include "platform/engine/EnumNames.h"

namespace pkg {

namespace {

constexpr engine::EnumName<EOperationStatus> kNames[] = {{EOperationStatus::None, "None"},
                                                         {EOperationStatus::Processing, "Processing"},
                                                         {EOperationStatus::Succeed, "Succeed"},
                                                         {EOperationStatus::Failed, "Failed"}};

}  // namespace

const char* ToString(EOperationStatus status) { return engine::EnumNameOr(status, kNames, "Unknown"); }

}  // namespace pkg
