/*
 * Checks the list helpers, random insertion, box tests and rect cast of QoroExtendFun, plus two
 * relations between constants in QOROConst. The list test works on one vector from top to bottom,
 * so its steps depend on their order. RandomInsert runs on a stub generator that records the range
 * it is asked for.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/QOROConst.h"
#include "framework/QoroExtendFun.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace {

using V = std::vector<int>;

TEST(QoroExtendFun, ListHelpers) {
    V list{1, 2};
    // Duplicates are dropped against the target and inside the merged list: 2 is already there,
    // and of the two 3s one is added.
    QoroExtendFun::MergeList(list, V{2, 3, 3});
    EXPECT_EQ(list, (V{1, 2, 3}));
    EXPECT_EQ(QoroExtendFun::ConcatToString(list), "1,2,3");
    EXPECT_EQ(QoroExtendFun::ConcatToString(V{}), "");

    EXPECT_TRUE(QoroExtendFun::IsListNullOrEmpty<int>(nullptr));
    EXPECT_EQ(QoroExtendFun::GetLast<int>(nullptr), 0);
    EXPECT_EQ(QoroExtendFun::GetLast(&list), 3);
    // Pop takes from the front and PopLast from the back, which leaves just the 2 for RemoveLast.
    EXPECT_EQ(QoroExtendFun::Pop(list), 1);
    EXPECT_EQ(QoroExtendFun::PopLast(list), 3);
    QoroExtendFun::RemoveLast(list);
    EXPECT_TRUE(QoroExtendFun::IsListNullOrEmpty(&list));
    QoroExtendFun::RemoveLast(list);  // nothing to remove
    EXPECT_THROW(QoroExtendFun::Pop(list), std::out_of_range);
    EXPECT_THROW(QoroExtendFun::PopLast(list), std::out_of_range);
}

TEST(QoroExtendFun, RandomInsertDrawsBothEnds) {
    struct Fixed {
        int at;
        int min = -1, max = -1;
        int Next(int lo, int hi) {
            min = lo;
            max = hi;
            return at;
        }
    };
    for (int at : {0, 2}) {
        V list{1, 2};
        Fixed rng{at};
        QoroExtendFun::RandomInsert(list, 9, rng);
        EXPECT_EQ(rng.min, 0);
        EXPECT_EQ(rng.max, 3);  // exclusive: positions 0, 1 and 2
        EXPECT_EQ(list[at], 9);
    }
    V empty;
    // Position 5 would be out of range for an empty list; min staying at -1 shows that Next was
    // not called.
    Fixed unused{5};
    QoroExtendFun::RandomInsert(empty, 4, unused);
    EXPECT_EQ(empty, (V{4}));
    EXPECT_EQ(unused.min, -1);
}

TEST(QoroExtendFun, BoxContainmentIncludesTheFaces) {
    using platform::Bounds;
    using platform::Vector3;
    const Bounds box({0, 0, 0}, {10, 10, 0});  // flat, as the rect bounds are
    struct Case {
        Bounds other;
        bool inside;
    };
    // The box spans -5 to 5 in x and y. The third case spans x 2 to 6 and passes the face at 5;
    // the fourth has z from -1 to 1 and leaves the flat box.
    for (const Case& c : {Case{Bounds({1, 1, 0}, {2, 2, 0}), true}, Case{Bounds({0, 0, 0}, {10, 10, 0}), true},
                          Case{Bounds({4, 0, 0}, {4, 2, 0}), false}, Case{Bounds({0, 0, 0}, {2, 2, 2}), false},
                          Case{Bounds({20, 20, 0}, {1, 1, 0}), false}})
        EXPECT_EQ(QoroExtendFun::IsContains(box, c.other), c.inside) << c.other.center().x << "," << c.other.size().x;

    Bounds grown = box;
    grown.Encapsulate(Vector3(8, -7, 1));
    // Spans x -11 to -9 and y -1 to 1, so it moves nothing but the minimum x.
    grown.Encapsulate(Bounds({-10, 0, 0}, {2, 2, 0}));
    EXPECT_EQ(grown.min(), Vector3(-11, -7, 0));
    EXPECT_EQ(grown.max(), Vector3(8, 5, 1));
    EXPECT_TRUE(box.Intersects(Bounds({6, 0, 0}, {2, 2, 0})));  // touching at x = 5
    EXPECT_FALSE(box.Intersects(Bounds({6.5f, 0, 0}, {2, 2, 0})));
}

TEST(QoroExtendFun, AsRectTransformOnlyForRects) {
    platform::Engine engine;
    auto* plain = platform::GameObject::Create("plain")->transform();
    auto* rect = platform::GameObject::CreateWith<platform::RectTransform>("rect")->transform();
    EXPECT_EQ(QoroExtendFun::AsRectTransform(plain), nullptr);
    EXPECT_EQ(QoroExtendFun::AsRectTransform(rect), rect);
    EXPECT_EQ(QoroExtendFun::AsRectTransform(nullptr), nullptr);
}

TEST(QOROConst, TheStandardViewSpansTheTableWidth) {
    // The left edge lies at minus the half width, so subtracting it adds the half width to the
    // right border.
    EXPECT_EQ(QOROConst::HORIZONAL_RIGHT_BORDER - -QOROConst::HALF_SCREEN_WIDTH, QOROConst::HORIZONAL_TABLE_WIDTH);
    EXPECT_EQ(QOROConst::CardV4[3], platform::Vector3(QOROConst::CardRect.xMax(), QOROConst::CardRect.yMax(), 0));
}

}  // namespace
