/*
 * Runs Lua snippets against tween paths, anchor conversion, the dog model and click events, then
 * checks the outcome from both Lua and C++. The fixture builds one small scene and publishes its
 * transforms as Lua globals, so a snippet and the C++ assertions talk about the same objects.
 * Results travel back through Lua globals such as done, id or clicks, which later snippets in the
 * same test read again. Time moves when a test calls Frame or Frames, so whatever is checked
 * between a Run and the next frame is the immediate effect of the call.
 */
#include <string>
#include <vector>

#include "FacadeTest.h"
#include "framework/Global.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "presentation/QoroDogManager.h"
#include "presentation/QoroTweenPathPrefab.h"
#include "presentation/QoroUIClickHandler.h"
#include "scripting/lua/Bindings.h"

namespace {

using hosttest::FacadeTest;
using platform::GameObject;
using platform::RectTransform;
using platform::Vector2;
using platform::Vector3;

struct FacadePathTest : FacadeTest {
    RectTransform* root = nullptr;    // the screen-sized canvas root
    RectTransform* origin = nullptr;  // a moved, scaled space for the paths
    RectTransform* mover = nullptr;
    GameObject* plain = nullptr;  // a plain transform

    // The base fixture goes first because the lua member used at the end comes from it. Global
    // needs its camera before any test runs, since the anchor conversion test takes its expected
    // value through Global::Instance()->MainCamera().
    void SetUp() override {
        FacadeTest::SetUp();
        auto* global = GameObject::Create("Global")->AddComponent<Global>();
        global->set_MainCamera(GameObject::Create("MainCamera")->AddComponent<platform::Camera>());
        root = NewRect("Root", nullptr, {1280, 720});
        // Half of 1280 by 720, so a root pivoted at its centre spans 0 to 1280 and 0 to 720.
        root->set_anchoredPosition({640, 360});
        origin = NewRect("Origin", root, {400, 400});
        origin->set_anchoredPosition({100, 50});
        // The offset and the scale together expose a conversion that forgets either one: a sibling
        // at (150, -50) is (50, -100) away from origin, which is (25, -50) in origin's own units.
        origin->set_localScale({2, 2, 1});
        mover = NewRect("Mover", root);
        plain = GameObject::Create("Plain");
        lua->SetGlobal("root", static_cast<platform::Transform*>(root));
        lua->SetGlobal("origin", static_cast<platform::Transform*>(origin));
        lua->SetGlobal("mover", static_cast<platform::Transform*>(mover));
        lua->SetGlobal("plain", plain->transform());
    }
    // The dog manager and Global are reached through static accessors and would carry their state
    // into the next test. The manager is reset before the base fixture is taken down, Global after
    // it.
    void TearDown() override {
        QoroDogManager::ResetForTests();
        FacadeTest::TearDown();
        Global::ResetInstanceForTests();
    }
    static RectTransform* NewRect(const std::string& name, platform::Transform* parent,
                                  Vector2 size = {100, 100}) {
        auto* r =
            static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name, parent)->transform());
        r->set_sizeDelta(size);
        return r;
    }
    // The name serves twice, as the object's name and as the Lua global, so it must be a valid Lua
    // identifier that no other global of the test uses.
    RectTransform* At(const std::string& name, Vector2 anchored) {
        RectTransform* r = NewRect(name, root);
        r->set_anchoredPosition(anchored);
        lua->SetGlobal(name, static_cast<platform::Transform*>(r));
        return r;
    }
    // Advances n times 0.1 seconds. Callers choose n to overshoot the tween they wait for, as in 8
    // frames for a tween of 0.5 seconds.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame(0.1);
    }
    // The x and y of a 2D or 3D vector (path points lie at z 0).
    Vector3 VectorOf(const std::string& expr) {
        // Storing the result first means the expression is evaluated once, although two fields are
        // read. The test that counts logged errors relies on this.
        Run("__v = " + expr);
        return {Value<float>("__v.x"), Value<float>("__v.y"), 0};
    }
};

// The tolerance absorbs float rounding, since the compared values pass through transforms and Lua
// numbers.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

}  // namespace

TEST_F(FacadePathTest, AScriptFilledPathMovesItsObjectInLocalSpaceToTheEnd) {
    // A path of length 3 takes the indices 0 to 2, so the point at index 3 is refused with a log
    // line and the path keeps its three points.
    Run("done = 0 "
        "path = LuaUtility.CreateTweenPath(3, mover) "
        "path:AddPoint(0, 10, 0) path:AddPoint(1, 10, 20) path:AddPoint(2, -30, 20) "
        "path:AddPoint(3, 99, 99) "
        "id = LuaUtility.DoPath(path, 0.5, 0, function() done = done + 1 end)");
    EXPECT_TRUE(log.Has("QoroTweenPath add point error index 3 > length 3"));
    EXPECT_TRUE(Value<bool>("path.MoveTran == mover and #path.Path == 3"));
    // Ids of running tweens start above 0, because 0 is the answer when no tween was started.
    EXPECT_GE(Value<int>("id"), 1);
    EXPECT_TRUE(Value<bool>("LuaUtility.IsTweening(id)"));

    // 0.8 seconds against a tween of 0.5, so the extra frames also show that the completion
    // callback runs once and not again.
    Frames(8);
    ExpectNear(mover->localPosition(), {-30, 20, 0});
    EXPECT_EQ(Value<int>("done"), 1);
    EXPECT_FALSE(Value<bool>("LuaUtility.IsTweening(id)"));

    // The path tween belongs to the object it moves.
    Run("id = LuaUtility.DoPath(path, 5, 0, nil) LuaUtility.KillAllTween(mover)");
    EXPECT_FALSE(Value<bool>("LuaUtility.IsTweening(id)"));
}

