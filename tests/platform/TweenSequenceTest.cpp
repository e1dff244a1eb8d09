/*
 * Tests sequences, which place tweens, pauses and callbacks on one timeline and play them as a
 * single tween. Each test builds a sequence, then moves a manual clock and steps the engine, so
 * the values after a frame can be worked out exactly. Once placed, a part follows its sequence:
 * the sequence alone counts as active, and stopping or killing the part directly has no effect.
 * The timeline can be changed only until the sequence starts to play.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"

using namespace platform;

namespace {

struct TweenSequenceTest : ::testing::Test {
    ManualClock* clock = nullptr;
    std::unique_ptr<Engine> engine;
    std::vector<std::string> events;

    void SetUp() override {
        // The tween library keeps static state, so whatever an earlier test left is dropped first.
        Tweens::Reset();
        auto c = std::make_unique<ManualClock>();
        // The engine takes ownership of the clock; this plain pointer stays usable only as long as
        // the engine lives.
        clock = c.get();
        engine = std::make_unique<Engine>(std::move(c));
    }
    void TearDown() override {
        // Tweens go first, while the engine and the objects they may refer to still exist.
        Tweens::Reset();
        engine.reset();
    }
    void Frame(double dt = 0.25) {
        clock->Advance(dt);
        engine->Step();
    }
    // The tween keeps a reference to v, so v has to outlive every frame in which the tween plays.
    // Linear ease keeps the expected values proportional to time.
    static Tween& Linear(float& v, float end, float duration) {
        return Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, end, duration).SetEase(Ease::Linear);
    }
    TweenCallback Note(std::string what) {
        return [this, what] { events.push_back(what); };
    }
};

TEST_F(TweenSequenceTest, AppendJoinIntervalAndCallbacksLayOutOneTimeline) {
    float a = 0, b = 0, c = 0;
    Sequence& seq = Tweens::NewSequence();
    // Append starts at the current end and Join at the start of the last appended tween. So a runs
    // from 0 to 1, b from 0 to 0.5, the pause lasts until 1.5 and c runs from 1.5 to 2.5.
    // InsertCallback takes an absolute time and does not move the end.
    seq.Append(Linear(a, 4, 1))
        .Join(Linear(b, 2, 0.5f))
        .AppendInterval(0.5f)
        .AppendCallback(Note("at 1.5"))
        .Append(Linear(c, 10, 1))
        .InsertCallback(0.25f, Note("at 0.25"));
    seq.OnComplete(Note("complete"));
    EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);
    EXPECT_EQ(Tweens::ActiveCount(), 1);  // the parts play inside the sequence

    struct Row {
        float a, b, c;
        std::vector<std::string> events;
    };
    // Row i holds the state after i + 1 frames of 0.25 s, with only the events of that frame.
    std::vector<Row> expected = {
        {1, 1, 0, {"at 0.25"}},
        {2, 2, 0, {}},
        {3, 2, 0, {}},
        {4, 2, 0, {}},
        {4, 2, 6, {}},  // c is moved by hand before its tween is reached
        {4, 2, 6, {"at 1.5"}},
        {4, 2, 7, {}},
        {4, 2, 8, {}},
        {4, 2, 9, {}},
        {4, 2, 10, {"complete"}},
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        events.clear();
        // The start value of c is read when its tween is reached at 1.5, so it runs from 6 to 10
        // and gains 1 per frame.
        if (i == 4) c = 6;
        Frame();
        EXPECT_EQ(a, expected[i].a) << "frame " << i;
        EXPECT_EQ(b, expected[i].b) << "frame " << i;
        EXPECT_EQ(c, expected[i].c) << "frame " << i;
        EXPECT_EQ(events, expected[i].events) << "frame " << i;
    }
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenSequenceTest, LoopsReplayOrReverseTheTimeline) {
    struct Case {
        LoopType type;
        std::vector<float> values;
    } cases[] = {
        {LoopType::Restart, {5, 0, 5, 10}},
        {LoopType::Yoyo, {5, 10, 5, 0}},
    };
    for (const Case& c : cases) {
        Tweens::Reset();
        events.clear();
        float v = 0;
        // Frames of 0.5 s land exactly on the loop boundary at 1 s. Restart already shows the 0 of
        // the second loop there, and shows 10 only at the very end. Yoyo shows 10 there and then
        // runs back, passing "mid" a second time on the way.
        Tweens::NewSequence().Append(Linear(v, 10, 1)).InsertCallback(0.5f, Note("mid")).SetLoops(2, c.type);
        std::vector<float> seen;
        for (int i = 0; i < 4; ++i) {
            Frame(0.5);
            seen.push_back(v);
        }
        EXPECT_EQ(seen, c.values) << static_cast<int>(c.type);
        EXPECT_EQ(events, (std::vector<std::string>{"mid", "mid"})) << static_cast<int>(c.type);
        EXPECT_EQ(Tweens::ActiveCount(), 0);
    }
}

TEST_F(TweenSequenceTest, NestedSequencesAndDelaysInside) {
    float x = 0, y = 0;
    Sequence& inner = Tweens::NewSequence();
    inner.Append(Linear(x, 2, 1));
    // The delay counts as part of the length: y waits until 0.5 and moves until 1, and only then
    // does the inner sequence move x.
    Tweens::NewSequence().Append(Linear(y, 1, 0.5f).SetDelay(0.5f)).Append(inner);
    std::vector<std::pair<float, float>> seen;
    for (int i = 0; i < 8; ++i) {
        Frame();
        seen.emplace_back(x, y);
    }
    EXPECT_EQ(seen, (std::vector<std::pair<float, float>>{
                        {0, 0}, {0, 0}, {0, 0.5f}, {0, 1}, {0.5f, 1}, {1, 1}, {1.5f, 1}, {2, 1}}));
}

TEST_F(TweenSequenceTest, CompleteSkipsInnerCallbacksUnlessAsked) {
    for (bool withCallbacks : {false, true}) {
        events.clear();
        float v = 0;
        Sequence& seq = Tweens::NewSequence();
        seq.Append(Linear(v, 10, 1)).InsertCallback(0.5f, Note("mid"));
        seq.OnComplete(Note("complete"));
        // Jumps to the end without a frame. The flag decides only about callbacks placed on the
        // timeline; the sequence's own OnComplete runs either way.
        seq.Complete(withCallbacks);
        EXPECT_EQ(v, 10);
        EXPECT_EQ(events, withCallbacks ? (std::vector<std::string>{"mid", "complete"})
                                        : (std::vector<std::string>{"complete"}));
    }
}

TEST_F(TweenSequenceTest, KillingTheSequenceKillsItsParts) {
    float v = 0;
    Tween& part = Linear(v, 10, 1).OnKill(Note("part killed"));
    TweenRef partRef = part;
    Sequence& seq = Tweens::NewSequence();
    seq.Append(part).OnKill(Note("sequence killed"));
    Frame();
    part.Kill();  // a part is driven by its sequence alone
    part.Pause();
    Frame();
    // Two frames of 0.25 s bring v to 5, as if Kill and Pause had not been called.
    EXPECT_EQ(v, 5);
    EXPECT_TRUE(partRef);
    // Id 0 is what a tween has when none was set, and it matches nothing, so the sequence stays
    // alive.
    EXPECT_EQ(Tweens::KillById(0), 0);
    // The count is 1 because the part is not counted apart from its sequence, though its kill
    // callback still runs, and runs first.
    EXPECT_EQ(Tweens::KillAll(), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"part killed", "sequence killed"}));
    EXPECT_FALSE(partRef);
}

TEST_F(TweenSequenceTest, DestroyedTargetOfAPartIsSkipped) {
    auto* go = GameObject::Create("mover");
    float v = 0;
    Sequence& seq = Tweens::NewSequence();
    seq.Append(Tweens::LocalMove(go->transform(), {4, 0, 0}, 1)).Join(Linear(v, 4, 1));
    TweenRef ref = seq;
    Frame();
    Destroy(go);
    Frame();
    Frame();
    // The joined tween has played three of its four frames, so losing the other part's target did
    // not hold up the timeline.
    EXPECT_EQ(v, 3);
    EXPECT_TRUE(ref);
    Frame();
    EXPECT_EQ(v, 4);
    EXPECT_FALSE(ref);
}

TEST_F(TweenSequenceTest, MisuseThrows) {
    float v = 0;
    Sequence& seq = Tweens::NewSequence();
    Tween& placed = Linear(v, 1, 1);
    seq.Append(placed);
    // A tween can belong to one sequence only, and its delay is fixed once it has been placed.
    EXPECT_THROW(Tweens::NewSequence().Append(placed), std::logic_error);  // already placed
    EXPECT_THROW(placed.SetDelay(1), std::logic_error);
    // A part needs a known length. Endless loops have none, and a speed-based length depends on a
    // start value that is not read yet.
    EXPECT_THROW(seq.Append(Linear(v, 1, 1).SetLoops(-1)), std::logic_error);
    EXPECT_THROW(seq.Append(Linear(v, 1, 1).SetSpeedBased()), std::logic_error);
    EXPECT_THROW(seq.Append(seq), std::logic_error);
    EXPECT_THROW(seq.SetRelative(), std::logic_error);
    // A single frame is enough to close the timeline to further parts.
    Frame();
    EXPECT_THROW(seq.AppendInterval(1), std::logic_error);  // it plays already
}

}  // namespace
