/*
 * Lets the rest of the program reach Java classes through one process-wide bridge. The constructor
 * enters itself in `current`, Find goes through that entry, and lookups end at the shared
 * JavaRuntime.
 */
#include "platform/android/JavaBridge.h"

#include <atomic>
#include <stdexcept>

namespace android {

namespace {

std::atomic<JavaBridge*> current{nullptr};

}  // namespace

JavaBridge::JavaBridge(std::shared_ptr<JavaRuntime> runtime) : runtime_(std::move(runtime)) {
    if (!runtime_) throw std::invalid_argument("a Java bridge needs a Java runtime");
    JavaBridge* expected = nullptr;
    // Claims the slot in one atomic step. When it is taken, the constructor throws and the
    // destructor does not run, so the existing bridge stays registered.
    if (!current.compare_exchange_strong(expected, this)) {
        throw std::logic_error("only one Java bridge may exist at a time");
    }
}

JavaBridge::~JavaBridge() { current.store(nullptr); }

JavaBridge* JavaBridge::TryCurrent() { return current.load(); }

std::optional<JavaClass> JavaBridge::FindClass(std::string_view className) const {
    if (!runtime_->HasClass(className)) return std::nullopt;
    return JavaClass(runtime_, std::string(className));
}

std::optional<JavaClass> JavaBridge::Find(std::string_view className) {
    const JavaBridge* bridge = TryCurrent();
    return bridge != nullptr ? bridge->FindClass(className) : std::nullopt;
}

std::optional<JavaObject> JavaBridge::CurrentActivity() const {
    return runtime_->GetStaticObject(kPlayerClass, kCurrentActivityField);
}

}  // namespace android
