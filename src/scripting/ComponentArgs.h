#pragma once
#include <stdexcept>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

// How the facade words a component argument it cannot use, the same in every
// member: a nil one names its place in the call, one of another kind names
// the object it sits on.
namespace component_args {

inline std::string Nil(int argument) {
    static const char* const kOrdinals[] = {"first", "second", "third", "fourth", "fifth"};
    std::string place = argument >= 1 && argument <= 5 ? kOrdinals[argument - 1]
                                                       : "argument " + std::to_string(argument) + " of the";
    return "the " + place + " argument is nil";
}

[[noreturn]] inline void ThrowCastError(const platform::Component* com, const char* kind, int argument = 1) {
    if (!com) throw std::runtime_error("cast error: " + Nil(argument) + ", not a " + kind);
    const platform::GameObject* go = com->gameObject();
    throw std::runtime_error("cast error: the component of " + (go ? go->name() : std::string("no object")) +
                             " is not a " + kind);
}

// A member that takes one kind only: anything else, nil included, is a script error.
template <class T>
T* Require(platform::Component* com, const char* kind, int argument = 1) {
    if (auto* t = dynamic_cast<T*>(com)) return t;
    ThrowCastError(com, kind, argument);
}

// What scripts have always been told of a nil component, with the argument named.
inline std::runtime_error NilComponent(int argument = 1) {
    return std::runtime_error("GetComponent error com is null: " + Nil(argument));
}

}  // namespace component_args
