/*
 * Binds a small base class and a class derived from it into a Lua state and checks how calls,
 * arguments, results, fields and errors cross between the languages. The fixture binds both before
 * each test; a test then runs Lua text and compares the value that comes back, or a part of the
 * error message. Binding adds to what is there: some tests bind more members under names already
 * in use and expect earlier lookups to follow. Records are shared with Lua through shared_ptr, so
 * some tests count owners or collect garbage to see who still holds one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "LuaTest.h"
#include "platform/text/Format.h"

namespace {

using platform::Color;
using platform::Vector2;
using platform::Vector3;

// The virtual functions make the type polymorphic, so a Shape pointer can be recognised as a Rect
// at run time, which the crossing of instances depends on.
struct Shape {
    virtual ~Shape() = default;
    virtual std::string Kind() const { return "shape"; }
    virtual float Area() const { return 0; }
    static int Sides() { return 0; }
    std::string label = "none";
    int id = 0;
};

struct Rect : Shape {
    std::string Kind() const override { return "rect"; }
    float Area() const override { return w * h; }
    // Both references are outputs only: a script passes nothing for them and gets them back as two
    // results.
    void Size(float& outW, float& outH) const {
        outW = w;
        outH = h;
    }
    // The budget goes both ways: the script passes it in and gets the new value after the bool. A
    // budget of 10 and a cost of 4 give true and 6; a cost above the budget gives false and leaves
    // it unchanged.
    bool Spend(lua::InOut<int>& budget, int cost) {
        if (budget.value < cost) return false;
        budget.value -= cost;
        return true;
    }
    float w = 1, h = 1;
    std::vector<int> marks;
};

// Each test gets its own Lua state, so members bound inside one test cannot leak into another.
struct BindingTest : ::testing::Test {
    LuaEnv env;
    void SetUp() override {
        lua_State* L = env.L();
        lua::Class<Shape>(L, "Shape")
            .Static("Sides", &Shape::Sides)
            .Method("Kind", &Shape::Kind)
            .Method("Area", &Shape::Area)
            .Field("label", &Shape::label)
            .Field("id", &Shape::id);
        // Naming Shape as the base lets a Rect use the members bound there. Registering a name
        // again adds an overload instead of replacing the first, as with the four Describe
        // functions and the two Scale methods.
        lua::Class<Rect, Shape>(L, "Rect")
            .Static("New", [](float w, float h) {
                // Made as a shared_ptr, so that Lua becomes an owner and the object lives as long
                // as a script holds it.
                auto r = std::make_shared<Rect>();
                r->w = w;
                r->h = h;
                return r;
            })
            .Static("Describe", [](int n) { return "int " + std::to_string(n); })
            .Static("Describe", [](const std::string& s) { return "string " + s; })
            .Static("Describe", [](int a, int b) { return "pair " + std::to_string(a + b); })
            .Static("Describe", [](const std::string& s, std::shared_ptr<Rect> r) {
                // `r` is null when the script passes nil, so it is tested before it counts as set.
                return "rect " + s + (r ? " set" : " nil");
            })
            .Static("Sum", [](const std::vector<int>& v) {
                int s = 0;
                for (int x : v) s += x;
                return s;
            })
            .Static("Range", [](int n) {
                std::vector<std::string> out;
                // The texts count from zero while Lua's list counts from one, so Range(3)[1] is
                // "r0".
                for (int i = 0; i < n; ++i) out.push_back(platform::Format("r{0}", i));
                return out;
            })
            .Static("Owner", [](std::shared_ptr<Rect> r) { return r ? "set" : "nil"; })
            .Static("Half", [](int n) { return n / 2; })
            .Static("Third", [](float n) { return n / 3; })
            .Static("Length", [](Vector2 v) { return v.magnitude(); })
            .Static("Up", [](float y) { return Vector3(0, y, 0); })
            .Static("Red", [] { return Color{1, 0, 0, 0.5f}; })
            .Static("Split", [](int n, int& q, int& r) {
                // `q` and `r` are written before the return but follow it in the results: 11 gives
                // true, 3 and 2.
                q = n / 3;
                r = n % 3;
                return true;
            })
            .Method("Scale", [](Rect& r, float s) { r.w *= s, r.h *= s; })
            .Method("Scale", [](Rect& r, float sx, float sy) { r.w *= sx, r.h *= sy; })
            .Method("Size", &Rect::Size)
            .Method("Spend", &Rect::Spend)
            .Field("w", &Rect::w)
            .Field("h", &Rect::h)
            .Field("marks", &Rect::marks)
            .Getter("area", &Rect::Area);
    }
};

// Kind and Area are bound once, on Shape, yet answer for the Rect: 2 by 3 gives 6 through the
// method and again through the `area` getter.
TEST_F(BindingTest, StaticsUseADotMethodsAColonAndBothInherit) {
    env.DoString("r = Rect.New(2, 3)");
    EXPECT_EQ(Eval<int>(env, "Rect.Sides()"), 0);  // a static of the base
    EXPECT_FLOAT_EQ(Eval<float>(env, "r:Area()"), 6);
    EXPECT_EQ(Eval<std::string>(env, "r:Kind()"), "rect");  // bound on the base, virtual in C++
    EXPECT_EQ(Eval<std::string>(env, "r.label"), "none");   // a field of the base
    EXPECT_FLOAT_EQ(Eval<float>(env, "r.area"), 6);
    EXPECT_EQ(Eval<std::string>(env, "tostring(Rect.Area)"), "nil");  // members are not statics
}

TEST_F(BindingTest, AnInstanceCrossesAsItsMostDerivedBoundClass) {
    auto rect = std::make_shared<Rect>();
    // Handed over as a Shape on purpose. Scale is bound on Rect alone, so the call below works
    // only if the crossing looked at the object's real class.
    env.SetGlobal("s", std::shared_ptr<Shape>(rect));
    EXPECT_EQ(Eval<std::string>(env, "s:Kind()"), "rect");
    env.DoString("s:Scale(4)");
    EXPECT_FLOAT_EQ(rect->w, 4);
    // Reading it back as a Shape gives the same object, not a copy.
    auto back = env.Global<std::shared_ptr<Shape>>("s");
    EXPECT_EQ(back.get(), rect.get());
}

TEST_F(BindingTest, OverloadsAreChosenByArgumentCountAndType) {
    struct Case {
        const char* call;
        const char* result;
    };
    // The argument count separates Describe(3) from Describe(1, 2), and the type separates a
    // number from a string. 2.0 has no fraction, so it picks the int overload.
    for (const Case& c : {Case{"Rect.Describe(3)", "int 3"}, Case{"Rect.Describe('x')", "string x"},
                          Case{"Rect.Describe(1, 2)", "pair 3"}, Case{"Rect.Describe('x', Rect.New(1, 1))", "rect x set"},
                          Case{"Rect.Describe(2.0)", "int 2"}}) {
        EXPECT_EQ(Eval<std::string>(env, c.call), c.result) << c.call;
    }
    // One factor scales both sides, so 1 by 2 becomes 3 by 6; the two factors 2 and 0.5 below then
    // make it 6 by 3.
    env.DoString("r = Rect.New(1, 2)  r:Scale(3)");
    EXPECT_FLOAT_EQ(Eval<float>(env, "r.h"), 6);
    env.DoString("r:Scale(2, 0.5)");
    EXPECT_FLOAT_EQ(Eval<float>(env, "r.w"), 6);
    EXPECT_FLOAT_EQ(Eval<float>(env, "r.h"), 3);
    EXPECT_NE(ErrorOf(env, "Rect.Describe(true)").find("no overload of 'Rect.Describe' takes (boolean)"),
              std::string::npos);
}

// The C++ return value comes first, then the out and ref parameters in the order they are
// declared.
TEST_F(BindingTest, OutAndRefParametersComeBackAsExtraResults) {
    env.DoString("ok, q, r = Rect.Split(11)");
    EXPECT_TRUE(env.Global<bool>("ok"));
    EXPECT_EQ(env.Global<int>("q"), 3);
    EXPECT_EQ(env.Global<int>("r"), 2);
    // Size returns void, so its two outputs are the first results and no placeholder stands before
    // them.
    env.DoString("w, h = Rect.New(2, 5):Size()");
    EXPECT_FLOAT_EQ(env.Global<float>("w"), 2);
    EXPECT_FLOAT_EQ(env.Global<float>("h"), 5);
    env.DoString("ok, left = Rect.New(1, 1):Spend(10, 4)");
    EXPECT_TRUE(env.Global<bool>("ok"));
    EXPECT_EQ(env.Global<int>("left"), 6);
}

TEST_F(BindingTest, NumbersKeepTheirKind) {
    // Half returns an int and Third a float, and Lua must see that difference even though both
    // were given the integer 7.
    EXPECT_EQ(Eval<std::string>(env, "math.type(Rect.Half(7))"), "integer");
    EXPECT_EQ(Eval<std::string>(env, "math.type(Rect.Third(7))"), "float");
    EXPECT_EQ(Eval<int>(env, "Rect.Half(8.0)"), 4);  // a whole float is an integer
    // A fraction is refused, not truncated, and the string '8' below is not turned into a number,
    // although Lua's own arithmetic would do so.
    EXPECT_NE(ErrorOf(env, "Rect.Half(2.5)").find("bad argument #1 to 'Rect.Half' (integer expected, got number)"),
              std::string::npos);
    EXPECT_NE(ErrorOf(env, "Rect.Half('8')").find("integer expected, got string"), std::string::npos);
    // An int parameter takes the whole int range and refuses what would be cut to fit.
    EXPECT_EQ(Eval<int>(env, "Rect.Half(2147483647)"), 1073741823);
    EXPECT_EQ(Eval<int>(env, "Rect.Half(-2147483648)"), -1073741824);
    // 2^31 is a float in Lua, so whole floats go through the range check as well. 4294967296 + 8
    // cut to 32 bits would be 8 and pass unnoticed. The last snippet writes a field, which must
    // check as strictly as a call.
    for (const char* call :
         {"Rect.Half(2147483648)", "Rect.Half(-2147483649)", "Rect.Half(2^31)", "Rect.Half(math.maxinteger)",
          "Rect.Half(4294967296 + 8)", "Rect.New(1, 1).id = 2147483648"}) {
        std::string error = ErrorOf(env, call);
        EXPECT_NE(error.find("bad argument"), std::string::npos) << call << ": " << error;
        EXPECT_NE(error.find("out of range"), std::string::npos) << call << ": " << error;
    }
}

TEST_F(BindingTest, ListsAreOneBasedTables) {
    EXPECT_EQ(Eval<int>(env, "Rect.Sum({1, 2, 3})"), 6);
    // Nil stands for an empty list, so the sum is 0 and no error is raised.
    EXPECT_EQ(Eval<int>(env, "Rect.Sum(nil)"), 0);
    // Joins item 1, item 3 and the length: "r0", "r2" and 3 make "r0r23".
    EXPECT_EQ(Eval<std::string>(env, "Rect.Range(3)[1] .. Rect.Range(3)[3] .. #Rect.Range(3)"), "r0r23");
    // The error counts items the way Lua does, from one, so 'x' is item 2.
    EXPECT_NE(ErrorOf(env, "Rect.Sum({1, 'x'})").find("item 2: integer expected, got string"), std::string::npos);
}

TEST_F(BindingTest, ValueTypesCrossByValueWithNamedFields) {
    // A vector of 3 and 4 has the length 5.
    EXPECT_FLOAT_EQ(Eval<float>(env, "Rect.Length(Vector2.New(3, 4))"), 5);
    EXPECT_FLOAT_EQ(Eval<float>(env, "Rect.Up(2).y"), 2);
    EXPECT_EQ(Eval<Vector3>(env, "Rect.Up(2)"), Vector3(0, 2, 0));
    EXPECT_FLOAT_EQ(Eval<float>(env, "Rect.Red().a"), 0.5f);
    env.DoString("v = Vector3.New(1, 2)  v.z = 7");
    EXPECT_EQ(env.Global<Vector3>("v"), Vector3(1, 2, 7));
    // The two vectors are separate values, so this holds only because equality compares their
    // fields.
    EXPECT_TRUE(Eval<bool>(env, "Vector2.New(1, 2) == Vector2.New(1, 2)"));
    EXPECT_EQ(Eval<std::string>(env, "tostring(Vector2.New(1, 2.5))"), "(1.0, 2.5)");
    // A Vector3 is not cut down to a Vector2, even though it has both of its fields.
    EXPECT_NE(ErrorOf(env, "Rect.Length(Vector3.New(3, 4))").find("Vector2 expected, got userdata"),
              std::string::npos);
    EXPECT_NE(ErrorOf(env, "v.q = 1").find("Vector3 has no field 'q'"), std::string::npos);
}

// Unlike the value types, a record crosses by reference: what the script writes appears in the C++
// object at once.
TEST_F(BindingTest, RecordsAreSharedAndKeepTheirFieldNames) {
    auto rect = std::make_shared<Rect>();
    env.SetGlobal("r", rect);
    env.DoString("r.label = 'mine'  r.id = 42  r.marks = {5, 6}");
    EXPECT_EQ(rect->label, "mine");
    EXPECT_EQ(rect->id, 42);
    EXPECT_EQ(rect->marks, (std::vector<int>{5, 6}));
    // The other owner is the local `rect`.
    EXPECT_EQ(rect.use_count(), 2);  // Lua holds one
    env.SetGlobal("again", rect);
    // rawequal skips metamethods, so this proves that handing over the same record again gave the
    // same userdata.
    EXPECT_TRUE(Eval<bool>(env, "rawequal(r, again)"));
    EXPECT_NE(ErrorOf(env, "r.nope = 1").find("Rect has no writable field 'nope'"), std::string::npos);
    // `area` was bound with a getter alone, so it can be read but not assigned.
    EXPECT_NE(ErrorOf(env, "r.area = 1").find("no writable field 'area'"), std::string::npos);

    // Any global still holding the record would keep the count at 2, so these names are cleared
    // before the collection.
    env.DoString("r = nil again = nil __result = nil collectgarbage()");
    EXPECT_EQ(rect.use_count(), 1);
}

// A record tree as responses are: children in a list, one record in a field.
struct Node {
    int value = 0;
    std::vector<std::shared_ptr<Node>> children;
    // May point at a record that is also in `children`, as the test below sets up.
    std::shared_ptr<Node> first;
};

TEST_F(BindingTest, RecordListsAndFieldsKeepWhatScriptsSee) {
    lua_State* L = env.L();
    lua::Class<Node>(L, "Node")
        .Field("value", &Node::value)
        .Field("children", &Node::children)
        .Field("first", &Node::first);
    auto root = std::make_shared<Node>();
    for (int v : {1, 2}) root->children.push_back(std::make_shared<Node>(Node{v, {}, nullptr}));
    // Makes one record reachable by two routes, the list and the field, for the equality checks
    // below.
    root->first = root->children[0];
    env.SetGlobal("root", root);
    env.SetGlobal("one", root->children[0]);
    env.DoString("list = root.children");
    // The list is made once per box: the same table and items on each read.
    EXPECT_TRUE(Eval<bool>(env, "rawequal(root.children, list) and rawequal(root.children[2], list[2])"));
    // One record reached two ways is equal, though not always the same userdata.
    EXPECT_TRUE(Eval<bool>(env, "list[1] == root.first and list[1] == one and list[1] ~= list[2]"));
    EXPECT_EQ(Eval<int>(env, "list[1].value + list[2].value"), 3);

    // The list was already read with two items, so the next read must notice that the vector has
    // grown and not return the old table.
    root->children.push_back(std::make_shared<Node>(Node{3, {}, nullptr}));  // C++ adds a child
    EXPECT_TRUE(Eval<bool>(env, "#root.children == 3 and root.children[3].value == 3"));
    env.DoString("again = root.children  root.value = 9");  // writing a field drops the list
    EXPECT_FALSE(Eval<bool>(env, "rawequal(root.children, again)"));
    // Assigning replaces the whole vector, so of three children one is left.
    env.DoString("root.children = {one}");
    EXPECT_EQ(root->children.size(), 1u);
    EXPECT_TRUE(Eval<bool>(env, "#root.children == 1 and root.children[1] == one"));

    // The dropped records go with their boxes.
    std::weak_ptr<Node> dropped = root->first;
    // Drops one C++ hold; the record is still in `children` until `root` goes.
    root->first.reset();
    // Lua frees an object with a finalizer only in a cycle after the one that ran it, so the
    // second pass clears what the first merely finalized. `root` is released after that, and a
    // weak pointer still alive then would mean that a box had leaked.
    env.DoString("list = nil again = nil one = nil root = nil __result = nil collectgarbage() collectgarbage()");
    root.reset();
    EXPECT_TRUE(dropped.expired());
}

TEST_F(BindingTest, MembersBoundAfterUseAreFound) {
    env.SetGlobal("r", std::make_shared<Rect>());
    EXPECT_EQ(Eval<std::string>(env, "r:Kind() .. r.label"), "rectnone");  // looked up and remembered
    // A missing name reads as nil, and that answer must not stick: the same name is bound next and
    // has to be found.
    EXPECT_TRUE(Eval<bool>(env, "r.later == nil"));
    lua_State* L = env.L();
    // Bound on the base after a Rect has been used, so the new member must also reach the derived
    // class. `id` is 0, so `later` gives 1.
    lua::Class<Shape>(L, "Shape").Getter("later", [](Shape& s) { return s.id + 1; });
    // Methods come before fields: the derived class's new method hides the base's field.
    lua::Class<Rect, Shape>(L, "Rect").Method("label", [](Rect&) { return 7; });
    EXPECT_EQ(Eval<int>(env, "r.later"), 1);
    EXPECT_EQ(Eval<int>(env, "r:label()"), 7);
    EXPECT_EQ(Eval<std::string>(env, "r:Kind()"), "rect");
}

TEST_F(BindingTest, NilIsNull) {
    // The nil still counts as an argument, so the overload with two parameters is chosen and its
    // pointer is null.
    EXPECT_EQ(Eval<std::string>(env, "Rect.Describe('x', nil)"), "rect x nil");
    EXPECT_EQ(Eval<std::string>(env, "Rect.Owner()"), "nil");  // a missing trailing argument
    EXPECT_EQ(Eval<std::string>(env, "Rect.Owner(Rect.New(1, 1))"), "set");
    // In the other direction, an empty shared_ptr arrives as plain nil, not as a box around null.
    env.SetGlobal("r", std::shared_ptr<Rect>());
    EXPECT_TRUE(Eval<bool>(env, "r == nil"));
}

TEST_F(BindingTest, WrongSelfIsAnError) {
    // The dot passes no self. The message names Shape, where Area was bound, although the object
    // is a Rect.
    EXPECT_NE(ErrorOf(env, "local r = Rect.New(1, 1) r.Area()").find("bad argument #1 to 'Shape:Area' (Shape expected, got no value)"),
              std::string::npos);
    // A table as self fits neither Scale, and since the name has overloads the error lists the
    // argument types instead of blaming one argument.
    EXPECT_NE(ErrorOf(env, "local r = Rect.New(1, 1) r.Scale({}, 2)").find("no overload of 'Rect:Scale' takes (table, number)"),
              std::string::npos);
}

TEST_F(BindingTest, ANameBoundOnceChecksItsArgumentsAndTakesLaterOverloads) {
    lua_State* L = env.L();
    lua::Def(L, "Solo", [](int n) {
        // The exception must come out as a Lua error carrying this text, as the last case below
        // expects.
        if (n < 0) throw std::runtime_error("negative solo");
        return "int " + std::to_string(n);
    });
    EXPECT_EQ(Eval<std::string>(env, "Solo(2, nil)"), "int 2");  // extra arguments may be nil
    struct Case {
        const char* call;
        const char* error;
    };
    // With a single callable the message can name the exact argument or count; once a second
    // overload exists, the error becomes the general one at the end of this test.
    for (const Case& c : {Case{"Solo(1, 2)", "too many arguments to 'Solo' (expected 1, got 2)"},
                          Case{"Solo('x')", "bad argument #1 to 'Solo' (integer expected, got string)"},
                          Case{"Solo(-1)", "negative solo"}}) {
        EXPECT_NE(ErrorOf(env, c.call).find(c.error), std::string::npos)
            << c.call << ": " << ErrorOf(env, c.call);
    }
    EXPECT_EQ(Eval<std::string>(env, "Solo(3)"), "int 3");  // a failed call leaves nothing behind

    // A function taken while the name had one callable follows the overloads added later.
    env.DoString("early = Solo");
    // From here the name has two callables, and both `Solo` and the older `early` must choose
    // between them.
    lua::Def(L, "Solo", [](const std::string& s) { return "string " + s; });
    EXPECT_EQ(Eval<std::string>(env, "Solo('y')"), "string y");
    EXPECT_EQ(Eval<std::string>(env, "early('z')"), "string z");
    EXPECT_EQ(Eval<std::string>(env, "early(4)"), "int 4");
    EXPECT_NE(ErrorOf(env, "Solo(true)").find("no overload of 'Solo' takes (boolean)"), std::string::npos);
}

// Throws for negatives so that the test below can see an exception pass through a function bound
// at compile time.
int Twice(int n) {
    if (n < 0) throw std::runtime_error("negative twice");
    return 2 * n;
}
// A free function that takes the object first can serve as a member; this one and SetWidth make up
// the readable and writable `width`.
float Width(const Rect& r) {
    return r.w;
}
void SetWidth(Rect& r, float w) {
    r.w = w;
}

// Members named at compile time are called without looking up their callable:
// the same checks, errors and later overloads as the others.
TEST_F(BindingTest, MembersNamedAtCompileTimeBehaveAlike) {
    // Adds to the Rect the fixture has already bound, so New and Area stay usable. The getter and
    // the setter share one name and make one property.
    lua::Class<Rect, Shape>(env.L(), "Rect")
        .Static<&Twice>("Twice")
        .Method<&Rect::Spend>("SpendToo")
        .Getter<&Width>("width")
        .Setter<&SetWidth>("width");
    EXPECT_EQ(Eval<int>(env, "Rect.Twice(4)"), 8);
    // Eval takes an expression, so the statements are wrapped in a function called on the spot. 5
    // less 3 leaves 2, hence "true2".
    EXPECT_EQ(
        Eval<std::string>(
            env,
            "(function() local ok, left = Rect.New(1, 1):SpendToo(5, 3) return tostring(ok) .. left end)()"),
        "true2");
    // Setting the width to 7 makes the area 7 * 3 = 21, and the script multiplies that by the
    // width again.
    EXPECT_EQ(
        Eval<float>(env, "(function() local r = Rect.New(2, 3) r.width = 7 return r.width * r:Area() end)()"),
        7 * 21.0f);
    struct Case {
        const char* call;
        const char* error;
    };
    // In the last case the dot puts 5 in the place of self, so the check fails on a number where a
    // Rect belongs.
    for (const Case& c :
         {Case{"Rect.Twice(1, 2)", "too many arguments to 'Rect.Twice' (expected 1, got 2)"},
          Case{"Rect.Twice('x')", "bad argument #1 to 'Rect.Twice' (integer expected, got string)"},
          Case{"Rect.Twice(-1)", "negative twice"},
          Case{"Rect.New(1, 1).SpendToo(5, 3)", "(Rect expected, got number)"}}) {
        EXPECT_NE(ErrorOf(env, c.call).find(c.error), std::string::npos)
            << c.call << ": " << ErrorOf(env, c.call);
    }
    env.DoString("early = Rect.Twice");
    // Added the ordinary way, under a name bound at compile time. `early` was taken before this,
    // yet must find the string version and still double 5 to 10.
    lua::Class<Rect, Shape>(env.L(), "Rect").Static("Twice", [](const std::string& s) { return s + s; });
    EXPECT_EQ(Eval<std::string>(env, "early('ab')"), "abab");
    EXPECT_EQ(Eval<int>(env, "early(5)"), 10);
}

}  // namespace
