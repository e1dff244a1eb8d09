/*
 * Converts JSON text to Lua values and back. Open creates two marker metatables and passes them to
 * the module's functions as upvalues, so a decoded table stays known as an object or an array and
 * scripts can mark tables of their own. For decoding, rapidjson's reader calls Decoder, which
 * builds the result on the Lua stack; for encoding, Encoder walks the value and streams it to a
 * rapidjson writer. Bad text makes Decode return nil and a message, while Encode raises an error
 * for a value it cannot write.
 */
#include "scripting/modules/RapidJsonModule.h"

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

#include "scripting/lua/Protect.h"
#include "scripting/lua/Stack.h"

namespace {

// Deeper nesting is refused both ways; it also ends tables that contain themselves.
constexpr size_t kMaxDepth = 1000;

// These indices mean something only inside closures that Open created, and they follow the order
// in which it pushes the markers.
const int kObjectMeta = lua_upvalueindex(1);
const int kArrayMeta = lua_upvalueindex(2);

// Compares by identity without calling __eq. When there is no metatable nothing was pushed, so the
// early return leaves the stack balanced.
bool HasMeta(lua_State* L, int idx, int meta) {
    if (!lua_getmetatable(L, idx)) return false;
    bool same = lua_rawequal(L, -1, meta);
    lua_pop(L, 1);
    return same;
}

bool IsNull(lua_State* L, int idx) { return lua_type(L, idx) == LUA_TLIGHTUSERDATA && !lua_touserdata(L, idx); }

// Builds the Lua value on the stack as the reader walks the text.
struct Decoder : rapidjson::BaseReaderHandler<rapidjson::UTF8<>, Decoder> {
    // One table still being built. The count is the last array index written, and objects leave it
    // at 0.
    struct Level {
        bool array;
        lua_Integer count;
    };

    explicit Decoder(lua_State* state) : L(state) {}

    // Stores the value just pushed into the table being built.
    bool Put() {
        // Outside any table the value is the whole result and simply stays on the stack.
        if (levels.empty()) return true;
        Level& level = levels.back();
        // An array lies directly below the value. In an object the key pushed by Key lies between
        // them, so the table is one slot further down.
        if (level.array)
            lua_rawseti(L, -2, ++level.count);
        else
            lua_rawset(L, -3);
        return true;
    }
    bool Open(bool array) {
        // Each open level leaves its table, and perhaps a key, on the Lua stack, so space is
        // requested per level. The flag lets Decode tell this refusal from a syntax error.
        if (levels.size() >= kMaxDepth || !lua_checkstack(L, 4)) {
            tooDeep = true;
            return false;
        }
        lua_newtable(L);
        lua_pushvalue(L, array ? kArrayMeta : kObjectMeta);
        lua_setmetatable(L, -2);
        levels.push_back({array, 0});
        return true;
    }
    bool Close() {
        // The level has to go first, so that Put stores the finished table in its parent and not
        // in itself.
        levels.pop_back();
        return Put();
    }

