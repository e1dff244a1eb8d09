/*
 * Converts between Lua tables and protobuf messages whose types are known only at run time. Open
 * creates a Registry inside a userdata and hands it to the module's functions as a shared upvalue.
 * Load adds descriptor files to its pool, so it has to run before Encode or Decode can find a type
 * there. Encode fills a message from a table with Writer and serializes it, while Decode parses
 * bytes and turns the message into a table with Reader. Both walk the fields by reflection and
 * recurse into sub-messages.
 */
#include "scripting/modules/PbModule.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/message.h>

#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>

#include "scripting/lua/Protect.h"
#include "scripting/lua/Stack.h"

namespace pb = google::protobuf;

namespace {

constexpr int kMaxDepth = 100;  // nesting of encoded tables, as the parser allows

// The types loaded into one Lua state; the module's functions share it.
struct Registry {
    // Declared before the factory, which points at it, so the factory is destroyed first.
    pb::DescriptorPool pool;
    pb::DynamicMessageFactory factory{&pool};
};

// Works only inside closures that carry the registry as their first upvalue, as Open sets them up.
Registry& RegistryOf(lua_State* L) { return *static_cast<Registry*>(lua_touserdata(L, lua_upvalueindex(1))); }

// The registry's __gc handler, which gets the userdata as its argument. It runs only the
// destructor, since Lua frees the memory itself.
int CollectRegistry(lua_State* L) {
    static_cast<Registry*>(lua_touserdata(L, 1))->~Registry();
    return 0;
}

class FirstError : public pb::DescriptorPool::ErrorCollector {
public:
    void AddError(const std::string& file, const std::string& element, const pb::Message*, ErrorLocation,
                  const std::string& message) override {
        // One bad file can report several errors; the first is kept and the others are dropped.
        if (text.empty()) text = file + ": " + element + ": " + message;
    }
    std::string text;
};

// Creates an empty message of the type named at nameIdx. The factory keeps the prototype, and New
// makes a separate message that the caller owns.
std::unique_ptr<pb::Message> NewMessage(lua_State* L, Registry& reg, int nameIdx) {
    if (lua_type(L, nameIdx) != LUA_TSTRING) lua::ThrowExpected(L, nameIdx, "message type name");
    std::string_view name = lua::Stack<std::string_view>::Check(L, nameIdx);
    // The pool knows full names without the leading dot, so ".pkg.Msg" is looked up as "pkg.Msg".
    if (name.starts_with('.')) name.remove_prefix(1);
    const pb::Descriptor* d = reg.pool.FindMessageTypeByName(std::string(name));
    if (!d) throw std::runtime_error("unknown message type '" + std::string(name) + "'");
    return std::unique_ptr<pb::Message>(reg.factory.GetPrototype(d)->New());
}

// Lua to message.
class Writer {
public:
    Writer(lua_State* L, Registry& reg) : L(L), reg_(reg) {}

