/*
 * Checks the tween members of LuaUtility by starting them from Lua, stepping frames of a known
 * length and reading the animated objects back in C++. Makers that answer an id enter their tween
 * in LuaUtility::_idToTweenerDic, and the tests follow that entry until the tween completes or is
 * killed. Times are chosen so that a few frames of 0.1 seconds either stop partway or run well
 * past the end. Two objects serve most tests: ui, which has a rectangle, and plain, which does
 * not, so that the refusal paths can be reached.
 */
#include <cmath>

#include "FacadeTest.h"
#include "framework/CachedClone.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scripting/lua/Bindings.h"

namespace {

using hosttest::FacadeTest;
using platform::GameObject;
using platform::RectTransform;
using platform::Vector2;
using platform::Vector3;

struct FacadeTweenTest : FacadeTest {
    GameObject* ui = nullptr;     // a rectangle transform
    GameObject* plain = nullptr;  // a plain transform

    void SetUp() override {
        FacadeTest::SetUp();
        ui = GameObject::CreateWith<RectTransform>("Ui");
        plain = GameObject::Create("Plain");
        // The scripts get the transforms, not the game objects, so a member that needs another
        // component has to find it from there.
        lua->SetGlobal("ui", ui->transform());
        lua->SetGlobal("plain", plain->transform());
    }
    void Frames(int n, double seconds = 0.1) {
        for (int i = 0; i < n; ++i) Frame(seconds);
    }
    // The cast holds because SetUp creates ui with a RectTransform; the same cast on plain would
    // be wrong.
    RectTransform* Rect() { return static_cast<RectTransform*>(ui->transform()); }
    // Looks straight into the registry, and gives null once the id is no longer held.
    platform::Tween* TweenOf(int id) {
        auto it = LuaUtility::_idToTweenerDic.find(id);
        return it == LuaUtility::_idToTweenerDic.end() ? nullptr : it->second.get();
    }
};

TEST_F(FacadeTweenTest, IdsRunFromOneToBelowTheLargestIntAndStartAgain) {
    EXPECT_EQ(Value<int>("LuaUtility.DoScale(plain, 1, 2, 0, nil)"), 1);
    EXPECT_EQ(Value<int>("LuaUtility.DoScale(plain, 1, 2, 0, nil)"), 2);
    // Frees the low ids, so that 1 is available when the counter wraps below.
    Run("LuaUtility.KillTweenById(1) LuaUtility.KillTweenById(2)");
    // The field holds the last id given out. From 2147483645 the next is 2147483646, and the one
    // after that is 1, so 2147483647 itself is never used.
    LuaUtility::_tweenerId = 2147483645;
    EXPECT_EQ(Value<int>("LuaUtility.DoScale(plain, 1, 2, 0, nil)"), 2147483646);
    EXPECT_EQ(Value<int>("LuaUtility.DoScale(plain, 1, 2, 0, nil)"), 1);
    // An id still held is never handed out twice.
    LuaUtility::_tweenerId = 2147483645;
    EXPECT_NE(ErrorIn("LuaUtility.DoScale(plain, 1, 2, 0, nil)").find("tween id 2147483646 is still in use"),
              std::string::npos);
    // The two left are the holders of ids 2147483646 and 1.
    EXPECT_EQ(platform::Tweens::ActiveCount(), 2);  // the refused tween was killed
}

TEST_F(FacadeTweenTest, AnIdIsHeldUntilItsTweenCompletesOrIsKilled) {
    // The callbacks add different amounts, so the totals show which one ran: done would gain 100
    // if the killed tween completed, and killed gains 10 from the kill and 1 from the completion.
    Run("done, killed = 0, 0 "
        "finishing = LuaUtility.DoAnchorPosX(ui, 0.3, 50, 0, function() done = done + 1 end) "
        "LuaUtility.SetTweenOnKill(finishing, function() killed = killed + 1 end) "
        "killing = LuaUtility.DoScale(plain, 5, 3, 0, function() done = done + 100 end) "
        "LuaUtility.SetTweenOnKill(killing, function() killed = killed + 10 end)");
    EXPECT_TRUE(Value<bool>("LuaUtility.IsTweening(finishing) and LuaUtility.IsTweening(killing)"));

    // A second kill of the same id, the id 0 and an id never given out all have to pass without an
    // error or another callback.
    Run("LuaUtility.KillTweenById(killing) LuaUtility.KillTweenById(killing) "
        "LuaUtility.KillTweenById(0) LuaUtility.KillTweenById(12345)");
    EXPECT_FALSE(Value<bool>("LuaUtility.IsTweening(killing)"));
    EXPECT_EQ(Value<int>("killed"), 10);  // once, and not completed
    EXPECT_EQ(plain->transform()->localScale(), Vector3::one());

    Frames(5);
    EXPECT_FALSE(Value<bool>("LuaUtility.IsTweening(finishing)"));
    EXPECT_EQ(Value<int>("done"), 1);
    // Completion also runs the kill callback: 10 from before plus 1.
    EXPECT_EQ(Value<int>("killed"), 11);
    EXPECT_EQ(Rect()->anchoredPosition().x, 50);
    EXPECT_TRUE(LuaUtility::_idToTweenerDic.empty());
}

TEST_F(FacadeTweenTest, KillingEveryTweenAtQuitEmptiesTheRegistry) {
    Run("killed = 0 "
        "for i = 1, 3 do "
        "  LuaUtility.SetTweenOnKill(LuaUtility.DoRotate(plain, 1, 0, 0, 90, 0, nil), function() killed = "
        "killed + 1 end) "
        "end");
    EXPECT_EQ(LuaUtility::_idToTweenerDic.size(), 3u);
    // Goes past LuaUtility, straight to the tween system, so the registry can only empty itself
    // through the tweens' own kill handling.
    platform::Tweens::KillAll();
    EXPECT_TRUE(LuaUtility::_idToTweenerDic.empty());
    EXPECT_EQ(Value<int>("killed"), 3);
}

TEST_F(FacadeTweenTest, DelaysAreMillisecondsAndEasesGoByNumber) {
    int id = Value<int>("LuaUtility.DoAnchorPosY(ui, 1, 100, 250, nil)");
    ASSERT_NE(TweenOf(id), nullptr);
    EXPECT_FLOAT_EQ(TweenOf(id)->delay(), 0.25f);
    Run("LuaUtility.SetTweenEase(" + std::to_string(id) + ", 1)");  // Linear
    // One frame uses up the 250 ms exactly and the position has not moved. Two more make 0.5 of
    // the 1 second, which with a linear ease is half of 100.
    Frames(1, 0.25);                                                // the delay
    EXPECT_EQ(Rect()->anchoredPosition().y, 0);
    Frames(2, 0.25);
    EXPECT_NEAR(Rect()->anchoredPosition().y, 50, 0.01);
}

TEST_F(FacadeTweenTest, MakersThatStartNothingAnswerZero) {
    plain->AddComponent<platform::CanvasGroup>();
    struct Case {
        const char* call;
        // Null means the log is not checked for that call.
        const char* logged;
    };
    const Case cases[] = {
        {"LuaUtility.DoAnchorPos(plain, 1, 5, 5, 0, nil)", nullptr},
        {"LuaUtility.DoAnchorPos(nil, 1, 5, 5, 0, nil)", nullptr},
        {"LuaUtility.DoAnchorPosX(plain, 1, 5, 0, nil)", nullptr},
        {"LuaUtility.DoAnchorPosY(plain, 1, 5, 0, nil)", nullptr},
        {"LuaUtility.DoShake(plain, 1, 5, 5, 10, 90, 0, nil)", nullptr},
        {"LuaUtility.DoScale(nil, 1, 2, 0, nil)", nullptr},
        {"LuaUtility.DoRotate(nil, 1, 0, 0, 90, 0, nil)", nullptr},
        {"LuaUtility.DoAlpha(ui, 1, 0, 1, 0, nil)", nullptr},
        {"LuaUtility.DoCanvasFade(ui, 1, 0, 1, 0, function() end)",
         "GetComponent error com Ui not have CanvasGroup component"},
    };
    // Each call answers 0, the id that no tween gets, and the count after the loop shows that
    // nothing was left running. A nil canvas fade and an unknown rotate mode raise an error
    // instead of answering 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        log.Clear();
        EXPECT_EQ(Value<int>(c.call), 0);
        if (c.logged) {
            EXPECT_TRUE(log.Has(c.logged));
        }
    }
    EXPECT_EQ(platform::Tweens::ActiveCount(), 0);
    EXPECT_NE(ErrorIn("LuaUtility.DoCanvasFade(nil, 1, 0, 1, 0, nil)").find("GetComponent error com is null"),
              std::string::npos);
    EXPECT_NE(
        ErrorIn("LuaUtility.DoRotateWithRotateMode(plain, 1, 0, 0, 9, 4, 0, nil)").find("rotate mode 4"),
        std::string::npos);
}