    // A null light userdata stands for JSON null, because storing nil would remove the entry from
    // its table.
    bool Null() { return lua_pushlightuserdata(L, nullptr), Put(); }
    bool Bool(bool b) { return lua_pushboolean(L, b), Put(); }
    bool Int(int i) { return lua_pushinteger(L, i), Put(); }
    bool Uint(unsigned u) { return lua_pushinteger(L, u), Put(); }
    bool Int64(int64_t i) { return lua_pushinteger(L, i), Put(); }
    bool Uint64(uint64_t u) {
        // Lua integers are signed, so 9223372036854775808 and above become floats.
        if (u <= static_cast<uint64_t>(INT64_MAX))
            lua_pushinteger(L, static_cast<lua_Integer>(u));
        else
            lua_pushnumber(L, static_cast<lua_Number>(u));
        return Put();
    }
    bool Double(double d) { return lua_pushnumber(L, d), Put(); }
    // Numbers arrive as their checked text and are converted here with the C
    // library's correctly rounded strtod: the JSON library's own
    // full-precision path goes wrong on some numbers past the double range
    // (found by fuzzing). Kinds are as before: integers that fit stay
    // integers, others are floats, and a float past the range is an error.
    bool RawNumber(const char* s, rapidjson::SizeType len, bool) {
        // The copy ends with a zero, which the C conversion functions rely on.
        std::string text(s, len);
        if (text.find_first_of(".eE") == std::string::npos) {
            errno = 0;
            char* end = nullptr;
            long long i = std::strtoll(text.c_str(), &end, 10);
            // For example, 9223372036854775807 returns here, 9223372036854775808 goes on to
            // strtoull, and 18446744073709551616 fits neither and ends up in strtod.
            if (errno == 0) return Int64(i);
            // strtoull accepts a minus sign and wraps the result: -9223372036854775809 would come
            // back as 9223372036854775807. Such numbers go to strtod.
            if (text[0] != '-') {
                errno = 0;
                unsigned long long u = std::strtoull(text.c_str(), &end, 10);
                if (errno == 0) return Uint64(u);
            }
        }
        double d = std::strtod(text.c_str(), nullptr);
        // 1e400 is refused here, while a number too small for a double passes as zero or a tiny
        // value.
        if (std::isinf(d)) {
            numberTooBig = true;
            return false;
        }
        return Double(d);
    }
    bool String(const char* s, rapidjson::SizeType len, bool) { return lua_pushlstring(L, s, len), Put(); }
    // Only pushes the key; the Put for the value that follows uses both. A repeated key overwrites
    // the earlier value.
    bool Key(const char* s, rapidjson::SizeType len, bool) { return lua_pushlstring(L, s, len), true; }
    bool StartObject() { return Open(false); }
    bool EndObject(rapidjson::SizeType) { return Close(); }
    bool StartArray() { return Open(true); }
    bool EndArray(rapidjson::SizeType) { return Close(); }

    lua_State* L;
    std::vector<Level> levels;
    bool tooDeep = false;
    bool numberTooBig = false;
};

int Decode(lua_State* L) {
    if (lua_type(L, 1) != LUA_TSTRING) lua::ThrowExpected(L, 1, "string");
    std::string_view text = lua::Stack<std::string_view>::Check(L, 1);
    // Drops extra arguments but keeps the string at index 1, where it stays alive while the stream
    // reads its bytes.
    lua_settop(L, 1);
    rapidjson::MemoryStream in(text.data(), text.size());
    rapidjson::Reader reader;
    Decoder decoder(L);
    // Iterative parsing keeps nested text from using up the C stack. The second flag sends numbers
    // to RawNumber as text.
    rapidjson::ParseResult result =
        reader.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag>(in, decoder);
    std::string error;
    // The decoder's flags are tested first, because a handler that returns false gives only a
    // general termination error. The last test is for a zero byte in the text, which the reader
    // takes for the end: after "1", a zero byte and "x" it stops at offset 1 of 3.
    if (decoder.tooDeep)
        error = "nesting deeper than " + std::to_string(kMaxDepth);
    else if (decoder.numberTooBig)
        error = std::string(rapidjson::GetParseError_En(rapidjson::kParseErrorNumberTooBig)) + " at offset " +
                std::to_string(result.Offset());
    else if (!result)
        error = std::string(rapidjson::GetParseError_En(result.Code())) + " at offset " +
                std::to_string(result.Offset());
    else if (in.Tell() != text.size())
        error = "text after the value at offset " + std::to_string(in.Tell());
    if (error.empty()) return 1;
    // A failed parse can leave half-built tables and keys on the stack.
    lua_settop(L, 1);
    lua_pushnil(L);
    lua_pushlstring(L, error.data(), error.size());
    return 2;
}

template <class Writer>
class Encoder {
public:
    Encoder(lua_State* L, Writer& w, bool sortKeys) : L(L), w_(w), sortKeys_(sortKeys) {}

