/*
 * Drives the UI bindings from Lua over a small canvas scene and a folder of fixture content. In
 * the view tests a script asks ViewLocator for a view, receives a handle in a callback while
 * frames are stepped, and uses it to inject objects into a table or to move, hide, release and
 * reload the view; C++ then checks the transforms, the instance pool and the error log. The
 * remaining tests need no loaded view and work on an injector or on the locator's own fields. Much
 * of this state is process-wide, so teardown resets it once the script state and the engine are
 * gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "LuaTest.h"
#include "assets/AssetModelFactory.h"
#include "assets/GameObjPool.h"
#include "framework/EzDebug.h"
#include "platform/addressables/Addressables.h"
#include "platform/addressables/ComponentRegistry.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "scripting/BindUi.h"
#include "ui/LRAdapterBehaviour.h"
#include "ui/LuaInjector.h"
#include "ui/ViewComponentTypes.h"
#include "ui/ViewLocator.h"

using namespace platform;

namespace {

// Records each notification as an (orientation, inset) pair, so a test can compare the whole
// sequence, including calls that must not happen.
struct Adapter : LRAdapterBehaviour {
    std::vector<std::pair<int, float>> calls;
    void OnLROrientationChanged(ScreenOrientation o, float pixs) override { calls.push_back({int(o), pixs}); }
};

// The first scene's canvas with three stretched layers and the instance pool,
// on the fixture content folder, and a script state with the UI family bound.
struct BindUiTest : ::testing::Test {
    // Keeps only errors and exceptions, so an empty list means that none were logged, whatever
    // else was.
    struct Capture : ILogger {
        std::vector<std::string> errors;
        void Log(const std::string& m, const std::string&, LogType t) override {
            if (t == LogType::Error || t == LogType::Exception) errors.push_back(m);
        }
        void Release() override {}
    };

    // Borrowed from the engine, which owns the clock, so it is valid only until the engine is
    // reset. It must stay declared above `engine`: the initialiser below assigns it, and a later
    // declaration would set it back to null.
    ManualClock* clock = nullptr;
    std::unique_ptr<Engine> engine = [this] {
        Screen::Reset();
        auto c = std::make_unique<ManualClock>();
        clock = c.get();
        return std::make_unique<Engine>(std::move(c));
    }();
    std::unique_ptr<LuaEnv> env = std::make_unique<LuaEnv>();
    Capture log;
    GameObject* canvasObj = nullptr;
    ViewLocator* locator = nullptr;

    void SetUp() override {
        EzDebug::SetLogger(&log);
        RegisterViewComponentTypes();
        // If this fails, the test body is skipped but TearDown still runs.
        ASSERT_TRUE(Addressables::Initialize(QORO_FIXTURES_DIR "/scripting/ui"));
        BindUi(env->L());
    }
    void TearDown() override {
        env.reset();  // the views the scripts hold go before the engine
        engine.reset();
        EzDebug::SetLogger(nullptr);
        // These outlive the engine, so without the resets the next test in the same process would
        // start with this one's instances and registrations.
        GameObjPool::ResetInstanceForTests();
        ViewLocator::ResetInstanceForTests();
        Addressables::ResetForTests();
        ComponentRegistry::ResetForTests();
        LuaInjector::ResetComponentTypesForTests();
        AssetModelFactory::ResetForTests();
        SystemInfo::Reset();
        Screen::Reset();
    }

    // Called by the tests rather than by SetUp, so that a test can first look at the scripts' view
    // without a locator, or set the screen and device before the locator wakes.
    void BuildUi() {
        GameObject::Create("GameObjPool")->AddComponent<GameObjPool>();
        canvasObj = GameObject::CreateWith<RectTransform>("Canvas");
        canvasObj->SetActive(false);  // the layers are set before the root wakes, as in a scene
        canvasObj->AddComponent<Canvas>();
        auto* s = canvasObj->AddComponent<CanvasScaler>();
        s->set_uiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
        s->set_referenceResolution({1280, 720});
        locator = canvasObj->AddComponent<ViewLocator>();
        for (int i = 0; i < 3; ++i) {
            auto* layer = static_cast<RectTransform*>(
                GameObject::CreateWith<RectTransform>("Layer" + std::to_string(i), canvasObj->transform())
                    ->transform());
            // Anchors at opposite corners with no size delta make the layer exactly as large as
            // its parent.
            layer->set_anchorMin({0, 0});
            layer->set_anchorMax({1, 1});
            layer->set_sizeDelta({});
            // The position here is the layer number given to LoadView, counted from 0. Scripts
            // reading `layers` count from 1, so their layers[3] is this vector's element 2.
            locator->layers.emplace_back(layer);
        }
        canvasObj->SetActive(true);
    }
    void Run(const std::string& code) { env->DoString(code); }
    // Runs frames until the Lua expression holds.
    bool FramesUntil(const std::string& expr) {
        // Takes at most five steps of 0.1 s and stops early once the expression holds. The check
        // after the loop is needed to see the effect of the fifth step.
        for (int i = 0; i < 5; ++i) {
            if (Eval<bool>(*env, expr)) return true;
            clock->Advance(0.1);
            engine->Step();
        }
        return Eval<bool>(*env, expr);
    }
    // Loads "views/hud" into layer 1 as the global `hud`, and fills the global table `t` from it.
    void OpenHud() {
        BuildUi();
        Run("ViewLocator.GetInstance:LoadView('views/hud', function(v) hud = v end, 1)");
        ASSERT_TRUE(FramesUntil("hud ~= nil"));
        // The nested tables are made beforehand because injection writes into tables that exist
        // and raises an error when one is absent.
        Run("inj = hud.Injector; t = {icons = {}, rows = {{}}, panel = {}}; inj:Inject(t)");
    }
    // After the instance of `hud` is gone: its objects raise, the handle answers its defaults.
    void ExpectGoneInstanceRaises() {
        clock->Advance(0.1);
        engine->Step();  // the memory is freed now
        // The snippets cover different kinds of held reference: the injector through methods and a
        // field, a transform, and the root game object.
        for (const char* touch : {"inj:GetObject('title')", "inj:Inject({})", "local n = inj.injections",
                                  "local p = t.title.parent", "t.root:SetActive(true)"}) {
            std::string error = ErrorOf(*env, touch);
            EXPECT_NE(error.find("destroyed"), std::string::npos) << touch << ": " << error;
        }
        EXPECT_TRUE(Eval<bool>(*env, "tostring(inj) == 'null' and hud.Injector == nil"));
        // The handle is separate from the instance it loaded, so its calls must not raise even
        // though everything taken from that instance does.
        EXPECT_TRUE(Eval<bool>(*env, "hud:SetVisible(true) == nil and not hud:GetVisible()"));
        EXPECT_EQ(Eval<int>(*env, "hud:GetSiblingIndex()"), -1);
    }
};

TEST_F(BindUiTest, AScriptLoadsFillsReordersAndReleasesAView) {
    OpenHud();
    Run("ViewLocator.GetInstance:LoadView('views/bare', function(v) bare = v end, 1)");
    ASSERT_TRUE(FramesUntil("bare ~= nil"));
    // The hud was loaded into this layer first, so it is child 0 and the bare view is child 1.
    auto* hudRect = dynamic_cast<RectTransform*>(locator->layers[1]->GetChild(0));
    ASSERT_NE(hudRect, nullptr);
    EXPECT_EQ(hudRect->name(), "Hud");
    EXPECT_EQ(hudRect->offsetMin(), (Vector2{}));  // SetRoot made it fill its layer

    // Two views share the layer, so the valid positions are 0 and 1: a request for 2 ends at 1 and
    // one for -3 ends at 0. Icons are stored under integer keys, which is why icons['1'] stays
    // nil. An object that crosses twice is the same Lua value, as rawequal shows. GetObject
    // matches a whole injection key, so the bare table name 'icons' finds nothing.
    Run(R"(
        assert(t.root.name == 'Hud' and t.root.activeSelf)
        assert(t.title.name == 'Title' and t.title.sizeDelta.x == 300)
        assert(t.icons[1].name == 'Icon1' and t.icons[2].name == 'Icon2' and t.icons['1'] == nil)
        assert(t.rows[1].label.name == 'Row1' and t.panel.top.name == 'Top')
        assert(t.title.parent == t.panel.top.transform and t.title.gameObject.transform == t.title)
        -- a component kind without a class of its own still crosses as a component
        assert(t.group.gameObject == t.root)
        assert(rawequal(inj:GetObject('title'), t.title) and inj:GetObject('icons') == nil)
        assert(bare.Injector == nil)

        assert(hud:GetSiblingIndex() == 0 and bare:GetSiblingIndex() == 1)
        hud:DisplayAsLast()
        assert(hud:GetSiblingIndex() == 1)
        hud:DisplayAsFirst()
        assert(hud:GetSiblingIndex() == 0)
        hud:SetSiblingIndex(2)
        assert(hud:GetSiblingIndex() == 1)
        hud:SetSiblingIndex(-3)
        assert(hud:GetSiblingIndex() == 0)
        hud:SetVisible(false)
        assert(not hud:GetVisible() and not t.root.activeSelf)
        hud:SetVisible(true)
        assert(hud:GetVisible())
        hud:SetAlpha(0.25)
        hud:SetRoot(ViewLocator.GetInstance.layers[3])
    )");
    EXPECT_EQ(hudRect->parent(), locator->layers[2].get());
    EXPECT_FLOAT_EQ(hudRect->GetComponent<CanvasGroup>()->alpha(), 0.25f);

    // A released handle accepts every call without effect. The second Release matters most: it
    // must not park the same instance again, which the count of 1 below confirms.
    Run(R"(
        hud:Release()
        assert(hud.Injector == nil and hud:GetSiblingIndex() == -1 and not hud:GetVisible())
        hud:SetVisible(true); hud:DisplayAsLast(); hud:SetSiblingIndex(0); hud:SetAlpha(1)
        hud:Release()
    )");
    const GameObjPool::UnusedGo* parked = GameObjPool::Instance()->Group("views/hud");
    ASSERT_NE(parked, nullptr);
    EXPECT_EQ(parked->Count(), 1u);
    // Release parks the instance instead of destroying it, so the pointer taken earlier still
    // refers to a live, inactive object.
    EXPECT_FALSE(hudRect->gameObject()->activeSelf());

    // Loading the handle again takes the parked instance back, injector and all.
    Run("hud:Load(function() reloaded = true end)");
    ASSERT_TRUE(FramesUntil("reloaded == true"));
    EXPECT_TRUE(Eval<bool>(*env, "rawequal(hud.Injector, inj) and hud:GetVisible()"));
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST_F(BindUiTest, AReleasedViewWhoseInstanceTheCleanFreedRaisesWhenTouched) {
    OpenHud();
    Run("hud:Release()");
    // Clearing the pool gives up the parked instance while `inj` and `t` in the script still refer
    // to it.
    GameObjPool::Instance()->Clear();
    ExpectGoneInstanceRaises();
}

TEST_F(BindUiTest, AViewDestroyedWhileShownRaisesWhenTouched) {
    OpenHud();
    // The instance is destroyed directly, without going through the handle, so `hud` has to find
    // out for itself that it is gone.
    Destroy(locator->layers[1]->GetChild(0)->gameObject());
    ExpectGoneInstanceRaises();
}

TEST_F(BindUiTest, FailedLoadsAndFailingCallbacksStayInTheScript) {
    BuildUi();
    // A load that fails still runs its callback, with a handle that has no instance. The second
    // callback raises on purpose, and the third load must complete regardless.
    Run(R"(
        local loc = ViewLocator.GetInstance
        loc:LoadView('views/missing', function(v) missing = v end, 0)
        loc:LoadView('views/bare', function(v) error('callback broke') end, 0)
        loc:LoadView('views/bare', function(v) bare = v end, 0)
    )");
    ASSERT_TRUE(FramesUntil("missing ~= nil and bare ~= nil"));
    EXPECT_TRUE(Eval<bool>(
        *env, "missing.Injector == nil and missing:GetSiblingIndex() == -1 and not missing:GetVisible()"));
    bool logged = false;
    // The whole log is searched, because the failed load may add entries of its own before or
    // after this one.
    for (const std::string& e : log.errors) logged |= e.find("callback broke") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(BindUiTest, AViewMayBeReleasedOrReloadedFromItsOwnCallback) {
    BuildUi();
    // The view is released before the callback has returned, and the handle is stored only
    // afterwards. The instance must end up in the pool exactly once.
    Run("ViewLocator.GetInstance:LoadView('views/hud', function(v) v:Release(); hud = v end, 1)");
    ASSERT_TRUE(FramesUntil("hud ~= nil"));
    const GameObjPool::UnusedGo* parked = GameObjPool::Instance()->Group("views/hud");
    ASSERT_NE(parked, nullptr);
    EXPECT_EQ(parked->Count(), 1u);
    // The inner Load starts while the outer one's callback is still running. Only the inner
    // callback sets `reloaded`, so waiting for it covers both loads.
    Run("hud:Load(function() hud:Load(function() reloaded = true end) end)");
    ASSERT_TRUE(FramesUntil("reloaded == true"));
    EXPECT_TRUE(Eval<bool>(*env, "hud:GetVisible() and hud.Injector ~= nil"));
}

TEST_F(BindUiTest, InjectWritesThroughTheScriptTable) {
    GameObject* go = GameObject::Create("row");
    auto* injector = go->AddComponent<LuaInjector>();
    GameObject* icon = GameObject::Create("Icon", go->transform());
    env->SetGlobal("inj", injector);
    struct Case {
        const char* setup;
        std::vector<Injection> injections;
        const char* check;
    };
    // The keys show the path syntax: "title" is a plain field, "icons#2" is element 2 of `icons`,
    // and "rows.cell#2" is the field `cell` of rows[2]. The last flag decides whether the value
    // crosses as a component, so `cell` receives the transform. A null value overwrites the old
    // title = 1 with nil. The final case shows that writes honour __newindex, since a raw write
    // would leave `title` in the table itself.
    const Case cases[] = {
        {"t = {icons = {}, rows = {{}, {}}}",
         {{"title", icon, "", false},
          {"icons#2", icon, "", false},
          {"rows.cell#2", icon->transform(), "", true}},
         "t.title.name == 'Icon' and t.icons[2] == t.title and t.rows[2].cell == t.title.transform"},
        {"t = {title = 1}", {{"title", nullptr, "", false}}, "t.title == nil"},
        {"seen = {}; t = setmetatable({}, {__newindex = function(_, k, v) seen[k] = v end})",
         {{"title", icon, "", false}},
         "rawget(t, 'title') == nil and seen.title.name == 'Icon'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.check);
        Run(c.setup);
        injector->injections = c.injections;
        // from a coroutine too: the table is reached on the thread that calls
        Run("coroutine.wrap(function() inj:Inject(t) end)()");
        EXPECT_TRUE(Eval<bool>(*env, c.check));
    }
}

TEST_F(BindUiTest, InjectFailuresAreLuaErrors) {
    GameObject* go = GameObject::Create("row");
    auto* injector = go->AddComponent<LuaInjector>();
    env->SetGlobal("inj", injector);
    struct Case {
        const char* setup;
        Injection injection;
        const char* call;
        const char* error;
    };
    // A path needs its table to exist already, and a number in its place counts as no table. The
    // part after # must be an integer, and a value flagged as a component must not be a game
    // object. An error raised by the script's own __newindex comes through with its text. The last
    // two cases fail on the argument itself, whether it is absent or of the wrong type.
    const Case cases[] = {
        {"t = {}", {"icons#2", go, "", false}, "inj:Inject(t)", "no table \"icons\""},
        {"t = {icons = 5}", {"icons#2", go, "", false}, "inj:Inject(t)", "no table \"icons\""},
        {"t = {}", {"panel.title", go, "", false}, "inj:Inject(t)", "no table \"panel\""},
        {"t = {icons = {}}", {"icons#two", go, "", false}, "inj:Inject(t)", "not a 32-bit integer"},
        {"t = {}", {"title", go, "", true}, "inj:Inject(t)", "row is not a component"},
        {"t = setmetatable({}, {__newindex = function() error('locked') end})",
         {"title", go, "", false},
         "inj:Inject(t)",
         "locked"},
        {"t = {}", {"title", go, "", false}, "inj:Inject()", "table expected, got no value"},
        {"t = {}", {"title", go, "", false}, "inj:Inject('t')", "table expected, got string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        Run(c.setup);
        // Each case replaces the whole list, so the error can only come from this one injection.
        injector->injections = {c.injection};
        std::string error = ErrorOf(*env, c.call);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(Eval<int>(*env, "1 + 1"), 2);  // the state goes on
    }
}

TEST_F(BindUiTest, InjectionsAreRecordsCopiedEachWay) {
    GameObject* go = GameObject::Create("row");
    auto* injector = go->AddComponent<LuaInjector>();
    GameObject* icon = GameObject::Create("Icon", go->transform());
    injector->injections = {{"icon", icon, "GameObject", false},
                            {"tran", icon->transform(), "Transform", true}};
    env->SetGlobal("inj", injector);
    // Reading `injections` builds a new list each time, so editing a record changes nothing until
    // a list is assigned back. The assignment replaces the old content: the kept "tran" record
    // comes first, then the new "self" one.
    Run(R"(
        local list = inj.injections
        assert(#list == 2 and list[1].key == 'icon' and list[1].typeName == 'GameObject')
        assert(list[1].value.name == 'Icon' and not list[1].asComponent and list[2].asComponent)
        list[1].key = 'changed'
        assert(inj.injections[1].key == 'icon')  -- a copy: the injector is untouched
        local extra = Injection.New()
        extra.key, extra.value, extra.asComponent = 'self', inj.gameObject, false
        inj.injections = {list[2], extra}
    )");
    // Checked with ASSERT because element 0 is indexed next.
    ASSERT_EQ(injector->injections.size(), 2u);
    EXPECT_EQ(injector->injections[0].key, "tran");
    EXPECT_EQ(injector->GetObject("self"), go);
    // The "icon" record was left out of the assigned list, so its key no longer resolves.
    EXPECT_EQ(injector->GetObject("icon"), nullptr);
}

TEST_F(BindUiTest, TheViewLayersAsTheScriptsSeeThem) {
    EXPECT_TRUE(Eval<bool>(*env, "ViewLocator.GetInstance == nil"));  // not woken yet
    // The device model and the resolution are set before BuildUi, so they are in place when the
    // locator wakes.
    SystemInfo::set_deviceModel("iPhone12,1");
    Screen::SetResolution(1280, 1024);
    BuildUi();
    // No frame has run yet, so the canvas is brought up to date by hand before the script reads
    // sizes.
    Canvas::ForceUpdateCanvases();
    auto* adapter = GameObject::Create("adapter")->AddComponent<Adapter>();
    // Handed over as the base type, since the subclass exists only in this test.
    env->SetGlobal("adapter", static_cast<LRAdapterBehaviour*>(adapter));
    Run(R"(
        loc = ViewLocator.GetInstance
        assert(rawequal(loc, ViewLocator.GetInstance))
        assert(loc.DeviceModel == 'iPhone12,1' and loc.IsIPhone)
        assert(math.type(loc.ScreenOrientation) == 'integer' and loc.ScreenOrientation == 3)
        loc:AdapterHeight()
        assert(loc.ScreenSize.x == 1280 and loc.ScreenSize.y == 960)
        assert(#loc.layers == 3 and loc.layers[1].name == 'Layer0')
        assert(not loc.NeedLRAdapter and loc.LRAdapterPixs == 0)
        loc.LRAdapterPixs = 12.5
        loc:AddLRAdapter(adapter)
        loc.NeedLRAdapter = true
    )");
    // These three are read-only for scripts. Assigning ScreenSize to itself shows that the write
    // is refused whatever the value, and the check accepts any error text.
    for (const char* write :
         {"ViewLocator.GetInstance = 1", "loc.ScreenSize = loc.ScreenSize", "loc.layers = {}"})
        EXPECT_NE(ErrorOf(*env, write), "") << write;

    Screen::set_orientation(ScreenOrientation::LandscapeRight);
    clock->Advance(0.1);
    engine->Step();  // the per-frame check tells the adapter
    // The pair holds the new orientation as a number, 4, and the inset of 12.5 that the script set
    // earlier.
    EXPECT_EQ(adapter->calls, (std::vector<std::pair<int, float>>{{4, 12.5f}}));
    Run(R"(
        assert(loc.ScreenOrientation == 4 and loc.NeedLRAdapter)
        loc.NeedLRAdapter = false
        loc:AdapterLiftAndRight(true)   -- off and automatic: nothing
        loc:AdapterLiftAndRight(false)  -- off: the inset is dropped and every adapter told
        assert(loc.LRAdapterPixs == 0)
        loc:RemoveAdapter(adapter)
        loc:AdapterLiftAndRight(false)
        loc.ScreenOrientation = 1
    )");
    // Only one entry is new: the first call with false reports an inset of 0. The call with true
    // adds nothing, and the last call comes after the adapter was removed.
    EXPECT_EQ(adapter->calls, (std::vector<std::pair<int, float>>{{4, 12.5f}, {4, 0.f}}));
    // The plain 1 written by the script arrives in the C++ field as the matching enum value.
    EXPECT_EQ(locator->ScreenOrientation, ScreenOrientation::Portrait);
}

}  // namespace
