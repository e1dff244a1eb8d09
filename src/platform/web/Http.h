#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// Header fields in the order they were sent or received.
using HttpHeaderList = std::vector<std::pair<std::string, std::string>>;

// The value of the first field of that name, compared without case.
std::optional<std::string> FindHeader(const HttpHeaderList& headers, std::string_view name);

// A field that cannot smuggle another field or line into a request: a name of
// token characters, a value without CR, LF or NUL.
bool IsValidHeader(std::string_view name, std::string_view value);

// The name of an HTTP status in upper camel case ("NoContent" for 204), or
// null for a status without a standard name.
const char* HttpStatusName(int status);

}  // namespace platform
