/*
 * Checks a vertical layout whose children glide to new places instead of jumping. A rebuild places
 * a child at once when it has not placed it before; a child it knows gets a tween that moves it
 * down or up the column in the following frames. Until the engine has run its first frame, every
 * rebuild places at once. A manual clock drives the frames, so positions in the middle of a glide
 * can be worked out by hand, and most tests call the rebuild themselves to fix the moment it
 * happens.
 */
#include "ui/VerticalAnimateLayout.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/addressables/ComponentRegistry.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "ui/ListComponentTypes.h"

using namespace platform;
using CR = ComponentRegistry;

namespace {

RectTransform* AddRect(const std::string& name, Transform* parent, Vector2 size) {
    auto* rt = static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name, parent)->transform());
    rt->set_sizeDelta(size);
    return rt;
}

// Insets of a child placed by a layout: from the parent's left and top edges.
float Left(const RectTransform* r) {
    // The anchored position belongs to the pivot, so the part of the width left of the pivot is
    // taken off. The result is an inset from the parent only while the child is anchored to the
    // parent's upper left corner, as the layout does when it places one.
    return r->anchoredPosition().x - r->sizeDelta().x * r->pivot().x;
}
float Top(const RectTransform* r) {
    // The y axis points up, so a child below the top edge has a negative position. With a height
    // of 40, a pivot of 0.5 and an anchored y of -70, the top is at 70 - 20 = 50.
    return -r->anchoredPosition().y - r->sizeDelta().y * (1 - r->pivot().y);
}

struct ColumnSetup {
    RectOffset padding;
    float spacing;
    TextAnchor align;
    bool controlWidth, controlHeight, expandWidth, expandHeight;
};

// Takes the common base class, so that the plain column and the animated one get the same settings
// through the same calls.
void Configure(HorizontalOrVerticalLayoutGroup& g, const ColumnSetup& c) {
    g.set_padding(c.padding);
    g.set_spacing(c.spacing);
    g.set_childAlignment(c.align);
    g.set_childControlWidth(c.controlWidth);
    g.set_childControlHeight(c.controlHeight);
    g.set_childForceExpandWidth(c.expandWidth);
    g.set_childForceExpandHeight(c.expandHeight);
}

struct VerticalAnimateLayoutTest : ::testing::Test {
    ManualClock* clock = nullptr;
    std::unique_ptr<Engine> engine;
    int errors = 0;
    int receiver = 0;

    void SetUp() override {
        auto c = std::make_unique<ManualClock>();
        // The engine takes ownership of the clock on the next line; this plain pointer is good
        // only as long as the engine lives.
        clock = c.get();
        engine = std::make_unique<Engine>(std::move(c));
        // The receiver captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        receiver = Debug::AddReceiver([this](const std::string&, const std::string&, LogType t) {
            if (t == LogType::Error || t == LogType::Exception) ++errors;
        });
    }
    void TearDown() override {
        Debug::RemoveReceiver(receiver);
        // The tweens go while the objects they move still exist, then the engine, and last the
        // static state of the rebuilder and the registry, which would otherwise carry over into
        // the next test.
        Tweens::Reset();
        engine.reset();
        LayoutRebuilder::ResetForTests();
        CR::ResetForTests();
    }
    void Frame(double seconds = 0.1) {
        // The clock moves first, so that the step already sees the time that has passed.
        clock->Advance(seconds);
        engine->Step();
    }

    // A column of children of the given heights, 60 wide, with their own
    // heights kept and no expansion: what moves is easy to follow.
    VerticalAnimateLayout* Column(std::vector<float> heights, std::vector<RectTransform*>& kids) {
        RectTransform* root = AddRect("column", nullptr, {200, 400});
        auto* layout = root->gameObject()->AddComponent<VerticalAnimateLayout>();
        // With no padding and a spacing of 10, three children of height 40 have their tops at 0,
        // 50 and 100.
        Configure(*layout, {{}, 10, TextAnchor::UpperLeft, false, false, false, false});
        for (size_t i = 0; i < heights.size(); ++i)
            kids.push_back(AddRect("item" + std::to_string(i), root, {60, heights[i]}));
        return layout;
    }
    // Runs the pass right away, outside a frame, so a glide started here already moves in the next
    // frame. A glide started by a forced refresh begins inside a frame and moves one frame later.
    void Rebuild(LayoutGroup* g) { LayoutRebuilder::ForceRebuildLayoutImmediate(g->rectTransform()); }
};

