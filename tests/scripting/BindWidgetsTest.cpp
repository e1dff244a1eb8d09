/*
 * Sets and reads a view's widgets from Lua, then looks at the same widgets from C++, so both ends
 * of the bindings are tested on live objects. The fixture starts an engine on a hand-driven clock,
 * loads a template through the view locator and lets the view's injector fill the script table
 * `t`. A test runs Lua snippets on `t`, then finds the components by path and compares. Time moves
 * only when a test asks for a frame, so whatever arrives later in a frame needs one before it is
 * checked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LuaTest.h"
#include "assets/AssetModelFactory.h"
#include "assets/GameObjPool.h"
#include "framework/EzDebug.h"
#include "platform/addressables/Addressables.h"
#include "platform/addressables/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scripting/LuaBindings.h"
#include "platform/ui/Image.h"
#include "ui/BtnExtend.h"
#include "ui/EzUISpriteAnimation.h"
#include "ui/HoleMask.h"
#include "ui/LuaInjector.h"
#include "ui/ViewComponentTypes.h"
#include "ui/ViewLocator.h"
#include "ui/WidgetComponentTypes.h"

using namespace platform;

namespace {

// The view "views/widgets" loaded by a script into a canvas, with every
// family bound; the script's table `t` holds what its injector names.
struct BindWidgetsTest : ::testing::Test {
    // Keeps errors and exceptions and drops the rest, so an empty list means that neither was
    // logged, not that nothing was.
    struct Capture : ILogger {
        std::vector<std::string> errors;
        void Log(const std::string& m, const std::string&, LogType t) override {
            if (t == LogType::Error || t == LogType::Exception) errors.push_back(m);
        }
        // The fixture holds this object as a plain member, so there is nothing to free.
        void Release() override {}
    };

    // Borrowed: the engine owns the clock, and this dangles once the engine is reset. It must stay
    // declared above `engine`, whose initializer writes it; declared below, its own nullptr
    // initializer would run later and wipe the pointer.
    ManualClock* clock = nullptr;
    std::unique_ptr<Engine> engine = [this] {
        Screen::Reset();
        auto c = std::make_unique<ManualClock>();
        // The raw pointer is taken before the move, which leaves `c` empty.
        clock = c.get();
        return std::make_unique<Engine>(std::move(c));
    }();
    // Declared after the engine, so that destruction in reverse order also drops the scripts
    // first.
    std::unique_ptr<LuaEnv> env = std::make_unique<LuaEnv>();
    // Left to the destructor this would go before the script state and the engine; TearDown drops
    // both and detaches the logger while it is still alive.
    Capture log;
    // Root of the loaded view, not owned here; Get resolves its paths from this object.
    GameObject* view = nullptr;

    // A failed ASSERT here leaves only SetUp; gtest then skips the test body but still runs
    // TearDown, so TearDown has to cope with a half-built fixture.
    void SetUp() override {
        EzDebug::SetLogger(&log);
        RegisterViewComponentTypes();
        RegisterWidgetComponentTypes();
        ASSERT_TRUE(Addressables::Initialize(QORO_FIXTURES_DIR "/scripting/widgets"));
        LuaBindings::BindAll(env->L());

        GameObject::Create("GameObjPool")->AddComponent<GameObjPool>();
        GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
        canvas->SetActive(false);  // the layer is set before the root wakes, as in a scene
        canvas->AddComponent<Canvas>();
        auto* locator = canvas->AddComponent<ViewLocator>();
        // The cast holds because CreateWith was asked for a RectTransform as the object's
        // transform.
        auto* layer = static_cast<RectTransform*>(
            GameObject::CreateWith<RectTransform>("Layer", canvas->transform())->transform());
        locator->layers.emplace_back(layer);
        canvas->SetActive(true);

        // The view comes through a callback, perhaps some frames later, so the script parks it in
        // the global `w` for the loop below to poll.
        env->DoString("ViewLocator.GetInstance:LoadView('views/widgets', function(v) w = v end, 0)");
        // Gives the load at most five frames of 0.1 s and stops as soon as `w` is set; the assert
        // after it turns a load that never ends into a failure.
        for (int i = 0; i < 5 && !Eval<bool>(*env, "w ~= nil"); ++i) Frame();
        ASSERT_TRUE(Eval<bool>(*env, "w ~= nil"));
        // `inj` and `t` stay global because the tests' snippets use them by name.
        env->DoString("inj = w.Injector; t = {}; inj:Inject(t)");
        ASSERT_EQ(layer->childCount(), 1);
        view = layer->GetChild(0)->gameObject();
    }
    // The singletons and registries are static and outlive the fixture, so they are reset here;
    // otherwise the next test in the process would start with what this one left.
    void TearDown() override {
        env.reset();  // the views the scripts hold go before the engine
        engine.reset();
        EzDebug::SetLogger(nullptr);
        GameObjPool::ResetInstanceForTests();
        ViewLocator::ResetInstanceForTests();
        Addressables::ResetForTests();
        ComponentRegistry::ResetForTests();
        LuaInjector::ResetComponentTypesForTests();
        AssetModelFactory::ResetForTests();
        Screen::Reset();
    }

    // The clock moves before the step, so the step sees the new time.
    void Frame(double seconds = 0.1) {
        clock->Advance(seconds);
        engine->Step();
    }
    // The path is relative to the view's root, as in "Mask/Hole". A path that matches nothing
    // gives null, and callers use the result directly, so it must exist in the template.
    template <class T>
    T* Get(const char* path) {
        Transform* t = view->transform()->Find(path);
        return t ? t->gameObject()->GetComponent<T>() : nullptr;
    }
    // Returns the Lua error text, or an empty string when the code ran through, which is why tests
    // compare it with "".
    std::string Run(const std::string& code) { return ErrorOf(*env, code); }
};

// The cases share one view and one Lua state and run in order, so what a case leaves behind, such
// as `scrolled` or the label's new text, is still there for the checks after the loop.
TEST_F(BindWidgetsTest, ScriptsSetAndReadTheWidgetsOfATemplate) {
    struct Case {
        const char* widget;
        const char* code;  // asserts of its own
    };
    // Several numbers are derived. 'Bye' at size 30 is 3 letters of 15 wide. A fillAmount of 2 is
    // clamped to 1, and a slider value of 20 to its maximum 10, which is what the listener hears.
    // With whole numbers on, 0.46 of the range 0 to 10 is 4.6 and rounds to 5. With the pivot at
    // (0, 0), a 50 by 40 rect has its local corners between (0, 0) and (50, 40).
    const Case cases[] = {
        {"Text", R"(
            assert(t.label.text == 'Hello' and t.label.fontSize == 20)
            t.label.text = 'Bye'
            t.label.fontSize = 30
            t.label.color = Color.New(0, 1, 0, 1)
            assert(t.label.text == 'Bye' and t.label.color.g == 1 and t.label.color.r == 0)
            assert(t.label.preferredWidth == 3 * 15 and t.label.preferredHeight == 30)
            t.label.raycastTarget = false
            assert(not t.label.raycastTarget))"},
        {"Image", R"(
            assert(t.icon.color.r == 1 and t.icon.sprite == nil and t.icon.type == 0)
            t.icon.type = 3
            t.icon.fillMethod = 0
            t.icon.fillAmount = 2
            assert(t.icon.type == 3 and t.icon.fillMethod == 0 and t.icon.fillAmount == 1))"},
        {"Button", R"(
            clicks = 0
            local token = t.ok.onClick:AddListener(function() clicks = clicks + 1 end)
            t.ok.onClick:Invoke()
            assert(clicks == 1 and t.ok.onClick.listenerCount == 1)
            t.ok.onClick:RemoveListener(token)
            t.ok.onClick:Invoke()
            assert(clicks == 1 and t.ok.onClick.listenerCount == 0)
            t.ok.interactable = false
            assert(not t.ok.interactable and not t.ok:IsInteractable()))"},
        {"Slider", R"(
            assert(t.volume.value == 4 and t.volume.minValue == 0 and t.volume.maxValue == 10)
            heard = {}
            t.volume.onValueChanged:AddListener(function(v) heard[#heard + 1] = v end)
            t.volume.value = 20
            t.volume:SetValueWithoutNotify(3)
            assert(#heard == 1 and heard[1] == 10 and t.volume.value == 3)
            t.volume.wholeNumbers = true
            t.volume.normalizedValue = 0.46
            assert(t.volume.value == 5))"},
        {"Toggle", R"(
            assert(not t.sound.isOn and t.sound.group == nil)
            heard = {}
            t.sound.onValueChanged:AddListener(function(on) heard[#heard + 1] = on end)
            t.sound.isOn = true
            t.sound:SetIsOnWithoutNotify(false)
            assert(#heard == 1 and heard[1] == true and not t.sound.isOn))"},
        {"ScrollRect", R"(
            assert(t.list.content.name == 'Content' and t.list.viewport.name == 'Viewport')
            assert(not t.list.horizontal and t.list.vertical and t.list.movementType == 1)
            scrolled = {}
            t.list.onValueChanged:AddListener(function(p) scrolled[#scrolled + 1] = p end)
            t.list.verticalNormalizedPosition = 0
            assert(t.list.content.anchoredPosition.y == 600)
            t.list.velocity = Vector2.New(0, 50)
            t.list:StopMovement()
            assert(t.list.velocity.y == 0))"},
        {"RectTransform", R"(
            local r = t.labelRect
            assert(r.sizeDelta.x == 200 and r.rect.width == 200 and r.rect.height == 40)
            r:SetSizeWithCurrentAnchors(0, 50)
            assert(r.rect.width == 50 and r.sizeDelta.x == 50)
            r.pivot = Vector2.New(0, 0)
            r.anchoredPosition = Vector2.New(10, 20)
            local bl, tl, tr, br = r:GetLocalCorners()
            assert(bl.x == 0 and bl.y == 0 and tr.x == 50 and tr.y == 40 and tl.y == 40 and br.x == 50)
            assert(select('#', r:GetWorldCorners()) == 4)
            assert(r:GetSiblingIndex() == 0)
            r:SetAsLastSibling()
            assert(r:GetSiblingIndex() == r.parent.childCount - 1))"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.widget);
        // A failing assert inside a snippet raises a Lua error, so its text lands here, and the
        // trace above tells which widget it was.
        EXPECT_EQ(Run(c.code), "");
    }
    Frame();  // the scroll view tells of its move after the frame's updates
    // One move gives one event: setting the position to 0 is reported once, and StopMovement adds
    // nothing.
    EXPECT_TRUE(Eval<bool>(*env, "#scrolled == 1 and scrolled[1].y == 0"));
    // The writes reached the components.
    EXPECT_EQ(Get<Text>("Label")->text(), "Bye");
    EXPECT_EQ(Get<Text>("Label")->fontSize(), 30);
    EXPECT_FALSE(Get<Button>("Ok")->interactable());
    EXPECT_EQ(Get<Slider>("Volume")->value(), 5);
    EXPECT_TRUE(log.errors.empty());
}

// Lua counts list items from one and C++ from zero, so targets[1] in the script is _btnTargets[0]
// below. Assigning a list replaces the whole vector. The first entry is edited in place and then
// put back beside a new one, so its blue pressColor must survive the round trip.
TEST_F(BindWidgetsTest, ScriptsReadAndWriteSpriteFramesButtonTargetsAndTheHole) {
    EXPECT_EQ(Run(R"(
        assert(#t.fx.SpriteFrames == 2 and t.fx.SpriteFrames[2] == 'b')
        t.fx.SpriteFrames = {'x', 'y', 'z'}
        assert(t.fx.FrameCount == 3)

        local targets = t.press._btnTargets
        assert(#targets == 1 and targets[1].transtion == 1 and targets[1].targetGraphic.name == 'Press')
        assert(targets[1].pressColor.r == 0.5 and targets[1].targetImage == nil)
        targets[1].pressColor = Color.New(0, 0, 1, 1)
        local swap = BtnTarget.New()
        swap.transtion = 2
        swap.pressSprite = 'down'
        swap.targetImage = targets[1].targetGraphic
        swap.setNativeSize = false
        t.press._btnTargets = {targets[1], swap}

        assert(t.mask.hole.name == 'Hole' and t.mask.target == nil)
        t.mask.target = t.mask.hole
        assert(t.mask.target.name == 'Hole'))"),
              "");
    auto* anim = Get<EzUISpriteAnimation>("Fx");
    EXPECT_EQ(anim->SpriteFrames, (std::vector<std::string>{"x", "y", "z"}));
    auto* ext = Get<BtnExtend>("Press");
    // Fatal on purpose: the lines below index both entries.
    ASSERT_EQ(ext->_btnTargets.size(), 2u);
    EXPECT_EQ(ext->_btnTargets[0].pressColor, (Color{0, 0, 1, 1}));
    EXPECT_EQ(ext->_btnTargets[1].transtion, Transtion::Swap);
    EXPECT_EQ(ext->_btnTargets[1].pressSprite, "down");
    // The script took this from targetGraphic, yet it fits a field that wants an Image, because
    // the object keeps its own class when it crosses.
    EXPECT_EQ(ext->_btnTargets[1].targetImage.get(), Get<Image>("Press"));
    EXPECT_FALSE(ext->_btnTargets[1].setNativeSize);
    EXPECT_EQ(Get<HoleMask>("Mask")->target.get(), view->transform()->Find("Mask/Hole"));
}

TEST_F(BindWidgetsTest, WidgetsPassBackAndCrossAsTheirOwnClass) {
    EXPECT_EQ(Run(R"(
        -- through a Graphic, an Object and a Component, the Image and the Text stay themselves
        t.ok.targetGraphic = t.icon
        assert(rawequal(t.ok.targetGraphic, t.icon) and t.ok.targetGraphic.fillAmount == 1)
        assert(inj:GetObject('label').text == 'Hello')
        assert(t.label.rectTransform == t.labelRect and t.labelRect.gameObject == t.label.gameObject)
        t.volume.fillRect = t.labelRect
        t.list.content = t.labelRect
        -- a widget of the toolkit has its own members and those of its bases
        t.glide:SetValue(0.5, true)
        assert(t.glide.gliding and t.glide.Speed == 0.5 and t.glide.value == 0 and t.glide.interactable)
    )"),
              "");
    // The RectTransform handed over in Lua must be the very transform C++ finds, not a copy.
    EXPECT_EQ(Get<Slider>("Volume")->fillRect(), view->transform()->Find("Label"));
    EXPECT_EQ(Get<ScrollRect>("List")->content(), view->transform()->Find("Label"));
    // Two frames of 0.5 s make one second; at a Speed of 0.5 that is enough to glide from 0 to 0.5
    // and end the glide.
    Frame(0.5);
    Frame(0.5);
    EXPECT_TRUE(Eval<bool>(*env, "t.glide.value == 0.5 and not t.glide.gliding"));

    // Wrong kinds are refused with the argument named.
    for (const char* bad : {"t.ok.targetGraphic = t.labelRect", "t.volume.fillRect = t.label",
                            "t.icon.sprite = t.label", "t.sound.group = t.ok"}) {
        // Only the presence of an error is checked, so the wording of these messages is free to
        // change.
        EXPECT_NE(Run(bad), "") << bad;
    }
}

TEST_F(BindWidgetsTest, ListenersThatFailAreLoggedAndTheOthersStillRun) {
    EXPECT_EQ(Run(R"(
        ran = 0
        t.ok.onClick:AddListener(function() error('boom') end)
        t.ok.onClick:AddListener(function() ran = ran + 1 end)
    )"),
              "");
    // Invoked from C++, so there is no calling script for the error to reach; it goes to the
    // logger, and the listener added after the failing one must still count.
    Get<Button>("Ok")->onClick().Invoke();
    EXPECT_EQ(Eval<int>(*env, "ran"), 1);
    // Fatal, because the next line reads the first entry.
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("boom"), std::string::npos);

    // Clearing from Lua leaves the template's own listeners.
    int persistent = 0;
    // The lambda refers to a local, so the button must not be clicked after this test body ends.
    // `ran` staying at 1 below shows that the script listeners are gone, while `persistent` shows
    // that this one was kept.
    Get<Button>("Ok")->onClick().AddPersistentListener([&] { ++persistent; });
    EXPECT_EQ(Run("t.ok.onClick:RemoveAllListeners(); t.ok.onClick:Invoke()"), "");
    EXPECT_EQ(Eval<int>(*env, "ran"), 1);
    EXPECT_EQ(persistent, 1);
}

// The scripts take their handles first, then the widgets go. The handles are tried twice: after
// Destroy but before a frame, and again once the frame has freed the objects.
TEST_F(BindWidgetsTest, DestroyedWidgetsRaiseInLua) {
    EXPECT_EQ(Run("label, click, list = t.label, t.ok.onClick, t.list"), "");
    Destroy(Get<Text>("Label"));
    Destroy(Get<Button>("Ok"));
    // Destroys the whole object, where the two lines above remove just a component; the list's
    // handles must fail in the same way.
    Destroy(view->transform()->Find("List")->gameObject());
    for (const char* touch :
         {"local s = label.text", "label.text = 'x'", "click:Invoke()", "click:AddListener(print)",
          "list:StopMovement()", "local c = t.list.content"}) {
        std::string error = Run(touch);
        EXPECT_NE(error.find("destroyed"), std::string::npos) << touch << ": " << error;
    }
    // Turning a dead widget into a string does not raise, so scripts can still print one.
    EXPECT_TRUE(Eval<bool>(*env, "tostring(label) == 'null' and tostring(t.list) == 'null'"));
    Frame();  // freed now: still an error, never a crash
    EXPECT_NE(Run("label.fontSize = 3"), "");
    EXPECT_NE(Run("click:RemoveAllListeners()"), "");
    EXPECT_EQ(Run("t.volume.value = 1"), "");  // the rest of the view is untouched
}

}  // namespace
