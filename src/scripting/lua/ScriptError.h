#pragma once
#include <stdexcept>
#include <string>

// A Lua error that reached C++: the error's text, and the Lua stack at the
// point it was raised when one was taken.
class ScriptError : public std::runtime_error {
public:
    explicit ScriptError(const std::string& message, std::string traceback = {})
        : std::runtime_error(message), traceback_(std::move(traceback)) {}
    const std::string& traceback() const { return traceback_; }

private:
    std::string traceback_;
};
