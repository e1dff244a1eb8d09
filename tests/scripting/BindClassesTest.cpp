/*
 * Runs Lua snippets against the bound classes and checks the effect from both sides, by reading
 * values back from Lua and by looking at the C++ objects. The fixture registers the component
 * types, loads the asset content and offers helpers for UI objects, list rows and loaded models. A
 * test usually publishes objects as Lua globals, runs a script, steps frames where work is
 * deferred and then compares. Script errors are expected in places and are matched by their text.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "FacadeTest.h"
#include "assets/AssetModel.h"
#include "assets/ResManager.h"
#include "net/VarnoWebRequestWrap.h"
#include "platform/addressables/Sprite.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "presentation/QoroBhvCoinsFlyAnimCtrl.h"
#include "presentation/QoroUICircularMask.h"
#include "presentation/QoroUICloudMask.h"
#include "presentation/QoroUIHollowOutMask.h"
#include "scripting/ScriptReference.h"
#include "ui/LuaInjector.h"
#include "ui/LuaLoopList.h"
#include "ui/LuaSimpleList.h"
#include "ui/ViewComponentTypes.h"
#include "ui/WidgetComponentTypes.h"

namespace {

using hosttest::FacadeTest;
using platform::GameObject;
using platform::RectTransform;

// Every binding, over the content of fixtures/scripting/classes.
struct BindClassesTest : FacadeTest {
    void SetUp() override {
        FacadeTest::SetUp();
        RegisterViewComponentTypes();
        RegisterWidgetComponentTypes();
        // A failed assertion in SetUp keeps the test body from running, so no test goes on without
        // its content.
        ASSERT_TRUE(platform::Addressables::Initialize(QORO_FIXTURES_DIR "/scripting/classes"));
    }
    void TearDown() override {
        FacadeTest::TearDown();
        // Registered component types, the resource manager's state and the time scale outlive a
        // single test, so they are put back here; one test below leaves the scale at 0.5.
        LuaInjector::ResetComponentTypesForTests();
        ResManager::ResetForTests();
        platform::Time::set_timeScale(1);
    }
    GameObject* UiObject(const std::string& name, platform::Vector2 size, GameObject* parent = nullptr) {
        GameObject* go = GameObject::CreateWith<RectTransform>(name, parent ? parent->transform() : nullptr);
        static_cast<RectTransform*>(go->transform())->set_sizeDelta(size);
        return go;
    }
    // An inactive row template 100 high whose injector names its child "Label".
    LuaItem* Row(GameObject* parent, bool sized) {
        GameObject* row = UiObject("Row", {300, 100}, parent);
        GameObject* label = UiObject("Label", {100, 20}, row);
        // The loop list is given rows with a preferred height, while the simple list is given rows
        // without one.
        if (sized) row->AddComponent<platform::LayoutElement>()->set_preferredHeight(100);
        row->AddComponent<LuaInjector>()->injections.push_back(Injection{"label", label, "", false});
        auto* item = row->AddComponent<LuaItem>();
        // The template is switched off last, once its injector and item are in place, so it does
        // not show as a row itself.
        row->SetActive(false);
        return item;
    }
    // Loads the template into the global `name` (an AssetModel) and answers its instance.
    GameObject* Load(const std::string& key, const std::string& name) {
        // Both strings are pasted into the script, so name must be a valid Lua identifier and key
        // must not contain a quote.
        Run(name + " = AssetModel.New('" + key + "') " + name + ":Load(function() end)");
        // Loading takes some frames. The wait stops after five, so a failed load gives a null
        // result and not an endless loop.
        for (int i = 0; i < 5 && !Value<bool>(name + ".GameObj ~= nil"); ++i) Frame();
        auto model = lua->Global<std::shared_ptr<AssetModel>>(name);
        return model ? model->GameObj() : nullptr;
    }
};

TEST_F(BindClassesTest, AScriptDrivesALoopListOverItsRowTemplate) {
    // A list 350 high over rows of 100: four rows show, five live.
    GameObject* go = UiObject("List", {300, 350});
    // The list is built while inactive, so that it wakes with its scroll content and row template
    // already assigned.
    go->SetActive(false);
    auto* scroll = go->AddComponent<platform::ScrollRect>();
    scroll->set_horizontal(false);
    GameObject* content = UiObject("Content", {300, 2000}, go);
    scroll->set_content(static_cast<RectTransform*>(content->transform()));
    content->AddComponent<platform::VerticalLayoutGroup>();
    auto* list = go->AddComponent<LuaLoopList>();
    list->itemTemplate = Row(content, true);
    go->SetActive(true);
    Frame();  // the list's start step
    lua->SetGlobal("list", list);
    // onItemInit runs once for each row object created, and onSetValue each time a row is given a
    // data index. Clearing bound before a refresh leaves only the indices of the latest one. The
    // row's Data holds a Lua table, filled with the injected label and the number of rows made
    // before it.
    Run(R"(
        rows, bound, refreshes = {}, {}, 0
        list.onItemInit = function(i, item)
            local t = {}
            item:Inject(t)
            item.Data = {label = t.label, made = #rows}
            rows[#rows + 1] = item
        end
        list.onBeforeRefresh = function() refreshes = refreshes + 1 bound = {} end
        list.onSetValue = function(i, d) bound[#bound + 1] = d end
        list:Init(20)
    )");
    EXPECT_EQ(Value<int>("list.dataCount"), 20);
    EXPECT_EQ(Value<std::vector<int>>("bound"), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(Value<int>("#rows"), 5);
    // Lua counts from 1, so rows[2] is the second row made and recorded one row before it.
    EXPECT_TRUE(Value<bool>("rows[2].Data.label.name == 'Label' and rows[2].Data.made == 1"));
    EXPECT_TRUE(Value<bool>("list:GetItem(0) == nil"));

    // A removed row is replaced by a new one and the window bound again.
    Run("list:RemoveAt(0)");
    // Five rows were made at first and one more after the removal. The indices bound are again 0
    // to 4, because the remaining data moves down to fill the gap.
    EXPECT_EQ(Value<int>("#rows"), 6);
    EXPECT_EQ(Value<std::vector<int>>("bound"), (std::vector<int>{0, 1, 2, 3, 4}));

    // Resetting to no data still announces the refresh once, which clears bound, but then binds
    // nothing.
    Run("refreshes = 0 list:ResetList(0)");
    EXPECT_EQ(Value<int>("refreshes"), 1);
    EXPECT_TRUE(Value<bool>("#bound == 0"));
    EXPECT_TRUE(go->GetComponent<LuaLoopList>()->items.empty());

    platform::Engine::Current()->Destroy(go);
    // Destroy takes effect at the end of the frame, so the frame has to run before the list is
    // really gone.
    Frame();
    // The Lua global still refers to the list, and using it must raise a script error, not reach
    // into a dead object.
    EXPECT_NE(ErrorIn("list:Init(3)").find("destroyed"), std::string::npos);
}

TEST_F(BindClassesTest, AScriptDrivesASimpleListOverItsRowTemplate) {
    GameObject* go = UiObject("List", {300, 300});
    auto* list = go->AddComponent<LuaSimpleList>();
    list->Template = Row(go, false);
    lua->SetGlobal("list", list);
    // Count is set before Init, which then makes items 0 to 2. The dynamic item is added with
    // index 3, and removing item 0 afterwards shifts the ones behind it down.
    Run(R"(
        added, removed = {}, 0
        list.OnItemAddAction = function(item) added[#added + 1] = item.Index end
        list.OnItemRemoveAction = function(item) removed = removed + 1 end
        list.Count = 3
        list:Init()
        extra = list:DynamicAddItem()
        list:DynamicRemoveItem(list:GetItem(0))
    )");
    EXPECT_EQ(Value<std::vector<int>>("added"), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(Value<int>("removed"), 1);
    EXPECT_EQ(Value<int>("list.Count"), 3);
    // The extra item was added as 3 and is now 2, both in its own Index and in the list's lookup.
    // Count went from 3 to 4 and back to 3.
    EXPECT_TRUE(Value<bool>("extra.Index == 2 and list:GetItem(2) == extra and list.Template ~= nil"));
    // Releasing as the scripts do: no items, and nil actions are skipped.
    Run("list.OnItemRemoveAction = nil list.Count = 0 list:Init()");
    // Still the one removal from before: the action was cleared first, so emptying the list calls
    // nothing.
    EXPECT_EQ(Value<int>("removed"), 1);
    EXPECT_TRUE(Value<bool>("list:GetItem(0) == nil"));
}

TEST_F(BindClassesTest, AModelMadeByAScriptCompletesOnceWithEveryField) {
    GameObject* parent = GameObject::Create("Parent");
    lua->SetGlobal("parent", parent->transform());
    // The callback counts itself and then fails on purpose, to show that a script error inside it
    // does not stop the model from completing.
    Run(R"(
        calls = 0
        model = AssetModel.New('anim')
        model:Load(function() calls = calls + 1 error('late failure') end)
    )");
    // The instance arrives some frames after Load, so the test polls for it, five frames at most.
    for (int i = 0; i < 5 && !Value<bool>("model.GameObj ~= nil"); ++i) Frame();
    EXPECT_EQ(Value<int>("calls"), 1);
    EXPECT_TRUE(log.Has("late failure"));  // logged, not raised into the asset layer
    // Completing again with the same handle takes the instance but calls nobody.
    Run("first = model.GameObj model:OnCompleted(model.AsyncOp)");
    // The callback is used up by the first completion; a second one sets the fields again without
    // running it.
    EXPECT_EQ(Value<int>("calls"), 1);
    EXPECT_TRUE(Value<bool>("model.GameObj == first and model.Trans == first.transform"));
    EXPECT_TRUE(Value<bool>("model.ModelRes == 'anim' and model.AssetRef.RuntimeKey == 'anim'"));
    // Status crosses into Lua as a number, and the operation's result is the very object the model
    // exposes as GameObj.
    EXPECT_TRUE(Value<bool>(
        "model.AsyncOp:IsDone() and model.AsyncOp.Status == 1 and model.AsyncOp.Result == first"));
    Run("model.Parent = parent");
    EXPECT_TRUE(Value<bool>("model.Parent == parent and first.transform.parent == nil"));  // a slot only
    Run("model.AsyncOp = nil model.AssetRef = AssetReference.New('other')");
    // Both fields accept a new value from a script, and nil empties the operation slot.
    EXPECT_TRUE(Value<bool>("model.AsyncOp == nil and model.AssetRef.RuntimeKey == 'other'"));

    // A blank key still calls back, at once.
    Run("blank = 0 AssetModel.New(''):Load(function() blank = blank + 1 end)");
    EXPECT_EQ(Value<int>("blank"), 1);
}

TEST_F(BindClassesTest, FrameTimeFollowsTheFramesAndOnlyTimeScaleIsWritable) {
    // A frame is run first so that the starting values are taken from a running clock; the checks
    // below then use differences, not absolute times.
    Frame(0.1);
    Run("f0, t0, r0 = Time.frameCount, Time.time, Time.realtimeSinceStartup");
    Frame(0.1);
    Frame(0.1);
    EXPECT_EQ(Value<int>("Time.frameCount - f0"), 2);
    EXPECT_NEAR(Value<double>("Time.time - t0"), 0.2, 1e-4);
    EXPECT_NEAR(Value<double>("Time.realtimeSinceStartup - r0"), 0.2, 1e-4);
    EXPECT_NEAR(Value<double>("Time.unscaledDeltaTime"), 0.1, 1e-4);

    Run("Time.timeScale = 0.5");
    EXPECT_EQ(platform::Time::timeScale(), 0.5f);
    Frame(0.1);
    // At half scale a frame of 0.1 advances scaled time by 0.05, while the unscaled delta stays at
    // 0.1.
    EXPECT_NEAR(Value<double>("Time.deltaTime"), 0.05, 1e-4);
    EXPECT_NEAR(Value<double>("Time.unscaledDeltaTime"), 0.1, 1e-4);
    // Up to now both clocks had run at the same rate, so the gap is what this single half-speed
    // frame added: 0.1 - 0.05.
    EXPECT_NEAR(Value<double>("Time.unscaledTime - Time.time"), 0.05, 1e-3);

    for (const char* code : {"Time.frameCount = 1", "Time.deltaTime = 1", "Time.time = 1"}) {
        SCOPED_TRACE(code);
        EXPECT_NE(ErrorIn(code).find("read-only"), std::string::npos);
    }
    // The one writable property still refuses a value of the wrong type.
    EXPECT_FALSE(ErrorIn("Time.timeScale = 'fast'").empty());

    // The reference says the same.
    std::string reference = WriteScriptReference(lua->L());
    for (auto [name, readOnly] : {std::pair{"frameCount", true}, {"deltaTime", true}, {"timeScale", false}}) {
        SCOPED_TRACE(name);
        // The colon after the name keeps a search for one property from stopping at a longer name
        // that starts the same way.
        size_t at = reference.find(std::string("- `Time.") + name + ":");
        ASSERT_NE(at, std::string::npos);
        // Only this property's own line is kept, so a read-only mark on a later line cannot be
        // taken for its own.
        std::string line = reference.substr(at, reference.find('\n', at) - at);
        EXPECT_EQ(line.find(", read-only") != std::string::npos, readOnly) << line;
    }
}

TEST_F(BindClassesTest, ANamedCurveEasesATweenInPlaceOfItsEase) {
    GameObject* anim = Load("anim", "model");
    ASSERT_NE(anim, nullptr);
    // The loaded object carries the named curves, and the script passes its transform as the
    // component to look them up on.
    lua->SetGlobal("anim", anim->transform());
    std::vector<RectTransform*> rects;
    // The object names serve twice, as Lua globals and as the curve names the script asks for. The
    // linear one gets no curve and is the reference for the other two.
    for (const char* name : {"linear", "late", "unknown"}) {
        auto* rt = static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name)->transform());
        lua->SetGlobal(name, rt);
        rects.push_back(rt);
    }
    // The three tweens are alike, each moving x to 100 over one second with the same ease. The
    // curve is set after the ease, so where the named curve exists it takes the ease's place.
    Run(R"(
        for _, com in ipairs({linear, late, unknown}) do
            local id = LuaUtility.DoAnchorPosX(com, 1, 100, 0, nil)
            LuaUtility.SetTweenEase(id, 1)
            if com ~= linear then LuaUtility.SetTweenAnimationCurve(id, anim, com.gameObject.name) end
        end
    )");
    // "late" stays at 0 for the first half, then rises on a smooth step.
    std::vector<std::pair<float, float>> seen;
    // Twelve frames of 0.1 run a little past the one-second tween, so the last sample is the end
    // value.
    for (int i = 0; i < 12; ++i) {
        Frame(0.1);
        seen.emplace_back(rects[0]->anchoredPosition().x, rects[1]->anchoredPosition().x);
        EXPECT_EQ(rects[2]->anchoredPosition().x,
                  rects[0]->anchoredPosition().x);  // no such curve: unchanged
    }
    for (auto [linear, late] : seen) {
        SCOPED_TRACE(linear);
        // The linear tween's position doubles as the clock, which spares the test from working out
        // the exact time of each frame.
        float s = linear / 100;  // the tween's elapsed fraction
        // The second half follows 3u² - 2u³ with u = 2s - 1. At s = 0.75, u is 0.5 and the
        // expected x is 50.
        float expected =
            s <= 0.5f ? 0 : 100 * (3 * std::pow(2 * s - 1, 2.0f) - 2 * std::pow(2 * s - 1, 3.0f));
        EXPECT_NEAR(late, expected, 0.5f);
    }
    // Without this a tween that never moved would pass the loop above, as both sides would be 0.
    // After five frames the linear one must be well on its way.
    EXPECT_GT(seen[4].first, 30);
    EXPECT_EQ(seen.back(), (std::pair{100.0f, 100.0f}));

    // The component must be given; one without the curves is logged.
    EXPECT_NE(
        ErrorIn("LuaUtility.SetTweenAnimationCurve(LuaUtility.DoAnchorPosX(late, 1, 0, 0, nil), nil, 'late')")
            .find("GetComponent error com is null"),
        std::string::npos);
}

TEST_F(BindClassesTest, DownloadsOfALabelWithNothingToFetchFinishAtOnce) {
    // The first call only asks about the label and gets false and 0, because no download has been
    // requested yet; the second requests it and answers through the callback.
    Run(R"(
        done, percent = ResManager.GetDownloadPercent('extra')
        ResManager.TryDownLoadRes('extra', function(d, p, size) reply = {d, p, size} end)
    )");
    EXPECT_FALSE(Value<bool>("done"));
    EXPECT_EQ(Value<double>("percent"), 0);
    // The reply may come some frames later, so the test waits for it, up to five frames.
    for (int i = 0; i < 5 && Value<bool>("reply == nil"); ++i) Frame();
    // With nothing to fetch the callback reports done, a fraction of 1 and a size of 1.
    EXPECT_TRUE(Value<bool>("reply[1] == true and reply[2] == 1 and reply[3] == 1"));
}

TEST_F(BindClassesTest, ReadyMadeRequestsComeBackUnstarted) {
    // The second request is given nil for both callbacks, which the binding accepts.
    Run(R"(
        post = HttpClient.CreatePost('http://server/api', 'abc', 5, function() end, function() end)
        get = HttpClient.CreateGet('http://server/text', 5, nil, nil)
    )");
    // The requests reach C++ as shared pointers, so these handles share ownership with the script.
    // No frame runs and nothing here sends them, so the server name is not contacted.
    auto post = lua->Global<std::shared_ptr<VarnoWebRequestWrap>>("post");
    ASSERT_NE(post, nullptr);
    EXPECT_NE(lua->Global<std::shared_ptr<VarnoWebRequestWrap>>("get"), nullptr);
    EXPECT_TRUE(Value<bool>("HttpClient.MSGID == 'meta-msgid'"));
    EXPECT_NE(ErrorIn("HttpClient.MSGID = 'x'").find("read-only"), std::string::npos);
}

TEST_F(BindClassesTest, PresentationComponentsTakeTheirSettingsFromScripts) {
    GameObject* go = GameObject::CreateWith<RectTransform>("Effects");
    auto* coins = go->AddComponent<QoroBhvCoinsFlyAnimCtrl>();
    auto* circle = go->AddComponent<QoroUICircularMask>();
    auto* cloud = go->AddComponent<QoroUICloudMask>();
    auto* hollow = GameObject::CreateWith<RectTransform>("Hollow")->AddComponent<QoroUIHollowOutMask>();
    // The sprite is owned by this local pointer and Lua gets only its address, so it has to stay
    // alive until the last script check below.
    auto sprite = std::make_unique<platform::Sprite>("star");
    lua->SetGlobal("coins", coins);
    lua->SetGlobal("circle", circle);
    lua->SetGlobal("cloud", cloud);
    lua->SetGlobal("hollow", hollow);
    lua->SetGlobal("sprite", sprite.get());
    // Settings go in both through methods with several arguments and through plain properties. The
    // mask's own transform is passed to the coins as their target, and SetTarget gets nil, which
    // must arrive as a null target.
    Run(R"(
        coins:SetCoinsCount(6, 2, 50)
        coins:SetExpansionParam(1, 120, 80, 0.5)
        coins.TargetRect = hollow.transform
        circle.Range = 100
        circle:SetMaskAnchorPos(3, 4)
        cloud.GridSpacingY = 55
        hollow:SetTarget(nil, Vector3.New(1, 2, 0), 10, 20)
    )");
    EXPECT_EQ(coins->quantity(), 6);
    EXPECT_EQ(coins->waveDelay(), 50);
    // The script passed the mode as the number 1; here it must be the enumeration value, and the
    // check in Lua further down reads it back as 1.
    EXPECT_EQ(coins->ExpansionMode, QoroCoinsFlyExpansionMode::EXPLOSION);
    EXPECT_EQ(coins->MoveRadiusFactor, 120);
    // The transform went from C++ to Lua and back, and must still be the same object.
    EXPECT_EQ(coins->TargetRect.get(), hollow->transform());
    EXPECT_TRUE(Value<bool>("coins.ExpansionMode == 1 and coins.ExpansionTime == 0.5"));
    EXPECT_EQ(circle->AnchorPos, (platform::Vector2{3, 4}));
    EXPECT_EQ(cloud->GridSpacingY, 55);
    EXPECT_EQ(hollow->targetMax(), (platform::Vector3{}));  // no target: a full cover
    EXPECT_TRUE(Value<bool>("hollow.enabled and sprite.name == 'star'"));
    // A bound object's string form contains its class name, which helps when a script prints one.
    EXPECT_TRUE(Value<bool>("tostring(circle):find('QoroUICircularMask') ~= nil"));
}

}  // namespace

namespace {

// Enumeration properties are set by number from Lua; a number that is none of
// their values is refused, and the property keeps its value.
TEST_F(BindClassesTest, EnumPropertiesRefuseNumbersOutsideTheirValues) {
    platform::GameObject* go = platform::GameObject::CreateWith<platform::RectTransform>("widgets");
    // The cast hands the binding only a base pointer, yet the script sets properties of the
    // derived class, so the binding has to go by the object's real type. The same holds for the
    // other components here.
    lua->SetGlobal("canvas", static_cast<platform::Component*>(go->AddComponent<platform::Canvas>()));
    lua->SetGlobal("scaler", static_cast<platform::Component*>(go->AddComponent<platform::CanvasScaler>()));
    lua->SetGlobal("image", static_cast<platform::Component*>(go->AddComponent<platform::Image>()));
    lua->SetGlobal("fitter", static_cast<platform::Component*>(go->AddComponent<platform::ContentSizeFitter>()));
    lua->SetGlobal("layout", static_cast<platform::Component*>(go->AddComponent<platform::VerticalLayoutGroup>()));
    platform::GameObject* other = platform::GameObject::CreateWith<platform::RectTransform>("controls");
    lua->SetGlobal("slider", static_cast<platform::Component*>(other->AddComponent<platform::Slider>()));
    lua->SetGlobal("scroll", static_cast<platform::Component*>(other->AddComponent<platform::ScrollRect>()));
    lua->SetGlobal("input", static_cast<platform::Component*>(other->AddComponent<platform::InputField>()));
    struct Case {
        const char* property;  // object.property
        int last;              // its highest value
    };
    for (Case c : {Case{"canvas.renderMode", 2}, {"scaler.uiScaleMode", 1}, {"scaler.screenMatchMode", 2},
                   {"image.type", 3}, {"image.fillMethod", 4}, {"fitter.horizontalFit", 2},
                   {"fitter.verticalFit", 2}, {"layout.childAlignment", 8}, {"slider.direction", 3},
                   {"scroll.movementType", 2}, {"input.contentType", 9}, {"input.lineType", 2}}) {
        SCOPED_TRACE(c.property);
        std::string p = c.property;
        // The highest value is accepted and stays as the known value that the refused writes must
        // leave untouched.
        Run(p + " = " + std::to_string(c.last));
        EXPECT_EQ(Value<int>(p), c.last);
        // One past the end, one below the start and one far outside. For canvas.renderMode these
        // are 3, -1 and 1000.
        for (int bad : {c.last + 1, -1, 1000}) {
            std::string error = ErrorIn(p + " = " + std::to_string(bad));
            // The message names the refused number and the allowed range, such as "3 is not one of
            // 0..2", so adding a value to an enumeration means raising the limit in the table
            // above.
            EXPECT_NE(error.find(std::to_string(bad) + " is not one of 0.." + std::to_string(c.last)),
                      std::string::npos)
                << error;
            // A refused write must not change the property, not even to a clamped value; for -1 a
            // clamp would show here as 0.
            EXPECT_EQ(Value<int>(p), c.last);
        }
    }
}

}  // namespace
