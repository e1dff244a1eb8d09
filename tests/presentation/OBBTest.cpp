/*
 * Checks the overlap test between two rotated rectangles, the world corners it rests on and the
 * log lines of its debug mode. Boxes are made under one root from a centre, a size and an angle,
 * then compared in pairs. The tests pin down that touching counts as overlapping, that the answer
 * is the same in both directions and that transform changes show in the next call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/EzDebug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"
#include "presentation/editor/OBB.h"

using platform::GameObject;
using platform::RectTransform;
using platform::Vector2;

namespace {

struct OBBTest : ::testing::Test {
    // Declared before the root because members are initialised in order and the root object is
    // created in a running engine.
    platform::Engine engine;
    GameObject* root = GameObject::CreateWith<RectTransform>("Root");

    // The position is the box's centre in its parent and the angle is in degrees about z. Without
    // a parent the box goes under the unscaled root, so its numbers are world units.
    OBB* Box(Vector2 pos, Vector2 size, float rot = 0, GameObject* parent = nullptr) {
        auto* go = GameObject::CreateWith<RectTransform>("Box", (parent ? parent : root)->transform());
        auto* rect = static_cast<RectTransform*>(go->transform());
        rect->set_sizeDelta(size);
        rect->set_anchoredPosition(pos);
        rect->set_localRotation(platform::Quaternion::Euler(0, 0, rot));
        return go->AddComponent<OBB>();
    }
};

struct Case {
    const char* what;
    Vector2 posA, sizeA;
    float rotA;
    Vector2 posB, sizeB;
    float rotB;
    bool overlaps;
};

TEST_F(OBBTest, OverlapFollowsTheSeparatingAxes) {
    // A 100-unit square turned by 45 degrees reaches 70.7 from its centre. At x = 115 its tip is
    // at 44.3, inside the side at 50; at 125 it is at 54.3, clear of it. Along the diagonal the
    // fixed square ends at 70.7: a diamond at (100, 100) begins at 141.4 - 50 = 91.4 and is apart,
    // one at (80, 80) begins at 63.1 and overlaps.
    const Case cases[] = {
        {"edges touching", {0, 0}, {100, 100}, 0, {100, 0}, {100, 100}, 0, true},
        {"half a unit apart", {0, 0}, {100, 100}, 0, {100.5f, 0}, {100, 100}, 0, false},
        {"corners touching", {0, 0}, {100, 100}, 0, {100, 100}, {100, 100}, 0, true},
        {"one inside the other", {0, 0}, {300, 300}, 0, {10, -20}, {50, 40}, 0, true},
        {"diamond tip in a side", {0, 0}, {100, 100}, 0, {115, 0}, {100, 100}, 45, true},
        {"diamond tip clear of a side", {0, 0}, {100, 100}, 0, {125, 0}, {100, 100}, 45, false},
        // The boxes' outlines overlap on x and on y; only a diagonal edge separates them.
        {"diamond off a corner", {0, 0}, {100, 100}, 0, {100, 100}, {100, 100}, 45, false},
        {"diamond over a corner", {0, 0}, {100, 100}, 0, {80, 80}, {100, 100}, 45, true},
        {"both rotated, apart", {0, 0}, {100, 20}, 30, {0, 60}, {100, 20}, 30, false},
        {"both rotated, crossing", {0, 0}, {200, 20}, 30, {0, 0}, {200, 20}, -30, true},
        {"zero width inside", {0, 0}, {100, 100}, 0, {0, 0}, {0, 50}, 0, true},
        {"zero width outside", {0, 0}, {100, 100}, 0, {80, 0}, {0, 50}, 0, false},
        {"zero size on an edge", {0, 0}, {100, 100}, 0, {50, 0}, {0, 0}, 0, true},
    };
    for (const Case& c : cases) {
        OBB* a = Box(c.posA, c.sizeA, c.rotA);
        OBB* b = Box(c.posB, c.sizeB, c.rotB);
        EXPECT_EQ(a->Overlaps(*b), c.overlaps) << c.what;
        // The axes come from the edges of both boxes, so swapping the two changes the order of the
        // work but must not change the answer.
        EXPECT_EQ(b->Overlaps(*a), c.overlaps) << c.what << " (swapped)";
    }
}

TEST_F(OBBTest, CornersAreInWorldSpace) {
    auto* scaled = GameObject::CreateWith<RectTransform>("Scaled", root->transform());
    scaled->transform()->set_localScale({2, 2, 1});
    OBB* big = Box({0, 0}, {100, 100}, 0, scaled);  // spans -100 .. 100 in the world
    OBB* near = Box({140, 0}, {100, 100});          // spans 90 .. 190
    EXPECT_TRUE(big->Overlaps(*near));
    // Back at scale 1 the same box spans -50 .. 50 and misses the other, which starts at 90.
    // Corners kept from the first call would still report an overlap.
    scaled->transform()->set_localScale({1, 1, 1});
    EXPECT_FALSE(big->Overlaps(*near));

    OBB* turned = Box({10, 20}, {100, 40}, 90);
    // The size stays the unrotated one, although the box now stands 40 wide and 100 high in the
    // world.
    EXPECT_EQ(turned->size(), Vector2(100, 40));
    // The quarter turn takes (-50, -20) to (20, -50), and adding the position (10, 20) gives (30,
    // -30). The opposite corner (50, 20) goes to (-20, 50) and ends at (-10, 70).
    EXPECT_NEAR(turned->P0().x, 30, 1e-3f);  // local (-50, -20) turned a quarter
    EXPECT_NEAR(turned->P0().y, -30, 1e-3f);
    EXPECT_NEAR(turned->P2().x, -10, 1e-3f);
    EXPECT_NEAR(turned->P2().y, 70, 1e-3f);
}

TEST_F(OBBTest, DiagnosisLogsTheChosenAxisOnly) {
    struct Lines : ILogger {
        std::vector<std::string> lines;
        void Log(const std::string& m, const std::string&, LogType) override { lines.push_back(m); }
        void Release() override {}
    } log;
    EzDebug::SetLogger(&log);
    OBB* a = Box({0, 0}, {100, 100});
    OBB* b = Box({150, 0}, {100, 100});
    EXPECT_FALSE(a->Overlaps(*b));
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(a->mDebugInternalAxisIndex, 0);

    a->enableDebug = true;
    a->debug_axisIndex = 0;
    EXPECT_FALSE(a->Overlaps(*b));
    // The logger lives on this test's stack, so it is detached before it goes out of scope.
    EzDebug::SetLogger(nullptr);
    // The counter ends at 4 although axis 0 already separates the boxes: with debugging on, the
    // walk goes through the two axes of each box.
    EXPECT_EQ(a->mDebugInternalAxisIndex, 4);
    std::string frame = std::to_string(platform::Time::frameCount());
    // On the chosen axis the boxes span -50 .. 50 and 100 .. 200, so no end of one lies within the
    // other. Both directions are tested because a span that contains the other has neither of its
    // own ends inside it.
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "(yMin >= xMin && yMin <= xMax): False frame count: " + frame,
                             "(yMax >= xMin && yMax <= xMax): False frame count: " + frame,
                             "(xMin >= yMin && xMin <= yMax): False frame count: " + frame,
                             "(xMax >= yMin && xMax <= yMax): False frame count: " + frame,
                         }));
}

}  // namespace