TEST_F(VerticalAnimateLayoutTest, PlacesLikeThePlainColumnUntilTheFrameLoopRuns) {
    const ColumnSetup cases[] = {
        {{}, 0, TextAnchor::UpperLeft, true, true, true, true},
        {{10, 20, 5, 15}, 8, TextAnchor::UpperLeft, true, true, false, false},
        {{4, 4, 30, 0}, 12, TextAnchor::MiddleCenter, false, false, false, false},
        {{0, 10, 0, 10}, 5, TextAnchor::LowerRight, true, false, false, true},
        {{6, 0, 2, 2}, 3, TextAnchor::UpperRight, false, true, true, false},
    };
    // Before the first frame every pass places at once; after it, a column's
    // first pass does too, as nothing was placed before.
    for (bool playing : {false, true}) {
        if (playing) Frame();
        for (size_t n = 0; n < std::size(cases); ++n) {
            SCOPED_TRACE(
                std::string(playing ? "first pass while playing, case " : "before the first frame, case ") +
                std::to_string(n));
            std::vector<RectTransform*> kids[2];
            LayoutGroup* groups[2];
            // Two columns are built alike, the plain one at index 0 as the reference and the
            // animated one at index 1.
            for (int g = 0; g < 2; ++g) {
                RectTransform* root = AddRect("column", nullptr, {300, 400});
                HorizontalOrVerticalLayoutGroup* group;
                if (g == 0)
                    group = root->gameObject()->AddComponent<VerticalLayoutGroup>();
                else
                    group = root->gameObject()->AddComponent<VerticalAnimateLayout>();
                Configure(*group, cases[n]);
                groups[g] = group;
                const float heights[] = {40, 70, 25};
                for (int i = 0; i < 3; ++i) {
                    RectTransform* k =
                        AddRect("item" + std::to_string(i), root, {50.0f + 30 * i, heights[i]});
                    // With the pivot off the centre, a mistake in turning an edge into a position
                    // would show up.
                    k->set_pivot({0.3f, 0.7f});
                    auto* e = k->gameObject()->AddComponent<LayoutElement>();
                    e->set_minHeight(20);
                    e->set_preferredHeight(heights[i] + 10);
                    e->set_preferredWidth(90);
                    // Only the middle child is flexible, so spare height is not shared out evenly.
                    if (i == 1) e->set_flexibleHeight(2);
                    kids[g].push_back(k);
                }
            }
            // Anchors and sizes are compared along with positions, since the same place can be
            // expressed by different anchors. The values must be exactly equal, not just close.
            auto same = [&](const char* when) {
                SCOPED_TRACE(when);
                for (int i = 0; i < 3; ++i) {
                    EXPECT_EQ(kids[1][i]->anchorMin(), kids[0][i]->anchorMin()) << i;
                    EXPECT_EQ(kids[1][i]->anchorMax(), kids[0][i]->anchorMax()) << i;
                    EXPECT_EQ(kids[1][i]->anchoredPosition(), kids[0][i]->anchoredPosition()) << i;
                    EXPECT_EQ(kids[1][i]->sizeDelta(), kids[0][i]->sizeDelta()) << i;
                }
            };
            for (LayoutGroup* g : groups) Rebuild(g);
            same("first pass");
            // Left out while playing, because there a second pass starts glides and is meant to
            // differ from the plain column.
            if (!playing) {
                // A second pass after a change still jumps, as the plain column does.
                for (auto& k : kids)
                    k[0]->gameObject()->GetComponent<LayoutElement>()->set_preferredHeight(120);
                for (LayoutGroup* g : groups) Rebuild(g);
                same("after a change");
            }
            for (LayoutGroup* g : groups) Destroy(g->gameObject());
        }
    }
}

