/*
 * Binds small C++ types to Lua and compares the reference text generated from those bindings,
 * along with what scripts see through them. BindProbe supplies the shared sample class, and
 * ClassText cuts one class out of the whole text so that a test need not depend on its neighbours.
 * The tests cover member signatures, sections, the order of headings, and the run-time behaviour
 * of static getters and constants. Each Lua state starts fresh, while the counter behind Default
 * is global to the process.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LuaTest.h"
#include "scripting/ScriptReference.h"

namespace {

struct Later {};  // bound only after a member of Probe names it
struct Never {};  // never bound
struct Probe {
    int count = 0;
    // Being const is enough to make this field read-only in the reference, although it is bound
    // with the same Field call as count.
    const int id = 7;
    float size = 1;
    std::string label;
};
struct SubProbe : Probe {};
struct Facade {};

int g_defaultReads = 0;

// Makes a new object on each call, so two reads can be told apart both by the counter and by
// comparing the objects.
std::shared_ptr<Later> Default() {
    ++g_defaultReads;
    return std::make_shared<Later>();
}

// The order of the calls here is the order of the lines expected within each group of members.
// Later is bound last on purpose: Probe's signatures must still show its name, so it cannot be
// settled while Probe is being bound. Never stays unbound and shows up as userdata.
void BindProbe(lua_State* L) {
    lua::Class<Probe>(L, "Probe")
        .Static(
            "Make", [] { return std::make_shared<Probe>(); }, "-> a new probe")
        .Method(
            "Split",
            [](Probe&, int n, int& q, lua::InOut<int>& r) {
                // A plain int& is a result only, while InOut is both an argument and a result.
                // With n = 7 and r = 10 the script would pass 7 and 10 and get back true, 2 and
                // 11.
                q = n / 3;
                r.value += n % 3;
                return true;
            },
            "(n, r) -> ok, q, r")
        .Method("Find", [](Probe&, std::optional<std::string>) { return std::shared_ptr<Later>(); })
        .Method(
            "Set", [](Probe& p, int v) { p.count = v; }, "int first")
        .Method("Set", [](Probe& p, double v) { p.size = static_cast<float>(v); })
        .Method("Names",
                [](Probe&, const std::vector<std::shared_ptr<Later>>&) { return std::vector<std::string>{}; })
        .Method("Raw", [](Probe&, lua_State*, lua::Arg, lua::Function,
                          lua::Table) { return std::shared_ptr<Never>(); })
        .Field("count", &Probe::count, "items")
        .Field("id", &Probe::id)
        .Getter("size", [](Probe& p) { return p.size; })
        .Setter("label", [](Probe& p, const std::string& s) { p.label = s; })
        .StaticGetter("Default", &Default, "the shared one")
        .Constant("Limit", 3);
    lua::Class<SubProbe, Probe>(L, "SubProbe");
    lua::Class<Later>(L, "Later");
}

// The text of one class, from its heading to the next one.
std::string ClassText(const std::string& reference, const std::string& name) {
    // The newlines on both sides make the name match as a whole heading, so Probe does not match
    // inside SubProbe.
    size_t begin = reference.find("\n## " + name + "\n");
    if (begin == std::string::npos) return "";
    // Section headings do not end the text, because "\n### " has a third # where this pattern has
    // a space. With the heading's newline at 10 and the next one at 50, the result is characters
    // 11 to 49: the leading newline and the one at 50 are left out.
    size_t end = reference.find("\n## ", begin + 1);
    return reference.substr(begin + 1, end == std::string::npos ? std::string::npos : end - begin - 1);
}

TEST(ScriptReferenceTest, MembersShowTheirLuaKinds) {
    LuaEnv env;
    BindProbe(env.L());
    // A shared_ptr shows a question mark because it can be empty, as does an optional argument.
    // The lua_State* parameter of Raw takes no script argument, so it is absent from the
    // signature. Both overloads of Set get a line of their own.
    EXPECT_EQ(ClassText(WriteScriptReference(env.L()), "Probe"),
              "## Probe\n"
              "\n"
              "Values:\n"
              "\n"
              "- `Probe.Default: Later?`, read-only: the shared one\n"
              "- `Probe.Limit: integer`\n"
              "\n"
              "Statics:\n"
              "\n"
              "- `Probe.Make() -> Probe?`: -> a new probe\n"
              "\n"
              "Methods:\n"
              "\n"
              "- `:Split(integer, integer) -> boolean, integer, integer`: (n, r) -> ok, q, r\n"
              "- `:Find(string?) -> Later?`\n"
              "- `:Set(integer)`: int first\n"
              "- `:Set(number)`\n"
              "- `:Names({Later?}) -> {string}`\n"
              "- `:Raw(any, function, table) -> userdata?`\n"
              "\n"
              "Properties:\n"
              "\n"
              "- `count: integer`, read/write: items\n"
              "- `id: integer`, read-only\n"
              "- `size: number`, read-only\n"
              "- `label: string`, write-only\n");
    // Inherited members are not repeated; the derived class just names its base.
    EXPECT_EQ(ClassText(WriteScriptReference(env.L()), "SubProbe"), "## SubProbe\n\nDerives from `Probe`.\n");
}

TEST(ScriptReferenceTest, FamiliesKeepTheirBindingOrder) {
    LuaEnv env;
    lua_State* L = env.L();
    // The same class is opened three times, and each opening adds to what is there. Loose comes
    // before any Section call and so lands under the other members. C joins A under Alpha although
    // Beta was bound in between.
    lua::Class<Facade>(L, "LuaUtility").Static("Loose", [] {}).Section("Alpha").Static("A", [] {});
    lua::Class<Facade>(L, "LuaUtility").Section("Beta").Static("B", [] {});
    lua::Class<Facade>(L, "LuaUtility").Section("Alpha").Static("C", [] {});
    EXPECT_EQ(ClassText(WriteScriptReference(L), "LuaUtility"),
              "## LuaUtility\n"
              "\n### Other members\n\nStatics:\n\n- `LuaUtility.Loose()`\n"
              "\n### Alpha\n\nStatics:\n\n- `LuaUtility.A()`\n- `LuaUtility.C()`\n"
              "\n### Beta\n\nStatics:\n\n- `LuaUtility.B()`\n");
}

TEST(ScriptReferenceTest, FacadeComesFirstThenTablesFunctionsAndClassesByName) {
    // Builds everything in a new Lua state on each call. Comparing two runs guards against an
    // order that depends on addresses or on how a hash table happens to be laid out.
    auto write = [] {
        LuaEnv env;
        lua_State* L = env.L();
        BindProbe(L);
        lua::Class<Facade>(L, "LuaUtility").Static("Go", [] {});
        lua::Constants(L, "Mode", {{"ON", 1}, {"OFF", 0}}, "switches");
        lua::Def(
            L, "twice", [](int x) { return 2 * x; }, "(x) -> 2x");
        return WriteScriptReference(L);
    };
    const std::string text = write();
    EXPECT_EQ(text, write());

    std::vector<size_t> at;
    // Color and Vector2 are not bound by this test, yet they have to appear in their alphabetical
    // place among the classes.
    for (const char* heading : {"## LuaUtility", "## Constant tables", "## Global functions", "## Color",
                                "## Later", "## Probe", "## SubProbe", "## Vector2"})
        at.push_back(text.find(std::string("\n") + heading + "\n"));
    for (size_t i = 0; i < at.size(); ++i) {
        // A missing heading has to stop the test here: npos is the largest size_t, so as the
        // right-hand side it would pass the order check below.
        ASSERT_NE(at[i], std::string::npos) << i;
        if (i) {
            EXPECT_LT(at[i - 1], at[i]) << i;
        }
    }
    // Constants keep the order they were given in, ON before OFF, rather than being sorted by name
    // or value.
    EXPECT_NE(text.find("- `Mode`: `ON` 1, `OFF` 0: switches\n"), std::string::npos);
    EXPECT_NE(text.find("- `twice(integer) -> integer`: (x) -> 2x\n"), std::string::npos);
}

// The helpers the reference sees behave as the hand-made tables they replace.
TEST(ScriptReferenceTest, RecordedStaticsReachTheScripts) {
    LuaEnv env;
    BindProbe(env.L());
    lua::Constants(env.L(), "Mode", {{"ON", 1}, {"OFF", 0}});

    // The counter outlives a single test, so it is set to zero before counting the two reads.
    g_defaultReads = 0;
    env.DoString("a = Probe.Default; b = SubProbe.Default");
    EXPECT_EQ(g_defaultReads, 2);  // read anew on every access, through the base's table too
    EXPECT_TRUE(Eval<bool>(env, "a ~= nil and b ~= nil and a ~= b"));
    EXPECT_NE(ErrorOf(env, "Probe.Default = 1").find("'Default' is read-only"), std::string::npos);
    EXPECT_EQ(Eval<int>(env, "Probe.Limit"), 3);
    EXPECT_TRUE(Eval<bool>(env, "Probe.Make() ~= nil"));  // the other statics still resolve
    EXPECT_EQ(Eval<int>(env, "Mode.ON + Mode.OFF"), 1);
}

}  // namespace
