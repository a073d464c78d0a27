/*
 * Turns exceptions into text for messages. The functions that take an exception_ptr must rethrow
 * it to reach the object inside, and the described form then goes through the overload for a plain
 * exception.
 */
#include "platform/engine/Errors.h"

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include <cxxabi.h>

namespace engine {

std::string ExceptionTypeName(const std::exception& error) {
    const char* mangled = typeid(error).name();
    int status = 0;
    // __cxa_demangle hands back a buffer from malloc, so it is released with free, not delete.
    // When it fails, the raw mangled name is returned instead, so the result still names the type.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

std::string DescribeException(const std::exception& error) {
    return ExceptionTypeName(error) + ": " + error.what();
}

std::string ExceptionMessage(const std::exception_ptr& error) {
    if (!error) return "no error";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

std::string DescribeException(const std::exception_ptr& error) {
    if (!error) return "no error";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return DescribeException(e);
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace engine
