#pragma once

#include <any>
#include <string>
#include <string_view>

#include "platform/hotupdate/HotUpdateError.h"
#include "platform/hotupdate/ModuleContract.h"

namespace hotupdate {

// The arguments of a call into a module, read by position and type. A call with too few arguments, or
// one of another type, is a `MissingMemberError` naming the method, as a call that matches no
// overload would be.
class ArgumentReader {
public:
    ArgumentReader(const Arguments& args, std::string_view method) : args_(args), method_(method) {}

    template <class T>
    const T& At(std::size_t index) const {
        if (index >= args_.size()) {
            throw MissingMemberError(std::string(method_) + " takes at least " + std::to_string(index + 1) +
                                     " arguments, got " + std::to_string(args_.size()));
        }
        const T* value = std::any_cast<T>(&args_[index]);
        if (value == nullptr) {
            throw MissingMemberError(std::string(method_) + ": argument " + std::to_string(index + 1) +
                                     " has the wrong type");
        }
        return *value;
    }

    std::size_t Count() const { return args_.size(); }

private:
    const Arguments& args_;
    std::string_view method_;
};

}  // namespace hotupdate
