#pragma once

#include <string>
#include <string_view>

#include "platform/packages/NullReferenceError.h"

namespace bingo {

// A static facade used before its initialisation: names the facade and the operation called. It is
// a null-reference error, so one `catch (const pkg::NullReferenceError&)` serves every facade.
class NotInitializedError : public pkg::NullReferenceError {
public:
    NotInitializedError(std::string_view facade, std::string_view operation)
        : pkg::NullReferenceError("Your want to use \"" + std::string(facade) +
                                  "\" that not initialized ! Call method :  \"" + std::string(operation) +
                                  "\" .") {}
};

}  // namespace bingo