TEST_F(FacadeTweenTest, AlphaFadesAGraphicElseTheCanvasGroup) {
    auto* group = plain->AddComponent<platform::CanvasGroup>();
    auto* graphic = ui->AddComponent<platform::Graphic>();
    graphic->set_color({1, 0.5f, 0, 1});
    lua->SetGlobal("group", static_cast<platform::Component*>(group));
    Run("LuaUtility.DoAlpha(plain, 0.2, 0.5, 0, 0, nil) "  // the object's canvas group
        "LuaUtility.DoAlpha(ui, 0.2, 0.25, 1, 0, nil)");   // the graphic
    // No frame has passed yet: the start values, 0.5 and 0.25, are applied as the tween is made.
    EXPECT_EQ(group->alpha(), 0.5f);
    EXPECT_EQ(graphic->color(), (platform::Color{1, 0.5f, 0, 0.25f}));  // the colour kept
    Frames(4);
    EXPECT_EQ(group->alpha(), 0);
    EXPECT_EQ(graphic->color(), (platform::Color{1, 0.5f, 0, 1}));
}

TEST_F(FacadeTweenTest, CoinsCountToTheNewNumberAndReplaceTheTweenTheyAreGiven) {
    auto* text = ui->AddComponent<platform::Text>();
    lua::Def(lua->L(), "shown", [text] { return text->text(); });
    Run("order = '' "
        "first = LuaUtility.DoCoin(ui, 0, 500, 5, 0, function() order = order .. 'first' end) "
        "second = LuaUtility.DoCoin(ui, 1000, 1234, 0.3, first, function() order = order .. shown() end)");
    EXPECT_FALSE(Value<bool>("LuaUtility.IsTweening(first)"));
    // 0.2 of the 0.3 seconds have passed, so the number is still on its way.
    Frames(2);
    EXPECT_EQ(text->text().find(','), 1u);  // between 1,000 and 1,234, grouped
    Frames(3);
    EXPECT_EQ(text->text(), "1,234");
    EXPECT_EQ(Value<std::string>("order"), "1,234");  // shown before the callback; the first never completed
    EXPECT_FALSE(Value<bool>("LuaUtility.IsTweening(second)"));

    // Without a text component the given tween is answered and left running.
    Run("kept = LuaUtility.DoScale(plain, 5, 2, 0, nil)");
    log.Clear();
    EXPECT_TRUE(Value<bool>("LuaUtility.DoCoin(plain, 0, 1, 1, kept, nil) == kept"));
    EXPECT_TRUE(Value<bool>("LuaUtility.IsTweening(kept)"));
    EXPECT_TRUE(log.Has("GetComponent error com Plain not have Text component"));
}