    // Sets one field for each pair in the table at idx, choosing FillMap, FillList or Store by the
    // kind of field. Fields the table does not mention stay unset.
    void Fill(int idx, pb::Message& msg, int depth) {
        const pb::Descriptor* d = msg.GetDescriptor();
        if (lua_type(L, idx) != LUA_TTABLE) Fail(d->full_name(), "table", idx);
        // The outermost table has depth 0, so 100 levels pass and the next one throws. This also
        // stops a table that contains itself.
        if (depth >= kMaxDepth) throw std::runtime_error("tables nested deeper than " + std::to_string(kMaxDepth));
        // Covers this level's key and value and the ones FillMap or FillList push on top. Each
        // recursion asks again, as the stack grows with the nesting.
        if (!lua_checkstack(L, 6)) throw std::runtime_error("out of stack space");
        idx = lua_absindex(L, idx);
        lua_pushnil(L);
        while (lua_next(L, idx)) {
            // Tested before lua_tostring, which would turn a number key into a string in place and
            // confuse lua_next.
            if (lua_type(L, -2) != LUA_TSTRING)
                throw std::runtime_error(d->full_name() + " field names are strings, got a " + luaL_typename(L, -2));
            const char* key = lua_tostring(L, -2);
            const pb::FieldDescriptor* f = d->FindFieldByName(key);
            if (!f) throw std::runtime_error(d->full_name() + " has no field '" + key + "'");
            int value = lua_gettop(L);
            // Map fields count as repeated too, so this test has to come first.
            if (f->is_map())
                FillMap(value, msg, f, depth);
            else if (f->is_repeated())
                FillList(value, msg, f, depth);
            else
                Store(value, msg, f, false, depth);
            // Removes the value and leaves the key, from which lua_next continues.
            lua_pop(L, 1);
        }
    }

private:
    [[noreturn]] void Fail(const std::string& what, const char* expected, int idx) {
        throw std::runtime_error(what + ": " + expected + " expected, got " + luaL_typename(L, idx));
    }

    void FillList(int idx, pb::Message& msg, const pb::FieldDescriptor* f, int depth) {
        if (lua_type(L, idx) != LUA_TTABLE) Fail(f->full_name(), "list", idx);
        // The raw length ignores __len. A nil inside that length is not skipped: the type checks
        // in Store refuse it.
        lua_Unsigned n = lua_rawlen(L, idx);
        for (lua_Unsigned i = 1; i <= n; ++i) {
            lua_rawgeti(L, idx, static_cast<lua_Integer>(i));
            Store(lua_gettop(L), msg, f, true, depth);
            lua_pop(L, 1);
        }
    }

    void FillMap(int idx, pb::Message& msg, const pb::FieldDescriptor* f, int depth) {
        if (lua_type(L, idx) != LUA_TTABLE) Fail(f->full_name(), "table", idx);
        const pb::Descriptor* entry = f->message_type();
        lua_pushnil(L);
        while (lua_next(L, idx)) {
            // Reflection shows a map as a repeated field of entry messages, so each Lua pair
            // becomes one new entry with a key and a value field.
            pb::Message* e = msg.GetReflection()->AddMessage(&msg, f, &reg_.factory);
            // Store checks the type before reading, so the key is not converted in place and
            // lua_next can go on from it. A map with integer keys therefore refuses the string
            // "1".
            Store(lua_gettop(L) - 1, *e, entry->map_key(), false, depth);
            Store(lua_gettop(L), *e, entry->map_value(), false, depth);
            lua_pop(L, 1);
        }
    }

    template <class T>
    T Integer(int idx, const pb::FieldDescriptor* f) {
        int ok = 0;
        // Strings are refused even if they spell a number. A float with an integral value passes:
        // 3.0 gives 3, while 3.5 leaves ok at 0 and fails.
        lua_Integer v = lua_type(L, idx) == LUA_TNUMBER ? lua_tointegerx(L, idx, &ok) : 0;
        if (!ok) Fail(f->full_name(), "integer", idx);
        // So -1 is stored as 18446744073709551615, and Reader turns it back into -1.
        if constexpr (std::is_same_v<T, uint64_t>) return static_cast<uint64_t>(v);  // the bit pattern
        // Refuses a value instead of wrapping it: 2147483648 fails for int32_t, and -1 fails for
        // uint32_t.
        if (!std::in_range<T>(v)) throw std::runtime_error(f->full_name() + ": integer out of range");
        return static_cast<T>(v);
    }

    double Number(int idx, const pb::FieldDescriptor* f) {
        if (lua_type(L, idx) != LUA_TNUMBER) Fail(f->full_name(), "number", idx);
        return lua_tonumber(L, idx);
    }

