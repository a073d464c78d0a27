#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/android/JavaBridge.h"

namespace tessaro {

// A facade's handle on its Java class: one static Java call per facade operation, arguments in the
// facade's order. Without the class (no Android bridge, or an SDK that lacks it), calls are skipped and
// calls with an answer give the answer type's default.
class TQAndroidWrapper {
public:
    // Looks the class up; a missing class is reported with `missingText`, or " Unable to find " and the
    // class name when that is empty.
    explicit TQAndroidWrapper(std::string_view javaClass, std::string_view missingText = {});

    bool HasClass() const { return javaClass_.has_value(); }

    template <class... Args>
    void Call(std::string_view method, Args&&... args) const {
        if (javaClass_) javaClass_->CallStatic(method, std::forward<Args>(args)...);
    }
    template <class Result, class... Args>
    Result Call(std::string_view method, Args&&... args) const {
        if (!javaClass_) return Result{};
        return javaClass_->CallStatic<Result>(method, std::forward<Args>(args)...);
    }

private:
    std::optional<android::JavaClass> javaClass_;
};

}  // namespace tessaro
