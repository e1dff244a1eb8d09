#pragma once
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "framework/Message.h"
#include "net/Protocol.h"

// Makes protocol messages from their wire type id. Classes are registered at
// start, before any connection decodes with it.
class ProtocolMapping {
public:
    static ProtocolMapping& Instance();

    // Throws std::invalid_argument for an id registered before; the first class stays.
    template <class T>
        requires std::is_base_of_v<Message, T> && std::is_default_constructible_v<T>
    void Register(int type) {
        if (id2Clazz.contains(type))
            throw std::invalid_argument("protocol type " + std::to_string(type) + " is registered already");
        id2Clazz.emplace(type, [] { return std::unique_ptr<Message>(std::make_unique<T>()); });
    }

    // A new message of the registered class; null (logged) for an unknown id,
    // and null when the class is no protocol message.
    std::unique_ptr<Protocol> CreatePrtcl(int type) const;

    void ResetForTests() { id2Clazz.clear(); }

private:
    std::map<int, std::function<std::unique_ptr<Message>()>> id2Clazz;
};