    // Writes the value at idx and recurses through Table for nested ones. The stack is left as it
    // was found.
    void Value(int idx, size_t depth) {
        switch (lua_type(L, idx)) {
            case LUA_TNIL: w_.Null(); return;
            case LUA_TBOOLEAN: w_.Bool(lua_toboolean(L, idx)); return;
            case LUA_TNUMBER:
                // Keeps Lua's two number kinds apart in the text: 1 is written as 1 and 1.0 as
                // 1.0.
                if (lua_isinteger(L, idx)) {
                    w_.Int64(lua_tointeger(L, idx));
                } else {
                    double d = lua_tonumber(L, idx);
                    // JSON has no notation for infinity or NaN.
                    if (!std::isfinite(d)) throw std::runtime_error("cannot encode " + std::to_string(d));
                    w_.Double(d);
                }
                return;
            case LUA_TSTRING: {
                size_t len = 0;
                const char* s = lua_tolstring(L, idx, &len);
                w_.String(s, static_cast<rapidjson::SizeType>(len));
                return;
            }
            case LUA_TTABLE: Table(lua_absindex(L, idx), depth); return;
            default:
                if (IsNull(L, idx)) {
                    w_.Null();
                    return;
                }
                throw std::runtime_error(std::string("cannot encode a ") + luaL_typename(L, idx) + " value");
        }
    }

private:
    void Table(int idx, size_t depth) {
        if (depth >= kMaxDepth) throw std::runtime_error("nesting deeper than " + std::to_string(kMaxDepth));
        if (!lua_checkstack(L, 4)) throw std::runtime_error("out of stack space");
        // A marker decides before the contents do. An unmarked empty table is not a sequence, so
        // it is written as {}, and only the array marker gives [].
        bool array = HasMeta(L, idx, kArrayMeta) || (!HasMeta(L, idx, kObjectMeta) && IsSequence(idx));
        if (array) {
            w_.StartArray();
            // Only indices 1 to n are written. In a marked array a hole within that range becomes
            // null, and other keys are left out.
            lua_Unsigned n = lua_rawlen(L, idx);
            for (lua_Unsigned i = 1; i <= n; ++i) {
                lua_rawgeti(L, idx, static_cast<lua_Integer>(i));
                Value(lua_gettop(L), depth + 1);
                lua_pop(L, 1);
            }
            w_.EndArray();
            return;
        }
        w_.StartObject();
        if (sortKeys_) {
            std::vector<std::pair<std::string, bool>> keys;  // text, and whether it was an integer
            lua_pushnil(L);
            while (lua_next(L, idx)) {
                // Removes the value so that the key is on top, both for KeyText and for the next
                // lua_next.
                lua_pop(L, 1);
                keys.emplace_back(KeyText(-1), lua_type(L, -1) == LUA_TNUMBER);
            }
            // Orders by the bytes of the text, so integer key 10 comes before 9. Equal texts end
            // up side by side, which is what the search below relies on.
            std::sort(keys.begin(), keys.end());
            auto twin = std::adjacent_find(keys.begin(), keys.end(),
                                           [](const auto& a, const auto& b) { return a.first == b.first; });
            if (twin != keys.end()) throw DuplicateKey(twin->first);
            for (auto& [text, integer] : keys) {
                // Integer 1 and string "1" are different keys in Lua, so the look-up needs the key
                // in its original type.
                integer ? lua_pushinteger(L, std::stoll(text)) : (void)lua_pushlstring(L, text.data(), text.size());
                lua_rawget(L, idx);
                w_.Key(text.data(), static_cast<rapidjson::SizeType>(text.size()));
                Value(lua_gettop(L), depth + 1);
                lua_pop(L, 1);
            }
        } else {
            // Without sorting, equal texts need not be neighbours, so each one written is
            // remembered.
            std::unordered_set<std::string> seen;
            lua_pushnil(L);
            while (lua_next(L, idx)) {
                std::string text = KeyText(-2);
                if (!seen.insert(text).second) throw DuplicateKey(text);
                w_.Key(text.data(), static_cast<rapidjson::SizeType>(text.size()));
                Value(lua_gettop(L), depth + 1);
                lua_pop(L, 1);
            }
        }
        w_.EndObject();
    }

    // An integer key and a string key can spell the same text (1 and "1");
    // writing both would give an object whose readers disagree on the value.
    static std::runtime_error DuplicateKey(const std::string& text) {
        return std::runtime_error("table has the key \"" + text + "\" both as an integer and as a string");
    }

    // Keys are strings, or integers written as text. Never converts the key in
    // place, which would upset lua_next.
    std::string KeyText(int idx) {
        if (lua_type(L, idx) == LUA_TSTRING) {
            size_t len = 0;
            const char* s = lua_tolstring(L, idx, &len);
            return std::string(s, len);
        }
        // Lua stores a float key with an integral value as an integer, so 2.0 arrives as 2, while
        // 1.5 falls through to the error.
        if (lua_isinteger(L, idx)) return std::to_string(lua_tointeger(L, idx));
        throw std::runtime_error(std::string("cannot encode a table key of type ") + luaL_typename(L, idx));
    }

