#pragma once

#include <exception>
#include <string>

namespace engine {

// "type: message" of an error, the type demangled ("std::runtime_error: boom").
std::string DescribeException(const std::exception& error);
std::string DescribeException(const std::exception_ptr& error);
// The message of an error alone ("boom"; "unknown exception" for what is no std::exception).
std::string ExceptionMessage(const std::exception_ptr& error);
// The demangled dynamic type of an error.
std::string ExceptionTypeName(const std::exception& error);

}  // namespace engine
