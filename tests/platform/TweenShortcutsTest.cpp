/*
 * Tests the ready-made tweens for transforms, rectangles and canvas groups: moves, fades,
 * rotations, paths, punches and shakes. Each one reads its start from the component, writes back
 * to it every frame and registers that component as its target. The tests set a start state,
 * create the tween, step the engine by hand and compare the component at known moments. Where the
 * route matters as well as the goal, they also look at the state half way.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

using namespace platform;

namespace {

struct TweenShortcutsTest : ::testing::Test {
    ManualClock* clock = nullptr;
    std::unique_ptr<Engine> engine;

    void SetUp() override {
        // Clears the library's static state before this test has an engine of its own.
        Tweens::Reset();
        auto c = std::make_unique<ManualClock>();
        // Taken before the move below, which hands the clock to the engine.
        clock = c.get();
        engine = std::make_unique<Engine>(std::move(c));
    }
    void TearDown() override {
        // Ends tweens while the components they write to still exist.
        Tweens::Reset();
        engine.reset();
    }
    void Frame(double dt = 0.25) {
        clock->Advance(dt);
        engine->Step();
    }
    static RectTransform* NewRect(const char* name) {
        // The cast holds because CreateWith makes the object with a RectTransform as its
        // transform; an object from plain Create would not qualify.
        return static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name)->transform());
    }
};

// Same rotation, whichever sign the quaternion has.
bool SameRotation(Quaternion a, Quaternion b) {
    // For unit quaternions the dot product is the cosine of half the angle between them, so 0.9999
    // allows a difference of about 1.6 degrees. The absolute value is needed because q and -q are
    // the same rotation.
    return std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w) > 0.9999f;
}

// The product applies b first and then a. Note the order of the parts: glm's constructor takes w
// first, while Quaternion lists it last.
Quaternion Mul(Quaternion a, Quaternion b) {
    glm::quat q = glm::quat(a.w, a.x, a.y, a.z) * glm::quat(b.w, b.x, b.y, b.z);
    return {q.x, q.y, q.z, q.w};
}

// Turns vectors of either size into one type, so that a single table can hold results with one,
// two or three numbers.
std::vector<float> V(Vector3 v) {
    return {v.x, v.y, v.z};
}
std::vector<float> V(Vector2 v) {
    return {v.x, v.y};
}

TEST_F(TweenShortcutsTest, ShortcutsDriveTheirPropertyAndTargetTheComponent) {
    auto* parent = GameObject::Create("parent");
    // The offset parent tells world from local space: world x 14 is local x 4, so Move passes
    // local x 2 half way.
    parent->transform()->set_localPosition({10, 0, 0});
    Transform* child = GameObject::Create("child", parent->transform())->transform();
    Transform* plain = GameObject::Create("plain")->transform();
    RectTransform* rect = NewRect("rect");
    rect->set_anchoredPosition({2, 4});
    auto* group = rect->gameObject()->AddComponent<CanvasGroup>();

    // The tween is built by a function so that it starts only when its row is reached. Rows share
    // objects and pick up where the previous one stopped: AnchorPosX starts at the 6 left by
    // AnchorPos and passes 8, and AnchorPosY starts at that row's 8 and passes 4. Changing the
    // order of the rows changes the expected values.
    struct Case {
        std::string name;
        std::function<Tween&()> make;
        std::function<std::vector<float>()> read;
        std::vector<float> half, end;
        const Object* target;
    } cases[] = {
        {"Move",
         [&]() -> Tween& {
             return Tweens::Move(child, {14, 0, 0}, 1);
         },
         [&] { return V(child->localPosition()); },
         {2, 0, 0},
         {4, 0, 0},
         child},
        {"LocalMove",
         [&]() -> Tween& {
             return Tweens::LocalMove(plain, {4, -2, 6}, 1);
         },
         [&] { return V(plain->localPosition()); },
         {2, -1, 3},
         {4, -2, 6},
         plain},
        {"Scale",
         [&]() -> Tween& { return Tweens::Scale(plain, 3, 1); },
         [&] { return V(plain->localScale()); },
         {2, 2, 2},
         {3, 3, 3},
         plain},
        {"AnchorPos",
         [&]() -> Tween& {
             return Tweens::AnchorPos(rect, {6, 8}, 1);
         },
         [&] { return V(rect->anchoredPosition()); },
         {4, 6},
         {6, 8},
         rect},
        {"AnchorPosX",
         [&]() -> Tween& { return Tweens::AnchorPosX(rect, 10, 1); },
         [&] { return V(rect->anchoredPosition()); },
         {8, 8},
         {10, 8},
         rect},
        {"AnchorPosY",
         [&]() -> Tween& { return Tweens::AnchorPosY(rect, 0, 1); },
         [&] { return V(rect->anchoredPosition()); },
         {10, 4},
         {10, 0},
         rect},
        {"SizeDelta",
         [&]() -> Tween& {
             // The rectangle starts at 100 by 100, so half way to 50 by 300 is 75 by 200.
             return Tweens::SizeDelta(rect, {50, 300}, 1);
         },
         [&] { return V(rect->sizeDelta()); },
         {75, 200},
         {50, 300},
         rect},
        {"Fade",
         [&]() -> Tween& { return Tweens::Fade(group, 0, 1); },
         [&] { return std::vector<float>{group->alpha()}; },
         {0.5f},
         {0},
         group},
    };
    for (Case& c : cases) {
        // Without this the default OutQuad would already be at three quarters after half the time.
        Tween& t = c.make().SetEase(Ease::Linear);
        // The target is the component itself, not its game object, and IsTweening has to be asked
        // with the same object.
        EXPECT_EQ(t.target(), c.target) << c.name;
        EXPECT_TRUE(Tweens::IsTweening(c.target)) << c.name;
        Frame(0.5);
        EXPECT_EQ(c.read(), c.half) << c.name;
        Frame(0.5);
        EXPECT_EQ(c.read(), c.end) << c.name;
    }
    // A missing target is rejected when the tween is created, not at its first frame.
    EXPECT_THROW(Tweens::Move(nullptr, {}, 1), std::invalid_argument);
    EXPECT_THROW(Tweens::Fade(nullptr, 0, 1), std::invalid_argument);
}

TEST_F(TweenShortcutsTest, SnappingRoundsEveryFrame) {
    RectTransform* rect = NewRect("rect");
    // The last argument turns snapping on. It rounds what is written each frame, not only the end
    // value.
    Tweens::AnchorPos(rect, {10, 5}, 1, true).SetEase(Ease::Linear);
    Frame();
    EXPECT_EQ(rect->anchoredPosition(), (Vector2{3, 1}));  // 2.5 and 1.25, rounded
}

TEST_F(TweenShortcutsTest, RotateModes) {
    // Tilting by 90 degrees about x separates the object's own z axis from the world's. Only then
    // do the two add modes give different results: LocalAxisAdd multiplies the turn on the right
    // of the start rotation, WorldAxisAdd on the left.
    Quaternion tilted = Quaternion::Euler(90, 0, 0);
    struct Case {
        std::string name;
        Quaternion start;
        Vector3 euler;
        RotateMode mode;
        Quaternion half, end;
    } cases[] = {
        // From 350 to 10 the short way passes 0; beyond 360 it turns back through 180.
        {"Fast",
         Quaternion::Euler(0, 0, 350),
         {0, 0, 10},
         RotateMode::Fast,
         Quaternion::Euler(0, 0, 0),
         Quaternion::Euler(0, 0, 10)},
        {"FastBeyond360",
         Quaternion::Euler(0, 0, 350),
         {0, 0, 10},
         RotateMode::FastBeyond360,
         Quaternion::Euler(0, 0, 180),
         Quaternion::Euler(0, 0, 10)},
        {"LocalAxisAdd",
         tilted,
         {0, 0, 90},
         RotateMode::LocalAxisAdd,
         Mul(tilted, Quaternion::Euler(0, 0, 45)),
         Mul(tilted, Quaternion::Euler(0, 0, 90))},
        {"WorldAxisAdd",
         tilted,
         {0, 0, 90},
         RotateMode::WorldAxisAdd,
         Mul(Quaternion::Euler(0, 0, 45), tilted),
         Mul(Quaternion::Euler(0, 0, 90), tilted)},
    };
    for (const Case& c : cases) {
        Transform* t = GameObject::Create(c.name)->transform();
        t->set_localRotation(c.start);
        Tweens::LocalRotate(t, c.euler, 1, c.mode).SetEase(Ease::Linear);
        Frame(0.5);
        // The half-way check tells the modes apart where the ends agree: Fast and FastBeyond360
        // both finish at 10 degrees but pass 0 and 180.
        EXPECT_TRUE(SameRotation(t->localRotation(), c.half)) << c.name;
        Frame(0.5);
        EXPECT_TRUE(SameRotation(t->localRotation(), c.end)) << c.name;
    }
}

TEST_F(TweenShortcutsTest, RotateWorksInWorldSpace) {
    auto* parent = GameObject::Create("parent");
    parent->transform()->set_localRotation(Quaternion::Euler(0, 0, 90));
    Transform* child = GameObject::Create("child", parent->transform())->transform();
    Tweens::Rotate(child, {0, 0, 180}, 1);
    Frame(1);
    // The parent already contributes 90 of the 180 degrees asked for in world space, so 90 remain
    // for the child.
    EXPECT_TRUE(SameRotation(child->localRotation(), Quaternion::Euler(0, 0, 90)));
}

TEST_F(TweenShortcutsTest, PathsRunAtEvenSpeedThroughTheWaypoints) {
    Transform* t = GameObject::Create("linear")->transform();
    // The path begins at the object's current position, here the origin, which is not listed among
    // the waypoints. Two legs of 10 units in 2 s make 5 units per frame, so the corner is reached
    // exactly at the second frame.
    Tweens::LocalPath(t, {{10, 0, 0}, {10, 10, 0}}, 2).SetEase(Ease::Linear);
    std::vector<std::vector<float>> seen;
    for (int i = 0; i < 4; ++i) {
        Frame(0.5);
        seen.push_back(V(t->localPosition()));
    }
    EXPECT_EQ(seen, (std::vector<std::vector<float>>{{5, 0, 0}, {10, 0, 0}, {10, 5, 0}, {10, 10, 0}}));

    Transform* c = GameObject::Create("curved")->transform();
    Tweens::LocalPath(c, {{10, 0, 0}, {10, 10, 0}}, 2, PathType::CatmullRom).SetEase(Ease::Linear);
    Frame(0.5);
    EXPECT_LT(c->localPosition().y, -0.1f);  // the curve bends out before the corner
    Frame(0.5);
    // The two curved legs mirror each other, so half the time still leads to the middle waypoint.
    // A small tolerance is allowed here, while the final position must be exact.
    EXPECT_NEAR(c->localPosition().x, 10, 1e-3f);
    EXPECT_NEAR(c->localPosition().y, 0, 1e-3f);
    Frame(1);
    EXPECT_EQ(c->localPosition(), (Vector3{10, 10, 0}));

    Transform* r = GameObject::Create("relative")->transform();
    r->set_localPosition({1, 1, 0});
    // Relative waypoints are offsets from the start: (2, 0, 0) added to (1, 1, 0) ends at (3, 1,
    // 0).
    Tweens::LocalPath(r, {{2, 0, 0}}, 1).SetRelative();
    Transform* still = GameObject::Create("one point")->transform();
    still->set_localPosition({3, 3, 0});
    // The only waypoint is where the object already stands, so the path has no length to spread
    // over time. The position must stay put and must not become NaN.
    Tweens::LocalPath(still, {{3, 3, 0}}, 1);
    Frame(0.5);
    EXPECT_EQ(still->localPosition(), (Vector3{3, 3, 0}));
    Frame(0.5);
    EXPECT_EQ(r->localPosition(), (Vector3{3, 1, 0}));
}

TEST_F(TweenShortcutsTest, PunchSwingsBackSmallerAndEndsAtTheStart) {
    Transform* t = GameObject::Create("punched")->transform();
    t->set_localPosition({0, 1, 0});
    // The second is split into four swings of 0.25 s, so each frame lands on a turning point. The
    // strength fades from 9 to 6 to 3 to 0, and backward swings are halved by the last argument.
    // Around the start at 1 this gives +9, -3, +3 and 0.
    Tweens::PunchPosition(t, {0, 9, 0}, 1, 4, 0.5f);
    std::vector<float> ys;
    for (int i = 0; i < 4; ++i) {
        Frame();
        ys.push_back(t->localPosition().y);
    }
    ASSERT_EQ(ys.size(), 4u);
    EXPECT_FLOAT_EQ(ys[0], 10);     // the full punch
    EXPECT_FLOAT_EQ(ys[1], 1 - 3);  // half as far back, fading by a third
    EXPECT_FLOAT_EQ(ys[2], 1 + 3);
    EXPECT_FLOAT_EQ(ys[3], 1);
}

TEST_F(TweenShortcutsTest, ShakeIsRepeatableFromTheSeedAndFadesOut) {
    // Seeds the shared random generator before the shake is made, since the shake draws its
    // directions from it. Every run uses a new rectangle and records offsets from its start, over
    // 16 frames of 1/16 s that add up to the full second.
    auto run = [&](uint32_t seed) {
        Random::InitState(seed);
        RectTransform* rect = NewRect("shaken");
        rect->set_anchoredPosition({100, 100});
        Tweens::ShakeAnchorPos(rect, 1, {10, 20}, 20, 90);
        std::vector<Vector2> path;
        for (int i = 0; i < 16; ++i) {
            Frame(0.0625);
            path.push_back(rect->anchoredPosition() - Vector2{100, 100});
        }
        return path;
    };
    std::vector<Vector2> a = run(7), b = run(7), c = run(8);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // The last frame puts the rectangle back exactly, with no remainder from the shaking.
    EXPECT_EQ(a.back(), (Vector2{0, 0}));
    float early = 0, late = 0;
    // Skips the last sample, which is the exact zero checked above. Writing i + 1 < size also
    // avoids the unsigned wrap that size - 1 would have on an empty vector.
    for (size_t i = 0; i + 1 < a.size(); ++i) {
        // Each axis keeps to its own strength, 10 and 20, with a little room for rounding.
        EXPECT_LE(std::fabs(a[i].x), 10.001f);
        EXPECT_LE(std::fabs(a[i].y), 20.001f);
        // The reference picks which maximum to update: the first five samples count as early, the
        // other ten as late.
        float& peak = i < 5 ? early : late;
        peak = std::max(peak, a[i].magnitude());
    }
    EXPECT_GT(early, 5);
    EXPECT_LT(late, early);
}

}  // namespace
