#pragma once

#include <string>

namespace web {

// The name of an HTTP status code as the system's HTTP client prints it ("NotFound" for 404); the
// decimal number for a code without a name.
std::string HttpStatusName(int statusCode);

}  // namespace web
