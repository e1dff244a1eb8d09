#pragma once
#include <string>

#include "platform/engine/Debug.h"

// A Lua error that reached C++: the error's text, and the Lua stack at the
// point it was raised when one was taken.
class ScriptError : public platform::TracedError {
public:
    explicit ScriptError(const std::string& message, std::string traceback = {})
        : platform::TracedError(message, std::move(traceback)) {}
    const std::string& traceback() const { return trace(); }
};