    // One value into a singular field, or appended to a repeated one.
    void Store(int idx, pb::Message& msg, const pb::FieldDescriptor* f, bool add, int depth) {
        const pb::Reflection* r = msg.GetReflection();
        using F = pb::FieldDescriptor;
        // Reflection has separate calls for repeated and singular fields and treats the wrong one
        // as a usage error, so add has to match the kind of field.
        switch (f->cpp_type()) {
            case F::CPPTYPE_INT32: {
                auto v = Integer<int32_t>(idx, f);
                add ? r->AddInt32(&msg, f, v) : r->SetInt32(&msg, f, v);
                break;
            }
            case F::CPPTYPE_INT64: {
                auto v = Integer<int64_t>(idx, f);
                add ? r->AddInt64(&msg, f, v) : r->SetInt64(&msg, f, v);
                break;
            }
            case F::CPPTYPE_UINT32: {
                auto v = Integer<uint32_t>(idx, f);
                add ? r->AddUInt32(&msg, f, v) : r->SetUInt32(&msg, f, v);
                break;
            }
            case F::CPPTYPE_UINT64: {
                auto v = Integer<uint64_t>(idx, f);
                add ? r->AddUInt64(&msg, f, v) : r->SetUInt64(&msg, f, v);
                break;
            }
            case F::CPPTYPE_DOUBLE: {
                double v = Number(idx, f);
                add ? r->AddDouble(&msg, f, v) : r->SetDouble(&msg, f, v);
                break;
            }
            case F::CPPTYPE_FLOAT: {
                auto v = static_cast<float>(Number(idx, f));
                add ? r->AddFloat(&msg, f, v) : r->SetFloat(&msg, f, v);
                break;
            }
            case F::CPPTYPE_BOOL: {
                if (lua_type(L, idx) != LUA_TBOOLEAN) Fail(f->full_name(), "boolean", idx);
                bool v = lua_toboolean(L, idx);
                add ? r->AddBool(&msg, f, v) : r->SetBool(&msg, f, v);
                break;
            }
            case F::CPPTYPE_ENUM: {
                int v = 0;
                if (lua_type(L, idx) == LUA_TSTRING) {
                    // A string is looked up among the names of this field's own enum. Other values
                    // must be integers, and the number is passed on without checking that it has a
                    // name.
                    const pb::EnumValueDescriptor* e = f->enum_type()->FindValueByName(lua_tostring(L, idx));
                    if (!e)
                        throw std::runtime_error(f->full_name() + ": no value '" + lua_tostring(L, idx) + "' in " +
                                                 f->enum_type()->full_name());
                    v = e->number();
                } else {
                    v = Integer<int32_t>(idx, f);
                }
                add ? r->AddEnumValue(&msg, f, v) : r->SetEnumValue(&msg, f, v);
                break;
            }
            case F::CPPTYPE_STRING: {
                if (lua_type(L, idx) != LUA_TSTRING) Fail(f->full_name(), "string", idx);
                size_t len = 0;
                const char* s = lua_tolstring(L, idx, &len);
                // This type covers both string and bytes fields. Passing the length keeps zero
                // bytes inside the data.
                add ? r->AddString(&msg, f, std::string(s, len)) : r->SetString(&msg, f, std::string(s, len));
                break;
            }
            case F::CPPTYPE_MESSAGE: {
                // Creates the sub-message before it is filled, so even an empty table marks a
                // singular field as present.
                pb::Message* sub = add ? r->AddMessage(&msg, f, &reg_.factory) : r->MutableMessage(&msg, f, &reg_.factory);
                Fill(idx, *sub, depth + 1);
                break;
            }
        }
    }

    lua_State* L;
    Registry& reg_;
};

// Message to Lua.
class Reader {
public:
    explicit Reader(lua_State* L) : L(L) {}