    // True when the keys are exactly 1 to n. For {1, 2, x = 3} the length is 2, and the key "x"
    // counts as 0, which is out of range.
    bool IsSequence(int idx) {
        lua_Unsigned n = lua_rawlen(L, idx);
        if (n == 0) return false;
        lua_Unsigned count = 0;
        lua_pushnil(L);
        while (lua_next(L, idx)) {
            lua_pop(L, 1);
            lua_Integer k = lua_isinteger(L, -1) ? lua_tointeger(L, -1) : 0;
            if (k < 1 || static_cast<lua_Unsigned>(k) > n) {
                // Leaving the loop early means the key has to be removed by hand; lua_next does
                // that only at the end.
                lua_pop(L, 1);
                return false;
            }
            ++count;
        }
        // Keys are distinct and within 1 to n here, so a lower count means there is a hole.
        return count == n;
    }

    lua_State* L;
    Writer& w_;
    bool sortKeys_;
};

bool Option(lua_State* L, int opts, const char* name) {
    // The options argument may be absent or nil, and then each option is off.
    if (lua_type(L, opts) != LUA_TTABLE) return false;
    lua_pushstring(L, name);
    lua_rawget(L, opts);
    bool on = lua_toboolean(L, -1);
    lua_pop(L, 1);
    return on;
}

template <class Writer>
void EncodeWith(lua_State* L, rapidjson::StringBuffer& out, bool sortKeys) {
    Writer w(out);
    Encoder<Writer>(L, w, sortKeys).Value(1, 0);
}

int Encode(lua_State* L) {
    if (!lua_isnoneornil(L, 2) && lua_type(L, 2) != LUA_TTABLE) lua::ThrowExpected(L, 2, "options table");
    bool pretty = Option(L, 2, "pretty");
    bool sortKeys = Option(L, 2, "sort_keys");
    // Text gathers here and reaches Lua only when complete, so an exception halfway discards it.
    rapidjson::StringBuffer out;
    if (pretty)
        EncodeWith<rapidjson::PrettyWriter<rapidjson::StringBuffer>>(L, out, sortKeys);
    else
        EncodeWith<rapidjson::Writer<rapidjson::StringBuffer>>(L, out, sortKeys);
    lua_pushlstring(L, out.GetString(), out.GetSize());
    return 1;
}

// The marks and their tests are plain C: they hold no C++ object.
int Mark(lua_State* L, int meta) {
    // With no argument or nil a new table is marked. Otherwise the caller's own table is marked in
    // place, and the marker replaces any metatable it had.
    if (lua_isnoneornil(L, 1)) {
        lua_settop(L, 0);
        lua_newtable(L);
    }
    luaL_checktype(L, 1, LUA_TTABLE);
    lua_settop(L, 1);
    lua_pushvalue(L, meta);
    lua_setmetatable(L, 1);
    return 1;
}
int MarkObject(lua_State* L) { return Mark(L, kObjectMeta); }
int MarkArray(lua_State* L) { return Mark(L, kArrayMeta); }
int IsObject(lua_State* L) {
    lua_pushboolean(L, lua_type(L, 1) == LUA_TTABLE && HasMeta(L, 1, kObjectMeta));
    return 1;
}
int IsArray(lua_State* L) {
    lua_pushboolean(L, lua_type(L, 1) == LUA_TTABLE && HasMeta(L, 1, kArrayMeta));
    return 1;
}

// Leaves a new marker table on the stack. HasMeta goes by the table's identity and does not read
// the __jsontype field.
void PushMarker(lua_State* L, const char* kind) {
    lua_createtable(L, 0, 1);
    lua_pushstring(L, kind);
    lua_setfield(L, -2, "__jsontype");
}

}  // namespace

int RapidJsonModule::Open(lua_State* L) {
    const luaL_Reg functions[] = {{"decode", lua::Protect<Decode>},
                                  {"encode", lua::Protect<Encode>},
                                  {"object", MarkObject},
                                  {"array", MarkArray},
                                  {"isobject", IsObject},
                                  {"isarray", IsArray},
                                  {nullptr, nullptr}};
    lua_createtable(L, 0, 8);
    // The object marker is pushed first and so becomes upvalue 1, as kObjectMeta expects.
    // luaL_setfuncs gives both markers to each function and pops them.
    PushMarker(L, "object");
    PushMarker(L, "array");
    luaL_setfuncs(L, functions, 2);
    // The same value that Decoder pushes for null and IsNull recognizes, so scripts can compare
    // with it or write it.
    lua_pushlightuserdata(L, nullptr);
    lua_setfield(L, -2, "null");
    return 1;
}
