/*
 * Covers the building of tween paths from interface rectangles. QoroTweenPathPrefab converts the
 * position of each rectangle into the local space of an origin and stores it with a rule for
 * random offsets. GetPath then returns the stored points, or wraps them in a QoroTweenPath after
 * moving a given object under the origin and onto the first point. GetRandomPath draws shared
 * random vectors and lets each PathPoint apply its own rule to them. The fixture scales and moves
 * the origin, so a missing conversion shows up as a wrong number.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/Random.h"
#include "presentation/QoroTweenPath.h"
#include "presentation/QoroTweenPathPrefab.h"
#include "presentation/PresentationFixture.h"

using namespace platform;
using Prefab = QoroTweenPathPrefab;
using RT = TweenPointRandomType;

namespace {

struct TweenPathTest : PresentationTest {
    Camera* camera = nullptr;
    RectTransform* origin = nullptr;
    RectTransform* root = nullptr;

    void SetUp() override {
        PresentationTest::SetUp();
        camera = AddMainCamera();
        // A scaled, moved origin, so that its local space differs from the world.
        root = NewRect("Root", nullptr, {1280, 720});
        root->set_anchoredPosition({640, 360});
        origin = NewRect("Origin", root, {400, 400});
        origin->set_anchoredPosition({100, 50});
        // With this scale, 200 units between two rectangles under Root are 100 units in the
        // origin's space, while sizes given to AddRect are kept unscaled.
        origin->set_localScale({2, 2, 1});
    }
    // Targets are siblings of the origin, not its children, so their anchored position is not
    // already the expected answer.
    RectTransform* At(const std::string& name, Vector2 anchored, Vector2 size = {100, 100}) {
        auto* r = NewRect(name, root, size);
        r->set_anchoredPosition(anchored);
        return r;
    }
    // Where `r` lies in the origin's space.
    Vector3 InOrigin(RectTransform* r) const {
        // The expected value comes from the transforms alone, without the camera, as an
        // independent check on the screen-based conversion. Depth is dropped because path points
        // lie in the plane z = 0.
        Vector3 p = origin->InverseTransformPoint(r->position());
        return {p.x, p.y, 0};
    }
};

// Conversions through screen space lose some float precision, so positions are compared within a
// thousandth of a unit.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

}  // namespace

TEST_F(PresentationTest, TweenPathAddPointSetsPointsInRangeAndLogsOthers) {
    QoroTweenPath path;
    // AddPoint overwrites an existing slot and does not grow the path, so the path needs its size
    // beforehand.
    path.Path.resize(3);
    path.AddPoint(1, 4, 5);
    EXPECT_EQ(path.Path, (std::vector<Vector3>{{}, {4, 5, 0}, {}}));

    // The index 3 equals the length and is the first one out of range. Rejected calls change
    // nothing but the log.
    path.AddPoint(3, 1, 1);
    path.AddPoint(-1, 1, 1);
    QoroTweenPath none;
    none.AddPoint(0, 1, 1);
    EXPECT_EQ(path.Path, (std::vector<Vector3>{{}, {4, 5, 0}, {}}));
    EXPECT_EQ(log.errors, (std::vector<std::string>{"QoroTweenPath add point error index 3 > length 3",
                                                    "QoroTweenPath add point error index -1 > length 3",
                                                    "QoroTweenPath add point error index 0 > length 0"}));
}

TEST_F(TweenPathTest, AnchorPosIsTheTargetInTheParentsLocalSpace) {
    RectTransform* target = At("Target", {-300, 120});
    Vector2 got = Prefab::GetAnchorPos(camera, origin, target);
    ExpectNear(Vector3(got), InOrigin(target));
    EXPECT_TRUE(engineErrors.empty());

    struct Case {
        const Camera* cam;
        const RectTransform* parent;
        const RectTransform* world;
    };
    // Each null argument in turn gives the zero vector and one engine error, hence three equal
    // messages below.
    for (Case c : {Case{nullptr, origin, target}, Case{camera, nullptr, target}, Case{camera, origin, nullptr}})
        EXPECT_EQ(Prefab::GetAnchorPos(c.cam, c.parent, c.world), Vector2{});
    EXPECT_EQ(engineErrors, (std::vector<std::string>(3, "GetAnchorPos error")));
}

TEST_F(TweenPathTest, PointsAndRectsAreTakenInTheOriginsSpace) {
    RectTransform* a = At("A", {-200, 0});
    RectTransform* b = At("B", {300, -100}, {100, 40});
    Prefab prefab(origin);
    // The prefab finds the main camera by itself when it is constructed, so the camera has to
    // exist by then.
    EXPECT_EQ(prefab.MainCamera.get(), camera);
    // The component or its object's rectangle counts.
    auto* label = a->gameObject()->AddComponent<Behaviour>();
    ASSERT_TRUE(prefab.AddPoint(label, 15, RT::StandAlone));
    ASSERT_TRUE(prefab.AddRect(b, RT::CommonDir));
    ASSERT_EQ(prefab.PointLength(), 2);

    const Prefab::PathPoint& p = prefab.Points[0];
    EXPECT_EQ(p.PointType, TweenPointType::Point);
    ExpectNear(p.Point, InOrigin(a));
    EXPECT_EQ(p.RandomType, RT::StandAlone);
    EXPECT_EQ(p.RandomRange, 15);
    // Each kind of point uses one range field and leaves the other at zero: a radius for Point, a
    // width and height for Rect.
    EXPECT_EQ(p.RandomRectRange, Vector2{});
    const Prefab::PathPoint& r = prefab.Points[1];
    EXPECT_EQ(r.PointType, TweenPointType::Rect);
    ExpectNear(r.Point, InOrigin(b));
    EXPECT_EQ(r.RandomRange, 0);
    EXPECT_EQ(r.RandomRectRange, (Vector2{100, 40}));

    // Without a rectangle transform nothing is added.
    auto* plain = GameObject::Create("Plain")->AddComponent<Behaviour>();
    EXPECT_FALSE(prefab.AddPoint(plain, 1, RT::NoRandom));
    EXPECT_FALSE(prefab.AddRect(plain, RT::NoRandom));
    EXPECT_FALSE(prefab.AddPoint(nullptr, 1, RT::NoRandom));
    EXPECT_EQ(prefab.PointLength(), 2);
}

TEST_F(TweenPathTest, ExactPathKeepsThePointsAndPutsTheMoverOnTheFirst) {
    Prefab prefab(origin);
    // All three points carry a random rule, yet the exact path must ignore them.
    ASSERT_TRUE(prefab.AddPoint(At("A", {-200, 0}), 50, RT::StandAlone));
    ASSERT_TRUE(prefab.AddRect(At("B", {0, 200}, {80, 80}), RT::CommonVector));
    ASSERT_TRUE(prefab.AddPoint(At("C", {250, 10}), 30, RT::CommonDir));
    std::vector<Vector3> exact;
    for (auto& p : prefab.Points) exact.push_back(p.Point);
    EXPECT_EQ(prefab.GetPath(), exact);

    RectTransform* mover = At("Mover", {-500, -300}, {10, 10});
    // The second argument chooses between random and exact points; false asks for the exact ones.
    auto path = prefab.GetPath(mover, false);
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->Path, exact);
    EXPECT_EQ(path->MoveTran.get(), mover);
    // The mover becomes a child of the origin, so that path points, which are in the origin's
    // space, can be used directly as its anchored positions.
    EXPECT_EQ(mover->parent(), origin);
    EXPECT_EQ(mover->anchoredPosition(), (Vector2{exact[0].x, exact[0].y}));
}

TEST_F(TweenPathTest, OnePointPathPlacesTheMoverThere) {
    Prefab prefab(origin);
    ASSERT_TRUE(prefab.AddPoint(At("A", {-100, 100}), 0, RT::NoRandom));
    RectTransform* mover = At("Mover", {0, 0}, {10, 10});
    // Random points are asked for here, but the single point has the rule NoRandom and so comes
    // out unchanged.
    auto path = prefab.GetPath(mover, true);
    ASSERT_NE(path, nullptr);
    ASSERT_EQ(path->Path.size(), 1u);
    // Compared in world space: the probe stays under Root at the same anchored position as A,
    // while the mover now hangs under the scaled origin.
    ExpectNear(mover->position(), At("Probe", {-100, 100})->position());
}

TEST_F(TweenPathTest, NoPathWithoutPointsOrARectangleMover) {
    Prefab empty(origin);
    EXPECT_EQ(empty.GetPath(At("Mover", {}), false), nullptr);

    Prefab prefab(origin);
    ASSERT_TRUE(prefab.AddPoint(At("A", {}), 0, RT::NoRandom));
    EXPECT_EQ(prefab.GetPath(nullptr, false), nullptr);
    GameObject* plain = GameObject::Create("Plain");
    EXPECT_EQ(prefab.GetPath(plain->AddComponent<Behaviour>(), false), nullptr);
    // A refused mover must not have been moved under the origin before the failure was found.
    EXPECT_EQ(plain->transform()->parent(), nullptr);
}

TEST_F(PresentationTest, RandomOffsetsFollowEachPointsRule) {
    using PP = Prefab::PathPoint;
    // The circle vector has length 0.5 and the direction is the same vector at length 1, so the
    // results show which of the two lengths a rule uses.
    const Vector2 circle{0.3f, -0.4f}, dir{0.6f, -0.8f};
    const Vector3 c{10, 20, 0};
    // Offsets fixed by the shared vectors.
    struct Case {
        PP point;
        Vector3 expected;
    };
    // A Point with CommonVector scales the circle vector by its range: 10 * (0.3, -0.4) = (3, -4).
    // A Rect scales the unit direction by half its size, (0.6 * 50, -0.8 * 20) = (30, -16), where
    // the raw circle vector would give (15, -8). NoRandom and an unknown point type return the
    // point itself.
    std::vector<Case> fixed = {
        {{TweenPointType::Point, c, RT::CommonVector, 10, {}}, c + Vector3{3, -4}},
        {{TweenPointType::Point, c, RT::CommonVector, 20, {}}, c + Vector3{6, -8}},
        {{TweenPointType::Point, c, RT::NoRandom, 20, {}}, c},
        {{TweenPointType::Rect, c, RT::CommonDir, 0, {100, 40}}, c + Vector3{30, -16}},
        {{TweenPointType::Rect, c, RT::CommonVector, 0, {100, 40}}, c + Vector3{30, -16}},
        {{TweenPointType::Rect, c, RT::NoRandom, 0, {100, 40}}, c},
        {{static_cast<TweenPointType>(7), c, RT::StandAlone, 20, {100, 40}}, c},
    };
    for (auto& f : fixed) ExpectNear(f.point.GetRandomPoint(circle, dir), f.expected);
    PP rect{TweenPointType::Rect, c, RT::CommonDir, 0, {100, 40}};
    // A direction along x reaches exactly the middle of the rectangle's right edge, 50 = 100 / 2,
    // so the offset does not leave the area.
    ExpectNear(rect.GetRandomPoint({1, 0}, {1, 0}), c + Vector3{50, 0});

    // Fresh draws stay within their point's range.
    Random::InitState(7);
    PP standAlone{TweenPointType::Point, c, RT::StandAlone, 10, {}};
    PP commonDir{TweenPointType::Point, c, RT::CommonDir, 10, {}};
    PP area{TweenPointType::Rect, c, RT::StandAlone, 0, {100, 40}};
    for (int i = 0; i < 50; ++i) {
        Vector3 s = standAlone.GetRandomPoint(circle, dir) - c;
        // The small excess over 10 allows for float rounding when the length is computed.
        EXPECT_LE(s.magnitude(), 10.0001f);
        Vector3 d = commonDir.GetRandomPoint(circle, dir) - c;
        EXPECT_LE(d.magnitude(), 10.0001f);
        // A cross product of zero means the offset is parallel to dir, and the dot product below
        // rules out the opposite sense. Only the length is drawn afresh.
        EXPECT_NEAR(d.x * dir.y - d.y * dir.x, 0, 1e-4f);  // along the shared direction
        EXPECT_GE(d.x * dir.x + d.y * dir.y, 0);
        Vector3 a = area.GetRandomPoint(circle, dir) - c;
        // The limits are half of 100 x 40, as the point is the centre of the rectangle.
        EXPECT_LE(std::fabs(a.x), 50);
        EXPECT_LE(std::fabs(a.y), 20);
    }
}

TEST_F(TweenPathTest, RandomPathSharesOneVectorAmongCommonPoints) {
    Prefab prefab(origin);
    ASSERT_TRUE(prefab.AddPoint(At("A", {-200, 0}), 10, RT::CommonVector));
    ASSERT_TRUE(prefab.AddPoint(At("B", {200, 0}), 20, RT::CommonVector));
    ASSERT_TRUE(prefab.AddPoint(At("C", {0, 100}), 5, RT::NoRandom));
    // The exact path serves as the base from which each random offset is measured.
    std::vector<Vector3> exact = prefab.GetPath();
    Random::InitState(3);
    for (int i = 0; i < 10; ++i) {
        std::vector<Vector3> got = prefab.GetRandomPath();
        ASSERT_EQ(got.size(), 3u);
        Vector3 first = got[0] - exact[0], second = got[1] - exact[1];
        // One vector is drawn per path and scaled by each point's range. Since 20 is twice 10, the
        // second offset must be twice the first; separate draws would break this ratio.
        ExpectNear(second, first * 2);
        EXPECT_LE(first.magnitude(), 10.0001f);
        EXPECT_EQ(got[2], exact[2]);
    }
}