// A length of 0 is accepted while a negative one is not. The form with a single argument makes a
// builder and needs a rectangle, which is why plain gives nil there although it is accepted as the
// object to move.
TEST_F(FacadePathTest, PathMakersAnswerNilOrZeroForWhatTheyCannotUse) {
    struct Case {
        const char* expr;
        bool isNil;
    };
    for (const Case& c : std::vector<Case>{{"LuaUtility.CreateTweenPath(-1, mover)", true},
                                           {"LuaUtility.CreateTweenPath(2, nil)", true},
                                           {"LuaUtility.CreateTweenPath(0, plain)", false},
                                           {"LuaUtility.CreateTweenPath(plain)", true},
                                           {"LuaUtility.CreateTweenPath(nil)", true},
                                           {"LuaUtility.CreateTweenPath(origin)", false}}) {
        SCOPED_TRACE(c.expr);
        EXPECT_EQ(Value<bool>(std::string(c.expr) + " == nil"), c.isNil);
    }
    Run("called = false "
        "gone = LuaUtility.CreateTweenPath(1, plain) "
        "none = LuaUtility.DoPath(nil, 1, 0, function() called = true end)");
    EXPECT_EQ(Value<int>("none"), 0);
    // The path in gone outlives the object it should move. The frame after Destroy lets the
    // removal take effect before the script uses the path again.
    platform::Destroy(plain);
    Frame();
    EXPECT_EQ(Value<int>("LuaUtility.DoPath(gone, 1, 0, function() called = true end)"), 0);
    // 1.2 seconds is longer than the 1 second asked for, so a tween started by mistake would have
    // finished and set called by now.
    Frames(12);
    EXPECT_FALSE(Value<bool>("called"));
    EXPECT_EQ(platform::Tweens::ActiveCount(), 0);
}

TEST_F(FacadePathTest, BuilderPlacesTheMoverOnTheFirstPointAndFliesThroughTheRest) {
    At("a", {-200, 100});
    RectTransform* b = At("b", {150, -50});
    // Both rectangles are accepted and the plain transform is refused with false, leaving the
    // builder with two points.
    Run("builder = LuaUtility.CreateTweenPath(origin) "
        "okA = builder:AddPoint(a, 30, TweenPointRandomType.StandAlone) "
        "okB = builder:AddRect(b, TweenPointRandomType.CommonDir) "
        "okPlain = builder:AddPoint(plain, 0, TweenPointRandomType.NoRandom)");
    EXPECT_TRUE(Value<bool>("okA and okB and not okPlain"));
    EXPECT_EQ(Value<int>("builder.PointLength"), 2);
    EXPECT_TRUE(Value<bool>("builder.OriginTran == origin"));

    // Exact points, whatever their random rules, are where the facade says the objects are.
    ExpectNear(VectorOf("builder:GetPath()[1]"), VectorOf("LuaUtility.GetAnchorPos(origin, a)"));
    ExpectNear(VectorOf("builder:GetPath()[2]"), VectorOf("LuaUtility.GetAnchorPos(origin, b)"));
    Vector3 p1 = VectorOf("builder:GetPath()[1]"), p2 = VectorOf("builder:GetPath()[2]");
    Vector3 inOrigin = origin->InverseTransformPoint(b->position());
    // InverseTransformPoint gives an independent value for b: (150 - 100) / 2 = 25 and (-50 - 50)
    // / 2 = -50.
    ExpectNear(p2, {inOrigin.x, inOrigin.y, 0});

    Run("path = builder:GetPath(mover, false) id = LuaUtility.DoPath(path, 0.4, 0, nil)");
    // Checked before any frame has run: asking for the path has already moved the mover under
    // origin and put it on the first point.
    EXPECT_EQ(mover->parent(), origin);
    EXPECT_NEAR(mover->anchoredPosition().x, p1.x, 1e-3f);
    EXPECT_NEAR(mover->anchoredPosition().y, p1.y, 1e-3f);
    Frames(6);
    EXPECT_NEAR(mover->localPosition().x, p2.x, 1e-3f);
    EXPECT_NEAR(mover->localPosition().y, p2.y, 1e-3f);

    EXPECT_TRUE(Value<bool>("builder:GetPath(nil) == nil and builder:GetPath(plain, true) == nil"));
    // Random points have no fixed position to compare with, so the count is what gets checked.
    EXPECT_EQ(Value<int>("#builder:GetRandomPath()"), 2);
}