TEST_F(VerticalAnimateLayoutTest, MovedChildrenGlideToTheirNewPlaces) {
    std::vector<RectTransform*> kids;
    VerticalAnimateLayout* layout = Column({40, 40, 40}, kids);
    // From this frame on the column may animate. The rebuild after it is still the first pass and
    // so places the children at once.
    Frame();
    Rebuild(layout);
    ASSERT_FLOAT_EQ(Top(kids[1]), 50);
    ASSERT_FLOAT_EQ(Top(kids[2]), 100);
    const float left = Left(kids[1]);

    // The first child grows by 50: the others are to move down by 50. A forced
    // refresh rebuilds every frame; those rebuilds must not restart the glide.
    kids[0]->set_sizeDelta({60, 90});
    layout->ForceRefresh();
    // A glide takes 0.5 s by default, so a frame covers a fifth of it: 2 × 0.2² = 0.08, 2 × 0.4² =
    // 0.32, then 1 - 2 × 0.4² = 0.68. At 0.08 the second child has moved from 50 to 54. The
    // repeated 1 shows that it stays there.
    struct Step {
        float progress;  // of the in-out quadratic ease after each 0.1 s frame
    };
    // The tween is made in the late phase of the first frame and runs from the next.
    for (Step s : {Step{0}, Step{0.08f}, Step{0.32f}, Step{0.68f}, Step{0.92f}, Step{1}, Step{1}}) {
        Frame();
        EXPECT_NEAR(Top(kids[1]), 50 + 50 * s.progress, 1e-3) << s.progress;
        EXPECT_NEAR(Top(kids[2]), 100 + 50 * s.progress, 1e-3) << s.progress;
        EXPECT_FLOAT_EQ(Top(kids[0]), 0);
        EXPECT_FLOAT_EQ(Left(kids[1]), left);
    }
    // Only the place is animated; the height the child had is kept.
    EXPECT_FLOAT_EQ(kids[1]->sizeDelta().y, 40);
    EXPECT_EQ(errors, 0);
}

TEST_F(VerticalAnimateLayoutTest, GlideKeepsTheChildsSideAndFollowsTimeAndEaseSettings) {
    std::vector<RectTransform*> kids;
    VerticalAnimateLayout* layout = Column({40, 40}, kids);
    // At this linear pace a frame of 0.1 s covers half the way, so the growth of 20 below takes
    // the second child from 50 to 60 and then 70.
    layout->AnimateTime = 0.2f;
    layout->ease = Ease::Linear;
    Frame();
    Rebuild(layout);
    const Vector2 anchors = kids[1]->anchorMin();
    const float left = Left(kids[1]);

    // Across the column a child placed before keeps its place, even when the
    // alignment would now put it elsewhere.
    layout->set_childAlignment(TextAnchor::UpperRight);
    kids[0]->set_sizeDelta({60, 60});
    Rebuild(layout);
    EXPECT_FLOAT_EQ(Left(kids[1]), left);
    EXPECT_EQ(kids[1]->anchorMin(), anchors);
    // Checked before the frame is stepped: the first value is the old place, as the rebuild itself
    // must not move the child.
    for (float top : {50.0f, 60.0f, 70.0f, 70.0f}) {
        EXPECT_NEAR(Top(kids[1]), top, 1e-3);
        Frame();
    }
}

