/*
 * Each component update runs the actions queued for the main thread.
 */
#include "sdk/TQSdkMono.h"

#include "sdk/TQSdk.h"

namespace tessaro {

void TQSdkMono::OnUpdate() { TQSdk::ExcuitMainThreadCallback(); }

}  // namespace tessaro
