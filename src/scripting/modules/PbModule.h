#pragma once
#include <lua.hpp>

// The scripts' "pb" module, over dynamic messages:
//   load(bytes) -> true, or false and a message: adds the files of a binary
//     descriptor set (dependencies first, as protoc writes them)
//   encode(type, table) -> bytes; raises for an unknown type or field, or a
//     value of the wrong kind
//   decode(type, bytes) -> table, or nil and a message for bytes that are not
//     such a message; raises for an unknown type
// Type names are full names ("pkg.Msg", a leading dot allowed). Integers are
// Lua integers (uint64 as its bit pattern), enums decode to their names and
// encode from names or numbers, bytes are strings, repeated fields are
// 1-based lists and maps are tables. Decoded tables hold every field: unset
// scalars with their defaults, empty lists and maps; unset sub-messages and
// unset oneof members are nil.
class PbModule {
public:
    static int Open(lua_State* L);
};