TEST_F(FacadePathTest, GetAnchorPosIsZeroAndLoggedWithoutBothRectangles) {
    RectTransform* a = At("a", {-200, 100});
    Vector2 expected = QoroTweenPathPrefab::GetAnchorPos(Global::Instance()->MainCamera(), origin, a);
    ExpectNear(VectorOf("LuaUtility.GetAnchorPos(origin, a)"), {expected.x, expected.y, 0});
    // The first call lacks the origin and the second passes a transform that is no rectangle. Each
    // logs one error, which makes the count of 2 below.
    for (const char* expr : {"LuaUtility.GetAnchorPos(nil, a)", "LuaUtility.GetAnchorPos(origin, plain)"}) {
        SCOPED_TRACE(expr);
        ExpectNear(VectorOf(expr), {});
    }
    EXPECT_EQ(log.Count("GetAnchorPos error"), 2);
    // A builder made with its own camera converts through the static form too.
    ExpectNear(
        VectorOf("QoroTweenPathPrefab.GetAnchorPos(QoroTweenPathPrefab.New(origin).MainCamera, origin, a)"),
        {expected.x, expected.y, 0});
}

TEST_F(FacadePathTest, DogManagerShowsTheModelForTheScripts) {
    ASSERT_TRUE(platform::Addressables::Initialize(QORO_FIXTURES_DIR "/presentation2"));
    auto* image = NewRect("DogImage", nullptr)->gameObject()->AddComponent<platform::RawImage>();
    lua->SetGlobal("imageObject", image->transform());
    // The 2 after the image object comes back below as the model's localScale.x.
    Run("shown = 0 dogs = QoroDogManager.theInstance "
        "dogs:Init('prefab/dog', imageObject, 2, 1, 2, 3, 0, 90, 0, function() shown = shown + 1 end)");
    Frame();
    EXPECT_EQ(Value<int>("shown"), 1);
    ASSERT_NE(QoroDogManager::theInstance().dogPrefab.get(), nullptr);
    EXPECT_TRUE(Value<bool>("QoroDogManager.theInstance.dogPrefab == dogs.dogPrefab"));
    EXPECT_EQ(Value<float>("dogs.dogPrefab.localScale.x"), 2);
    EXPECT_EQ(image->texture(), QoroDogManager::theInstance().renderTexture());

    Run("dogs:LoadButterfly('prefab/butterfly')");
    Frame();
    ASSERT_NE(QoroDogManager::theInstance().butterfly(), nullptr);
    // With butterfly and dog destroyed, the render texture is gone as well and the script sees
    // dogPrefab as nil.
    Run("dogs:DestroyButterfly() dogs:DestroyDog()");
    EXPECT_EQ(QoroDogManager::theInstance().butterfly(), nullptr);
    EXPECT_TRUE(Value<bool>("dogs.dogPrefab == nil"));
    EXPECT_EQ(QoroDogManager::theInstance().renderTexture(), nullptr);
    EXPECT_NE(ErrorIn("QoroDogManager.theInstance = nil").find("read-only"), std::string::npos);
}

TEST_F(FacadePathTest, ClickHandlerHandsTheScriptACopyOfTheEvent) {
    auto* handler = mover->gameObject()->AddComponent<QoroUIClickHandler>();
    lua->SetGlobal("handler", handler);
    Run("clicks = {} "
        "handler:BindOnClick(function(e) clicks[#clicks + 1] = e end)");
    platform::PointerEventData data;
    data.position = {12, 34};
    data.clickCount = 2;
    data.pointerClick = mover->gameObject();
    handler->OnPointerClick(data);
    // The script stored the event in a table and reads it here, after OnPointerClick has returned.
    EXPECT_TRUE(Value<bool>("#clicks == 1 and clicks[1].position.x == 12 and clicks[1].clickCount == 2"));
    EXPECT_TRUE(Value<bool>("clicks[1].pointerClick == mover.gameObject"));

    // A failing callback is logged and the click goes no further.
    Run("handler:BindOnClick(function() error('boom') end)");
    handler->OnPointerClick(data);
    EXPECT_TRUE(log.Has("boom"));

    for (const char* unbind : {"handler:UnBindOnClick()", "handler:BindOnClick(nil)"}) {
        SCOPED_TRACE(unbind);
        // The collecting callback is bound first and then removed in the same snippet. The count
        // stays at 1 from the first click; a callback left bound would make it 2.
        Run("handler:BindOnClick(function(e) clicks[#clicks + 1] = e end) " + std::string(unbind));
        handler->OnPointerClick(data);
        EXPECT_EQ(Value<int>("#clicks"), 1);
    }
}