    // Leaves one new table on the stack. Value calls back into this method for sub-messages, so
    // the recursion is as deep as the message is nested.
    void Push(const pb::Message& msg) {
        if (!lua_checkstack(L, 6)) throw std::runtime_error("out of stack space");
        const pb::Descriptor* d = msg.GetDescriptor();
        const pb::Reflection* r = msg.GetReflection();
        lua_createtable(L, 0, d->field_count());
        for (int i = 0; i < d->field_count(); ++i) {
            const pb::FieldDescriptor* f = d->field(i);
            if (f->is_map()) {
                int n = r->FieldSize(msg, f);
                lua_createtable(L, 0, n);
                for (int j = 0; j < n; ++j) {
                    const pb::Message& e = r->GetRepeatedMessage(msg, f, j);
                    // A map entry's key and value are singular fields, hence the -1. The key goes
                    // first because lua_rawset expects it below the value.
                    Value(e, f->message_type()->map_key(), -1);
                    Value(e, f->message_type()->map_value(), -1);
                    lua_rawset(L, -3);
                }
            } else if (f->is_repeated()) {
                int n = r->FieldSize(msg, f);
                lua_createtable(L, n, 0);
                for (int j = 0; j < n; ++j) {
                    Value(msg, f, j);
                    // Reflection counts from 0 and Lua lists from 1.
                    lua_rawseti(L, -2, j + 1);
                }
            } else if ((f->cpp_type() == pb::FieldDescriptor::CPPTYPE_MESSAGE || f->real_containing_oneof()) &&
                       !r->HasField(msg, f)) {
                // Skips the field before anything is pushed, since lua_setfield below needs
                // exactly one value. The synthetic oneof behind a proto3 optional field does not
                // count as a real one, so an unset optional int32 still appears as 0.
                continue;
            } else {
                Value(msg, f, -1);
            }
            lua_setfield(L, -2, f->name().c_str());
        }
    }

private:
    // The field's value, or its index-th value when index >= 0.
    void Value(const pb::Message& msg, const pb::FieldDescriptor* f, int index) {
        const pb::Reflection* r = msg.GetReflection();
        bool rep = index >= 0;
        using F = pb::FieldDescriptor;
        switch (f->cpp_type()) {
            case F::CPPTYPE_INT32:
                lua_pushinteger(L, rep ? r->GetRepeatedInt32(msg, f, index) : r->GetInt32(msg, f));
                break;
            case F::CPPTYPE_INT64:
                lua_pushinteger(L, rep ? r->GetRepeatedInt64(msg, f, index) : r->GetInt64(msg, f));
                break;
            case F::CPPTYPE_UINT32:
                lua_pushinteger(L, rep ? r->GetRepeatedUInt32(msg, f, index) : r->GetUInt32(msg, f));
                break;
            case F::CPPTYPE_UINT64:
                // Values above the signed range come out negative: 18446744073709551615 becomes
                // -1, which Writer accepts back for the same field.
                lua_pushinteger(
                    L, static_cast<lua_Integer>(rep ? r->GetRepeatedUInt64(msg, f, index) : r->GetUInt64(msg, f)));
                break;
            case F::CPPTYPE_DOUBLE:
                lua_pushnumber(L, rep ? r->GetRepeatedDouble(msg, f, index) : r->GetDouble(msg, f));
                break;
            case F::CPPTYPE_FLOAT:
                lua_pushnumber(L, rep ? r->GetRepeatedFloat(msg, f, index) : r->GetFloat(msg, f));
                break;
            case F::CPPTYPE_BOOL:
                lua_pushboolean(L, rep ? r->GetRepeatedBool(msg, f, index) : r->GetBool(msg, f));
                break;
            case F::CPPTYPE_ENUM: {
                int v = rep ? r->GetRepeatedEnumValue(msg, f, index) : r->GetEnumValue(msg, f);
                // A number without a name in the enum is given as an integer, a form Store also
                // accepts.
                if (const pb::EnumValueDescriptor* e = f->enum_type()->FindValueByNumber(v))
                    lua_pushstring(L, e->name().c_str());
                else
                    lua_pushinteger(L, v);
                break;
            }
            case F::CPPTYPE_STRING: {
                // The returned reference may point into the message or into scratch, so scratch
                // has to live until the bytes are pushed.
                std::string scratch;
                const std::string& s =
                    rep ? r->GetRepeatedStringReference(msg, f, index, &scratch) : r->GetStringReference(msg, f, &scratch);
                lua_pushlstring(L, s.data(), s.size());
                break;
            }
            case F::CPPTYPE_MESSAGE:
                Push(rep ? r->GetRepeatedMessage(msg, f, index) : r->GetMessage(msg, f));
                break;
        }
    }

