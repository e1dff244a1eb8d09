/*
 * Runs the rapidjson Lua module inside a real Lua state: the fixture registers the module and
 * loads it into a global named json, then the tests evaluate Lua expressions and compare the
 * results in C++. One test turns JSON text into Lua kinds, one turns Lua values into JSON text,
 * and one sends texts through both directions. The last covers failure, where decode returns nil
 * with a message and encode raises a Lua error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LuaTest.h"
#include "scripting/modules/RapidJsonModule.h"

namespace {

struct RapidJsonModuleTest : ::testing::Test {
    LuaEnv env;
    void SetUp() override {
        env.AddBuiltin("rapidjson", RapidJsonModule::Open);
        env.DoString("json = require('rapidjson')");
    }
    std::string Str(const std::string& expr) { return Eval<std::string>(env, expr); }
};

TEST_F(RapidJsonModuleTest, DecodedValuesKeepTheirKind) {
    struct Case {
        const char* text;
        const char* kind;
    };
    // The integer cases end at the limits of a signed 64-bit number, 2^63-1 and -2^63. One step
    // below the minimum, -9223372036854775809, becomes a float instead of wrapping or failing. A
    // fraction or an exponent also makes a float, even for a whole value such as 5.0 or 1e2.
    for (const Case& c : {Case{"5", "integer"}, Case{"-3", "integer"}, Case{"9223372036854775807", "integer"},
                          Case{"5.0", "float"}, Case{"1e2", "float"}, Case{"18446744073709551615", "float"},
                          Case{"-9223372036854775808", "integer"}, Case{"-9223372036854775809", "float"},
                          Case{"true", "boolean"}, Case{"\"s\"", "string"}, Case{"null", "null"},
                          Case{"[]", "array"}, Case{"{}", "object"}, Case{"[null]", "array"}}) {
        // The null test comes first so that the marker is not reported by its raw Lua type.
        // math.type yields nil for anything but a number, which lets type answer for booleans and
        // strings.
        std::string kind = Str(std::string("(function(v) ") +
                               "if v == json.null then return 'null' end "
                               "if json.isarray(v) then return 'array' end "
                               "if json.isobject(v) then return 'object' end "
                               "return math.type(v) or type(v) end)(json.decode('" + c.text + "'))");
        EXPECT_EQ(kind, c.kind) << c.text;
    }
    EXPECT_EQ(Eval<int>(env, "#json.decode('[1, null, 3]')"), 3);  // null keeps its slot
    // Floats are exact: the shortest text of a double reads back as that double.
    EXPECT_TRUE(Eval<bool>(env, "json.decode('[0.1]')[1] == 0.1 and json.decode('[5e-324]')[1] == 5e-324"));
    // The backslashes shrink twice: C++ leaves two for Lua, and Lua leaves one, so decode sees the
    // JSON escape for a zero character. The expected string needs its length of 3, since a plain
    // literal would end at the zero.
    EXPECT_EQ(Str("json.decode('\"a\\\\u0000b\"')"), std::string("a\0b", 3));
}

TEST_F(RapidJsonModuleTest, TextSurvivesARoundTrip) {
    for (const char* text : {R"({"a":1,"b":2.5,"c":[1,2,3],"d":{},"e":[],"f":null,"g":"q\"uote","h":-7})",
                             R"([[],[{}],{"x":[null,true,false]}])", R"("plain")", "0", "1.5"}) {
        env.SetGlobal("text", std::string(text));
        // The texts list their object keys in sorted order already, so with sort_keys an exact
        // text comparison is possible.
        EXPECT_EQ(Str("json.encode(json.decode(text), {sort_keys = true})"), text);
    }
}

TEST_F(RapidJsonModuleTest, LuaValuesEncode) {
    struct Case {
        const char* value;
        const char* text;
    };
    // A gap decides the shape: keys 1 and 3 without 2 do not form a sequence, so they become
    // object keys. In Lua 2^53 is a float, hence the trailing .0 in its text.
    for (const Case& c : {Case{"{1, 2, 3}", "[1,2,3]"}, Case{"{}", "{}"}, Case{"json.array()", "[]"},
                          Case{"json.object({1, 2})", R"({"1":1,"2":2})"}, Case{"{a = json.null}", R"({"a":null})"},
                          Case{"{[1] = 'a', [3] = 'c'}", R"({"1":"a","3":"c"})"}, Case{"3", "3"}, Case{"3.0", "3.0"},
                          Case{"2^53", "9007199254740992.0"}, Case{"nil", "null"}, Case{"'\\n'", R"("\n")"}}) {
        EXPECT_EQ(Str(std::string("json.encode(") + c.value + ", {sort_keys = true})"), c.text) << c.value;
    }
    EXPECT_EQ(Str("json.encode({b = {1}, a = {}}, {pretty = true, sort_keys = true})"),
              "{\n    \"a\": {},\n    \"b\": [\n        1\n    ]\n}");
}

TEST_F(RapidJsonModuleTest, BadInputIsReported) {
    // The explicit length 7 keeps the zero character and the second array in the input, so decode
    // must reject what follows the first value. 1e400 and 184460440191e300, about 1.8e311, both
    // exceed the range of a double.
    for (const std::string& text : std::vector<std::string>{"{", "[1] x", std::string("[1]\0[2]", 7), "{'a': 1}", "", "[1,]", "[1e400]",
                                                                      "[184460440191e300]"}) {
        env.SetGlobal("text", text);
        env.DoString("v, err = json.decode(text)");
        EXPECT_TRUE(Eval<bool>(env, "v == nil and type(err) == 'string'")) << text;
    }
    env.DoString("v, err = json.decode(string.rep('[', 5000))");
    EXPECT_NE(env.Global<std::string>("err").find("nesting deeper"), std::string::npos);

    for (const char* value : {"function() end", "{f = print}", "0/0", "1/0", "{[1.5] = 1}",
                              "(function() local t = {} t.self = t return t end)()"}) {
        EXPECT_NE(ErrorOf(env, std::string("json.encode(") + value + ")"), "") << value;
    }

    // 1 and "1" would both be written as the key "1".
    for (const char* value :
         {"{[1] = 'a', ['1'] = 'b'}", "json.object({'x', ['1'] = 'y'})", "{k = {[-2] = 0, ['-2'] = 0}}"}) {
        // The clash has to be found under each option set, at the top level, in a marked object
        // and in a nested table. In json.object({'x', ['1'] = 'y'}) the 'x' sits at integer key 1.
        for (const char* opts : {"", ", {sort_keys = true}", ", {pretty = true}"}) {
            std::string err = ErrorOf(env, std::string("json.encode(") + value + opts + ")");
            EXPECT_NE(err.find("both as an integer and as a string"), std::string::npos)
                << value << opts << ": " << err;
        }
    }
}

}  // namespace