// Tweens are matched by their transform, whichever member made them: the scale and the position
// tween of ui both go, while the one on plain stays.
TEST_F(FacadeTweenTest, KillAllTweenKillsTheTweensOfOneTransform) {
    Run("a = LuaUtility.DoScale(ui, 1, 2, 0, nil) "
        "b = LuaUtility.DoAnchorPos(ui, 1, 9, 9, 0, nil) "
        "c = LuaUtility.DoScale(plain, 1, 2, 0, nil) "
        "LuaUtility.KillAllTween(ui)");
    EXPECT_FALSE(Value<bool>("LuaUtility.IsTweening(a) or LuaUtility.IsTweening(b)"));
    EXPECT_TRUE(Value<bool>("LuaUtility.IsTweening(c)"));
    EXPECT_NE(ErrorIn("LuaUtility.KillAllTween(nil)").find("GetComponent error com is null"),
              std::string::npos);
}

TEST_F(FacadeTweenTest, LookAtTurnsAboutTheVerticalAxisOnly) {
    auto* target = GameObject::Create("Target");
    // Seen from the origin, 3 along x and 3 along z is a turn of 45 degrees; the height of 7 would
    // tilt the object if it were not ignored.
    target->transform()->set_position({3, 7, 3});
    lua->SetGlobal("me", plain);
    lua->SetGlobal("target", target);
    Run("turned = false LuaUtility.DoTransformLookat(me, target, 0.2, function() turned = true end)");
    Frames(4);
    EXPECT_TRUE(Value<bool>("turned"));
    Vector3 euler = plain->transform()->localRotation().eulerAngles();
    EXPECT_NEAR(euler.x, 0, 1e-3);
    EXPECT_NEAR(euler.y, 45, 1e-3);
    EXPECT_NEAR(euler.z, 0, 1e-3);
}

