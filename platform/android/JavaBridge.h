#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "platform/android/JavaClass.h"
#include "platform/android/JavaRuntime.h"

namespace android {

// The engine's bridge to the Java side: static calls by class and method name, proxies that
// implement Java interfaces, and the current activity. One bridge exists at a time and is reachable
// through `JavaBridge::TryCurrent()`; without one, no Java class is found.
class JavaBridge {
public:
    // The engine's player class, whose static field "currentActivity" holds the running activity.
    static constexpr std::string_view kPlayerClass = "org.headless.player.EnginePlayer";
    static constexpr std::string_view kCurrentActivityField = "currentActivity";

    explicit JavaBridge(std::shared_ptr<JavaRuntime> runtime);
    ~JavaBridge();
    JavaBridge(const JavaBridge&) = delete;
    JavaBridge& operator=(const JavaBridge&) = delete;

    static JavaBridge* TryCurrent();

    std::optional<JavaClass> FindClass(std::string_view className) const;
    // The class through the current bridge, or none when there is no bridge or no such class.
    static std::optional<JavaClass> Find(std::string_view className);
    std::optional<JavaObject> CurrentActivity() const;

private:
    std::shared_ptr<JavaRuntime> runtime_;
};

}  // namespace android
