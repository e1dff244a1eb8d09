/*
 * Checks how an injector places objects into Lua tables from keys such as "panel.title" or
 * "icons#2", using a real Lua state. LuaTable adapts a Lua table to the interface the injector
 * writes through, and Lua owns the state, runs chunks and hands out globals. A typical test
 * creates empty tables with one chunk, injects into the global t, then runs an assert chunk and
 * expects an empty error text. Target tables have to exist before injecting, because a missing one
 * makes the injection throw. Later tests take the injector from loaded templates, from a failing
 * template build and from a cloned object.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>

#include <lua.hpp>

#include "ViewFixture.h"
#include "platform/addressables/ComponentRegistry.h"
#include "platform/addressables/GameObjectTemplate.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "ui/EzUIAnimSlider.h"
#include "ui/LuaInjector.h"
#include "ui/ViewComponentTypes.h"
#include "ui/WidgetComponentTypes.h"

using namespace platform;

namespace {

// A script table over a Lua table held in the registry; an object crosses as
// a small table {name = ..., asComponent = ...}.
class LuaTable : public IScriptTable {
public:
    // The value is copied to the top and luaL_ref pops that copy, so the caller's stack is
    // unchanged and the caller may pop its own value straight away. The registry reference keeps
    // the table from being collected while this wrapper exists.
    LuaTable(lua_State* L, int index) : L_(L) {
        lua_pushvalue(L, index);
        ref_ = luaL_ref(L, LUA_REGISTRYINDEX);
    }
    // The state must still be open here. The tests get this by declaring the Lua object first and
    // letting the wrapper from Global die at the end of the statement that uses it.
    ~LuaTable() override { luaL_unref(L_, LUA_REGISTRYINDEX, ref_); }

    std::unique_ptr<IScriptTable> GetTable(std::string_view name) override {
        Push();
        lua_pushlstring(L_, name.data(), name.size());
        return Take();
    }
    std::unique_ptr<IScriptTable> GetTable(int index) override {
        Push();
        lua_pushinteger(L_, index);
        return Take();
    }
    // Pushes table, key and value, so the table sits at -3 for lua_settable. That call pops the
    // key and the value, and the last pop removes the table, leaving the stack balanced.
    void Set(std::string_view name, Object* value, bool asComponent) override {
        Push();
        lua_pushlstring(L_, name.data(), name.size());
        PushValue(value, asComponent);
        lua_settable(L_, -3);
        lua_pop(L_, 1);
    }
    void Set(int index, Object* value, bool asComponent) override {
        Push();
        lua_pushinteger(L_, index);
        PushValue(value, asComponent);
        lua_settable(L_, -3);
        lua_pop(L_, 1);
    }

private:
    void Push() { lua_rawgeti(L_, LUA_REGISTRYINDEX, ref_); }
    // With the table and a key on the stack: the entry as a table, or null.
    std::unique_ptr<IScriptTable> Take() {
        // Replaces the key with its value, so the stack holds the table and the entry. A new
        // wrapper takes its own reference before both are popped. A nil or a plain value such as
        // icons = 5 gives null.
        lua_gettable(L_, -2);
        std::unique_ptr<IScriptTable> t;
        if (lua_istable(L_, -1)) t = std::make_unique<LuaTable>(L_, -1);
        lua_pop(L_, 2);
        return t;
    }
    // Leaves exactly one value on the stack in either branch, which the -3 index in both Set
    // methods depends on. A null object becomes nil, and assigning nil leaves the key absent from
    // the table.
    void PushValue(Object* v, bool asComponent) {
        if (!v) return lua_pushnil(L_);
        lua_createtable(L_, 0, 2);
        lua_pushstring(L_, v->name().c_str());
        lua_setfield(L_, -2, "name");
        lua_pushboolean(L_, asComponent);
        lua_setfield(L_, -2, "asComponent");
    }
    lua_State* L_;
    int ref_;
};

// Owns the state from construction to destruction. Wrappers made by Global borrow it and must be
// gone before it closes.
struct Lua {
    lua_State* L = luaL_newstate();
    Lua() { luaL_openlibs(L); }
    ~Lua() { lua_close(L); }
    // Runs a chunk; returns its error text, or empty.
    std::string Run(const std::string& code) {
        // The chunk is accepted as source text only. A failed load skips the call, and either
        // failure leaves one message on the stack, which is copied to a std::string before the pop
        // because Lua may free its own text afterwards. Success asks for no results, so nothing
        // needs popping.
        if (luaL_loadbufferx(L, code.data(), code.size(), "test", "t") || lua_pcall(L, 0, 0, 0)) {
            std::string e = lua_tostring(L, -1);
            lua_pop(L, 1);
            return e;
        }
        return {};
    }
    // The wrapper's registry reference outlasts the pop, so the stack is as it was before the
    // call.
    std::unique_ptr<LuaTable> Global(const char* name) {
        lua_getglobal(L, name);
        auto t = std::make_unique<LuaTable>(L, -1);
        lua_pop(L, 1);
        return t;
    }
};

using LuaInjectorTest = ViewTest;

TEST_F(LuaInjectorTest, KeysReachTheirPlaceInTheTable) {
    GameObject* go = GameObject::Create("view");
    auto* injector = go->AddComponent<LuaInjector>();
    GameObject* a = GameObject::Create("A", go->transform());
    GameObject* b = GameObject::Create("B", go->transform());
    struct Case {
        std::string key;
        std::string check;  // a Lua expression that must be true afterwards
    };
    // Dots walk into nested tables and the number after '#' is a Lua index, with spaces around it
    // ignored. With both, the index applies to the first name, not the last: "rows.cell.icon#3"
    // goes to rows, then entry 3, then cell, and sets icon there.
    const Case cases[] = {
        {"title", "t.title.name == 'A'"},
        {"panel.title", "t.panel.title.name == 'A'"},
        {"panel.deep.title", "t.panel.deep.title.name == 'A'"},
        {"icons#2", "t.icons[2].name == 'A' and t.icons[1] == nil"},
        {"icons# 3 ", "t.icons[3].name == 'A'"},
        {"rows.icon#3", "t.rows[3].icon.name == 'A'"},
        {"rows.cell.icon#3", "t.rows[3].cell.icon.name == 'A'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Lua lua;
        // A fresh state for each case keeps an entry set by an earlier key from satisfying a later
        // check. Three rows exist so that index 3 finds a table, and only the third has a cell.
        ASSERT_EQ(lua.Run("t = {panel = {deep = {}}, icons = {}, rows = {{}, {}, {cell = {}}}}"), "");
        injector->injections = {Injection{c.key, a, "", false}};
        injector->Inject(*lua.Global("t"));
        EXPECT_EQ(lua.Run("assert(" + c.check + ")"), "");
    }

    // A later equal key wins in the table; the lookup answers the first.
    Lua lua;
    ASSERT_EQ(lua.Run("t = {icons = {}}"), "");
    injector->injections = {Injection{"title", a, "", false}, Injection{"title", b, "", true},
                            Injection{"icons#1", b, "", false}};
    injector->Inject(*lua.Global("t"));
    EXPECT_EQ(lua.Run("assert(t.title.name == 'B' and t.title.asComponent)"), "");
    EXPECT_EQ(injector->GetObject("title"), a);
    EXPECT_EQ(injector->GetObject("icons"), nullptr);  // "icons#1" is not "icons"
    EXPECT_EQ(injector->GetObject("missing"), nullptr);
    // The lookup follows the current list: once it is emptied, a key that was found a moment ago
    // gives null.
    injector->injections.clear();
    EXPECT_EQ(injector->GetObject("title"), nullptr);
}

TEST_F(LuaInjectorTest, MissingTablesAndBadIndicesThrow) {
    GameObject* go = GameObject::Create("view");
    struct Case {
        const char* table;
        const char* key;
    };
    // The first four fail on the way to the target: no table, a number in its place, no nested
    // table, no third row. The last three fail on the index itself: a word, nothing at all, and
    // 99999999999, which is beyond the 2147483647 a 32-bit int can hold.
    const Case cases[] = {
        {"t = {}", "icons#2"},
        {"t = {icons = 5}", "icons#2"},
        {"t = {}", "panel.title"},
        {"t = {rows = {}}", "rows.icon#3"},
        {"t = {icons = {}}", "icons#two"},
        {"t = {icons = {}}", "icons#"},
        {"t = {icons = {}}", "icons#99999999999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Lua lua;
        ASSERT_EQ(lua.Run(c.table), "");
        // An Injection can be applied by itself, without a LuaInjector around it.
        Injection i{c.key, go, "", false};
        EXPECT_THROW(i.Inject(*lua.Global("t")), std::invalid_argument);
    }
}

TEST_F(LuaInjectorTest, ATemplateInjectorFillsAScriptTable) {
    AddPool();
    BuildUi();
    auto view = Open("views/panel", 0);
    ASSERT_TRUE(view && view->Injector());
    Lua lua;
    // The template's keys reach into icons, the first row and panel, so these must be present,
    // while plain names such as root and title are created by the injection.
    ASSERT_EQ(lua.Run("t = {icons = {}, rows = {{}}, panel = {}}"), "");
    view->Injector()->Inject(*lua.Global("t"));
    EXPECT_EQ(lua.Run(R"(
        assert(t.root.name == 'Panel' and not t.root.asComponent)
        assert(t.title.name == 'Title' and t.title.asComponent)
        assert(t.icons[1].name == 'Icon1' and t.icons[2].name == 'Icon2')
        assert(t.rows[1].label.name == 'Row1')
        assert(t.panel.header.name == 'Header')
        assert(t.group.asComponent)
    )"),
              "");
    // The lookup returns the component itself, not its game object, so the cast to RectTransform
    // succeeds and its size can be compared with the template's.
    auto* title = dynamic_cast<RectTransform*>(view->Injector()->GetObject("title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->sizeDelta(), (Vector2{300, 60}));
    EXPECT_NE(dynamic_cast<CanvasGroup*>(view->Injector()->GetObject("group")), nullptr);
    EXPECT_TRUE(log.errors.empty());
}

// The widget kinds are known to the injector through the template registry
// alone: none of them is registered with the injector itself.
TEST_F(LuaInjectorTest, ATemplateNamesTheWidgetKinds) {
    Addressables::ResetForTests();
    ASSERT_TRUE(Addressables::Initialize(QORO_FIXTURES_DIR "/scripting/widgets"));
    // The types have to be registered before the view is opened, since the template names its
    // components by kind.
    RegisterWidgetComponentTypes();
    AddPool();
    BuildUi();
    auto view = Open("views/widgets", 0);
    ASSERT_TRUE(view && view->Injector());
    LuaInjector& inj = *view->Injector();
    struct Case {
        const char* key;
        const char* object;
        bool (*isKind)(Object*);
    };
    // Several keys may lead to different components of one object: "ok" and "icon" both belong to
    // Ok, "label" and "labelRect" both to Label. That is why each case checks the kind as well as
    // the owner's name.
    const Case cases[] = {
        {"label", "Label", [](Object* o) { return dynamic_cast<Text*>(o) != nullptr; }},
        {"ok", "Ok", [](Object* o) { return dynamic_cast<Button*>(o) != nullptr; }},
        {"icon", "Ok", [](Object* o) { return dynamic_cast<Image*>(o) != nullptr; }},
        {"volume", "Volume", [](Object* o) { return dynamic_cast<Slider*>(o) != nullptr; }},
        {"sound", "Sound", [](Object* o) { return dynamic_cast<Toggle*>(o) != nullptr; }},
        {"list", "List", [](Object* o) { return dynamic_cast<ScrollRect*>(o) != nullptr; }},
        {"labelRect", "Label", [](Object* o) { return dynamic_cast<RectTransform*>(o) != nullptr; }},
        {"glide", "Glide", [](Object* o) { return dynamic_cast<EzUIAnimSlider*>(o) != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Object* value = inj.GetObject(c.key);
        ASSERT_NE(value, nullptr);
        EXPECT_TRUE(c.isKind(value));
        // The downcast to Component is unchecked and relies on the value being one of the
        // component kinds above; the assertion before it has already ruled out null.
        EXPECT_EQ(static_cast<Component*>(value)->gameObject()->name(), c.object);
    }
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(LuaInjectorTest, AValueATemplateCannotFindFailsTheLoad) {
    RegisterViewComponentTypes();
    // Known to the registry but registered without a finder.
    ComponentRegistry::Register("Bare", [](GameObject&, const ComponentRegistry::Fields&) {});
    struct Case {
        const char* path;
        const char* kind;
        const char* error;
    };
    // Three ways to fail: the object exists but lacks the kind, the kind is registered but cannot
    // be looked up, and the path names no child. The last case leaves the kind empty because the
    // object is already missing.
    for (const Case& c : {Case{"Label", "Nothing", "\"Label\" has nothing for \"injections[0] (txt)\""},
                          Case{"Label", "Bare", "has nothing for"}, Case{"Missing", "", "no object \"Missing\""}}) {
        SCOPED_TRACE(c.kind);
        // The raw string is cut in two places to insert the path and the kind, giving one
        // injection with key "txt" and a single child named Label.
        std::string json = R"({"name": "view", "components": [{"type": "RectTransform"}, {"type": "LuaInjector",
            "fields": {"injections": [{"key": "txt", "path": ")" +
                           std::string(c.path) + R"(", "component": ")" + c.kind + R"("}]}}],
            "children": [{"name": "Label", "components": [{"type": "RectTransform"}]}]})";
        try {
            // Reaching the next line means nothing was thrown, which is recorded as a failure. An
            // exception of another type is not caught here.
            GameObjectTemplate::Parse(json)->Build(nullptr);
            ADD_FAILURE() << "built";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
            // The message must also name the position in the list, so that a bad entry can be
            // found in the template.
            EXPECT_NE(std::string(e.what()).find("injections[0]"), std::string::npos) << e.what();
        }
    }
}

TEST_F(LuaInjectorTest, ClonesPointAtTheirOwnObjects) {
    GameObject* go = GameObject::Create("row");
    GameObject* icon = GameObject::Create("Icon", go->transform());
    GameObject* outside = GameObject::Create("Outside");
    auto* injector = go->AddComponent<LuaInjector>();
    injector->injections = {Injection{"icon", icon, "", false}, Injection{"other", outside, "", false}};
    // References inside the copied hierarchy are redirected to the copies, while one to an object
    // outside it stays as it was. Without the first, filling a cloned row would change the
    // original's icon.
    GameObject* copy = Instantiate(go);
    auto* copied = copy->GetComponent<LuaInjector>();
    EXPECT_EQ(copied->GetObject("icon"), copy->transform()->Find("Icon")->gameObject());
    EXPECT_EQ(copied->GetObject("other"), outside);
}

}  // namespace

namespace {

TEST_F(LuaInjectorTest, TheDemoViewLoadsAndNamesItsObjects) {
    platform::Addressables::ResetForTests();
    ASSERT_TRUE(platform::Addressables::Initialize(QORO_SOURCE_DIR "/content/demo"));
    AddPool();
    BuildUi();
    auto view = Open("prefab/view/main", 0);
    ASSERT_TRUE(view && view->Injector());
    Lua lua;
    // Only stars needs a table beforehand, as its entries are indexed; the other names are set
    // directly on t. The key "table" is an ordinary entry of t here, apart from Lua's library of
    // that name.
    ASSERT_EQ(lua.Run("t = {stars = {}}"), "");
    view->Injector()->Inject(*lua.Global("t"));
    EXPECT_EQ(lua.Run("assert(t.root and t.title and t.stars[3] and t.table)"), "");
    EXPECT_TRUE(log.errors.empty());
}

}  // namespace