TEST_F(FacadeTweenTest, FlyingCopiesReachTheTargetAndAreRemoved) {
    auto* parent = GameObject::CreateWith<RectTransform>("Parent");
    auto* target = GameObject::Create("Target");
    target->transform()->set_position({100, 200, 0});
    lua->SetGlobal("parent", parent->transform());
    lua->SetGlobal("target", target->transform());
    // A count of 0 makes no copies.
    Run("LuaUtility.PlayItemToTargetPos(ui, parent, target, 0, 10, 0.2, nil)");
    EXPECT_EQ(parent->transform()->childCount(), 0);
    Run("LuaUtility.PlayItemToTargetPos(ui, parent, target, 3, 10, 0.2, plain)");
    ASSERT_EQ(parent->transform()->childCount(), 3);
    // One frame is half of the 0.2 seconds.
    Frames(1);  // partway: somewhere between the start circle and the target
    Vector3 p = parent->transform()->GetChild(0)->position();
    EXPECT_GT(p.y, 0);
    EXPECT_LT(p.y, 200);
    Frames(3);
    EXPECT_EQ(parent->transform()->childCount(), 0);
}

// These members are called for their effect and callback, with no id taken. The position tween is
// sent to where the rectangle already is, (7, 8), and still has to call back.
TEST_F(FacadeTweenTest, ATweenMadeUnaddressableStillCallsBack) {
    auto* slider = plain->AddComponent<platform::Slider>();
    Rect()->set_sizeDelta({100, 40});
    Rect()->set_anchoredPosition({7, 8});
    Run("calls = '' "
        "LuaUtility.DoSliderAnim(plain, 0.2, 0.75, function() calls = calls .. 's' end) "
        "LuaUtility.DoWidth(ui, 0.2, 300, true) "
        "LuaUtility.DoAnchorPosWithEase(ui, 0.2, 7, 8, 1, 100, function() calls = calls .. 'a' end) "
        "LuaUtility.DoRotateZWithRotateMode(plain, 0.2, 90, 1, 1, 0, function() calls = calls .. 'z' end) "
        "LuaUtility.DorouletteRotateAnim(plain, 1, 90, function() calls = calls .. 'r' end)");
    EXPECT_EQ(Value<std::string>("calls"), "r");  // no roulette tween on the object: at once
    Frames(6);
    // The slider and the rotation both end at 0.2 seconds and call back in the order they were
    // made. The position tween waits 100 ms first, so it comes last.
    EXPECT_EQ(Value<std::string>("calls"), "rsza");
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    // Only the width was asked for, so the height of 40 stays.
    EXPECT_EQ(Rect()->sizeDelta(), (Vector2{300, 40}));
    EXPECT_EQ(Rect()->anchoredPosition(), (Vector2{7, 8}));
    EXPECT_NEAR(plain->transform()->localRotation().eulerAngles().z, 90, 1e-3);
}

}  // namespace