TEST_F(VerticalAnimateLayoutTest, ChildAddedMidGlideJoinsAtOnceAndTheOthersRetarget) {
    std::vector<RectTransform*> kids;
    VerticalAnimateLayout* layout = Column({40, 40, 40}, kids);
    Frame();
    Rebuild(layout);
    kids[0]->set_sizeDelta({60, 90});
    Rebuild(layout);  // b: 50 -> 100, c: 100 -> 150
    Frame();
    Frame();
    // After two of five frames the glide is 0.32 of the way, which puts the second child at about
    // 66.
    ASSERT_GT(Top(kids[1]), 50);
    ASSERT_LT(Top(kids[1]), 100);

    RectTransform* added = AddRect("added", layout->rectTransform(), {60, 30});
    // Far from any place in the column, so the checks below can only pass if the rebuild has
    // placed the child.
    added->set_anchoredPosition({500, 500});
    // The order of siblings is the order in the column: the newcomer follows the first child at 90
    // + 10 = 100 and pushes the next one to 100 + 30 + 10 = 140.
    added->SetSiblingIndex(1);
    // Shorter than what is left of the first glides, which must not outlive them.
    layout->AnimateTime = 0.2f;
    Rebuild(layout);  // added: 100; b: 100 -> 140; c: 150 -> 190
    EXPECT_FLOAT_EQ(Top(added), 100);
    EXPECT_FLOAT_EQ(Left(added), Left(kids[0]));
    // The superseded glides are gone: nothing pulls a child back below its last target.
    for (int i = 0; i < 5; ++i) {
        Frame();
        EXPECT_GE(Top(kids[1]), 100 - 1e-3) << i;
        EXPECT_LE(Top(kids[1]), 140 + 1e-3) << i;
        EXPECT_GE(Top(kids[2]), 150 - 1e-3) << i;
        EXPECT_FLOAT_EQ(Top(added), 100) << i;
    }
    for (int i = 0; i < 5; ++i) Frame();
    // The new glides take two frames, while the old ones had three to go. An old one left running
    // would have had the last word and put this child back at 100.
    EXPECT_FLOAT_EQ(Top(kids[1]), 140);
    EXPECT_FLOAT_EQ(Top(kids[2]), 190);
}

TEST_F(VerticalAnimateLayoutTest, ChildRemovedMidGlideDropsItsGlideAndTheRestCloseUp) {
    std::vector<RectTransform*> kids;
    VerticalAnimateLayout* layout = Column({40, 40, 40, 40}, kids);
    Frame();
    Rebuild(layout);
    kids[0]->set_sizeDelta({60, 90});
    Rebuild(layout);  // b: 50 -> 100, c: 100 -> 150, d: 150 -> 200
    Frame();
    Frame();

    Destroy(kids[1]->gameObject());  // gliding itself
    Rebuild(layout);                 // c: 150 -> 100, d: 200 -> 150
    Frame();
    // Three glides were running. The one of the destroyed child has to be dropped so that it does
    // not write to an object that is gone, and the other two have to be replaced, not joined by a
    // second pair.
    EXPECT_EQ(Tweens::ActiveCount(), 2);  // the glides of c and d only
    for (int i = 0; i < 8; ++i) Frame();
    // Without the second child the third belongs at 90 + 10 = 100 and the fourth at 100 + 40 + 10
    // = 150.
    EXPECT_FLOAT_EQ(Top(kids[2]), 100);
    EXPECT_FLOAT_EQ(Top(kids[3]), 150);
    EXPECT_EQ(errors, 0);

    // A child that is gone leaves nothing behind: a newcomer is placed at once.
    RectTransform* added = AddRect("added", layout->rectTransform(), {60, 40});
    Rebuild(layout);
    // Right below the last child: 150 + 40 + 10 = 200, reached without a single frame.
    EXPECT_FLOAT_EQ(Top(added), 200);
}

TEST_F(VerticalAnimateLayoutTest, ForcedRefreshRebuildsEveryFrameForItsTime) {
    std::vector<RectTransform*> kids;
    VerticalAnimateLayout* layout = Column({40}, kids);
    Frame();
    Rebuild(layout);
    layout->refreshTotalTime = 0.8f;
    layout->ForceRefresh();
    // A newcomer is placed by the first rebuild that sees it; frames are 0.3 s,
    // and the frame past the refresh time still rebuilds.
    struct Step {
        bool rebuilt, stillForced;
    };
    // The refresh lasts 0.8 s. After 0.3 and 0.6 s it goes on; the third frame reaches 0.9 s,
    // still rebuilds and then clears the flag; the fourth does nothing.
    const Step steps[] = {{true, true}, {true, true}, {true, false}, {false, false}};
    for (size_t i = 0; i < std::size(steps); ++i) {
        RectTransform* added = AddRect("added" + std::to_string(i), layout->rectTransform(), {60, 40});
        added->set_anchoredPosition({500, 500});
        Frame(0.3);
        // Children of 40 with a spacing of 10 put the newcomer of round i at 50 × (i + 1). The
        // last round shows that adding a child does not by itself rebuild the column here, so the
        // earlier placements come from the forced refresh.
        EXPECT_EQ(Top(added) == 50.0f * (i + 1), steps[i].rebuilt) << i;
        EXPECT_EQ(layout->forceFresh, steps[i].stillForced) << i;
    }
}