    lua_State* L;
};

int Load(lua_State* L) {
    if (lua_type(L, 1) != LUA_TSTRING) lua::ThrowExpected(L, 1, "string");
    std::string_view bytes = lua::Stack<std::string_view>::Check(L, 1);
    Registry& reg = RegistryOf(L);
    pb::FileDescriptorSet set;
    std::string error;
    if (!set.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) error = "not a descriptor set";
    // Stops at the first file that fails; the files built before it stay in the pool. A file's
    // imports must already be there, which is why the order in the set matters.
    for (int i = 0; error.empty() && i < set.file_size(); ++i) {
        FirstError collector;
        if (!reg.pool.BuildFileCollectingErrors(set.file(i), &collector)) error = collector.text;
    }
    lua_pushboolean(L, error.empty());
    if (error.empty()) return 1;
    lua_pushlstring(L, error.data(), error.size());
    return 2;
}

int Encode(lua_State* L) {
    Registry& reg = RegistryOf(L);
    std::unique_ptr<pb::Message> msg = NewMessage(L, reg, 1);
    Writer(L, reg).Fill(2, *msg, 0);
    // Catches missing required fields and names them in the error. The partial serializer below
    // does not check for them itself.
    if (!msg->IsInitialized())
        throw std::runtime_error("cannot encode " + msg->GetTypeName() + ": missing " + msg->InitializationErrorString());
    std::string out;
    msg->SerializePartialToString(&out);
    lua_pushlstring(L, out.data(), out.size());
    return 1;
}

int Decode(lua_State* L) {
    Registry& reg = RegistryOf(L);
    std::unique_ptr<pb::Message> msg = NewMessage(L, reg, 1);
    if (lua_type(L, 2) != LUA_TSTRING) lua::ThrowExpected(L, 2, "string");
    std::string_view bytes = lua::Stack<std::string_view>::Check(L, 2);
    // Fails for malformed bytes and also when a required field is missing. Either way the script
    // gets nil and a message, not a raised error.
    if (!msg->ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) {
        std::string error = "cannot decode " + msg->GetTypeName();
        lua_pushnil(L);
        lua_pushlstring(L, error.data(), error.size());
        return 2;
    }
    Reader(L).Push(*msg);
    return 1;
}

}  // namespace

int PbModule::Open(lua_State* L) {
    const luaL_Reg functions[] = {{"load", lua::Protect<Load>},
                                  {"encode", lua::Protect<Encode>},
                                  {"decode", lua::Protect<Decode>},
                                  {nullptr, nullptr}};
    lua_createtable(L, 0, 3);
    // The closures hold this userdata as an upvalue, so the registry lives as long as any of them
    // is reachable.
    new (lua_newuserdatauv(L, sizeof(Registry), 0)) Registry();
    lua_createtable(L, 0, 1);
    lua_pushcfunction(L, CollectRegistry);
    lua_setfield(L, -2, "__gc");
    // Comes after the Registry is constructed, so the finalizer cannot meet raw memory. __gc is
    // already in the metatable because Lua marks an object for finalization when the metatable is
    // set.
    lua_setmetatable(L, -2);
    // Gives each function the userdata as its upvalue and pops it, leaving the module table on top
    // to return.
    luaL_setfuncs(L, functions, 1);
    return 1;
}
