#pragma once
#include <stdexcept>
#include <string>
#include <type_traits>

namespace platform {

// An enumeration property takes only its own values, numbered from 0 to
// `last`: scripts set these properties by number, and a cast takes any.
template <class E>
E EnumValue(E value, E last, const char* property) {
    using U = std::underlying_type_t<E>;
    const U v = static_cast<U>(value);
    if (v < 0 || v > static_cast<U>(last))
        throw std::invalid_argument(std::string(property) + ": " + std::to_string(v) + " is not one of 0.." +
                                    std::to_string(static_cast<U>(last)));
    return value;
}

}  // namespace platform
