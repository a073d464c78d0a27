#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace bingo {

// A static facade used before its initialisation: names the facade and the operation called.
class NotInitializedError : public std::runtime_error {
public:
    NotInitializedError(std::string_view facade, std::string_view operation)
        : std::runtime_error("Your want to use \"" + std::string(facade) +
                             "\" that not initialized ! Call method :  \"" + std::string(operation) +
                             "\" .") {}
};

}  // namespace bingo
