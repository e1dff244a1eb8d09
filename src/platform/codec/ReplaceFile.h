#pragma once
#include <functional>
#include <ostream>
#include <string>

#include "platform/codec/CodecResult.h"

namespace platform {

// Writes a whole file through a temporary file in the same folder that is then
// renamed over the target, so a write that fails part-way leaves the old file
// as it was and no partial file behind. `write` fills the stream; it reports a
// failure by returning false or throwing (the exception's text is the error).
CodecStatus WriteFileReplacing(const std::string& path, const std::function<bool(std::ostream&)>& write);

}  // namespace platform
