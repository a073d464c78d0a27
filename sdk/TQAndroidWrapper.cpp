/*
 * Looks up the Java class once, at construction, and logs an error when it is missing;
 * construction still completes, and HasClass tells the two states apart.
 */
#include "sdk/TQAndroidWrapper.h"

#include "sdk/TQSdkUtils.h"

namespace tessaro {

TQAndroidWrapper::TQAndroidWrapper(std::string_view javaClass, std::string_view missingText)
    : javaClass_(android::JavaBridge::Find(javaClass)) {
    if (javaClass_) return;
    TQSdkUtils::LogError(missingText.empty() ? " Unable to find " + std::string(javaClass)
                                             : std::string(missingText));
}

}  // namespace tessaro