TEST_F(VerticalAnimateLayoutTest, DisabledItForgetsItsChildrenWhichThenJumpOnce) {
    std::vector<RectTransform*> kids;
    VerticalAnimateLayout* layout = Column({40, 40}, kids);
    Frame();
    Rebuild(layout);
    layout->set_enabled(false);
    layout->set_enabled(true);
    kids[0]->set_sizeDelta({60, 90});
    Rebuild(layout);
    // The second child would glide if it were still known. As a new one it goes straight to 90 +
    // 10 = 100.
    EXPECT_FLOAT_EQ(Top(kids[1]), 100);
}

TEST_F(VerticalAnimateLayoutTest, TemplatesSetTheColumnAndTheGlide) {
    // Has to come before the lookup below, which finds the type by its name.
    RegisterListComponentTypes();
    GameObject* go = GameObject::CreateWith<RectTransform>("column");
    rapidjson::Document d;
    // The alignment and the ease are given as numbers, 4 for MiddleCenter and 1 for Linear.
    // childControlWidth is left out on purpose, to show that a field the template does not name
    // keeps its default of true.
    d.Parse(R"({"padding": [1, 2, 3, 4], "spacing": 6, "childAlignment": 4, "childControlHeight": false,
                "childForceExpandWidth": false, "AnimateTime": 0.25, "ease": 1, "refreshTotalTime": 2})");
    const CR::Entry* e = CR::Find("VerticalAnimateLayout");
    ASSERT_NE(e, nullptr);
    // Adds the component to the object and reads its fields in one call.
    e->add(*go, d);
    auto* l = go->GetComponent<VerticalAnimateLayout>();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->padding(), (RectOffset{1, 2, 3, 4}));
    EXPECT_FLOAT_EQ(l->spacing(), 6);
    EXPECT_EQ(l->childAlignment(), TextAnchor::MiddleCenter);
    EXPECT_FALSE(l->childControlHeight());
    EXPECT_TRUE(l->childControlWidth());
    EXPECT_FALSE(l->childForceExpandWidth());
    EXPECT_FLOAT_EQ(l->AnimateTime, 0.25f);
    EXPECT_EQ(l->ease, Ease::Linear);
    EXPECT_FLOAT_EQ(l->refreshTotalTime, 2);

    // Defaults, and a copy keeps the settings.
    GameObject* plain = GameObject::CreateWith<RectTransform>("plain");
    rapidjson::Document empty;
    empty.Parse("{}");
    e->add(*plain, empty);
    auto* p = plain->GetComponent<VerticalAnimateLayout>();
    EXPECT_FLOAT_EQ(p->AnimateTime, 0.5f);
    EXPECT_EQ(p->ease, Ease::InOutQuad);
    EXPECT_FLOAT_EQ(p->refreshTotalTime, 1);
    auto copy = l->Clone();
    // The clone belongs to no object; copy owns it, and this pointer is only a typed view of it.
    auto* c = dynamic_cast<VerticalAnimateLayout*>(copy.get());
    ASSERT_NE(c, nullptr);
    EXPECT_FLOAT_EQ(c->AnimateTime, 0.25f);
    EXPECT_EQ(c->ease, Ease::Linear);
    EXPECT_FLOAT_EQ(c->spacing(), 6);

    rapidjson::Document bad;
    bad.Parse(R"({"ease": 36})");
    // A number that is no accepted ease is refused with an exception rather than stored.
    EXPECT_THROW(e->add(*GameObject::CreateWith<RectTransform>("bad"), bad), std::invalid_argument);
}

}  // namespace
