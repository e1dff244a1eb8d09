#pragma once
#include <lua.hpp>

// The scripts' "rapidjson" module:
//   decode(text) -> value, or nil and a message for text that is not JSON
//   encode(value [, {pretty = bool, sort_keys = bool}]) -> text; raises for
//     values JSON cannot hold (functions, userdata, NaN, cycles)
//   null -> the value JSON null decodes to and encodes from
//   object([t]), array([t]) -> t marked to encode as an object or an array
//   isobject(v), isarray(v) -> whether v carries that mark
// Integers stay integers and floats stay floats both ways. Decoded objects and
// arrays carry their mark, so an empty one keeps its kind; an unmarked table
// is an array when its keys are exactly 1..n (n > 0), else an object.
class RapidJsonModule {
public:
    static int Open(lua_State* L);
};
