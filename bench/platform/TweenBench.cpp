// Tween library costs: one frame of a full load (250 tweens and 50 sequences,
// the start-up capacity) on transforms, rect transforms and plain values, and
// the churn of making and killing tweens with and without recycling.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace {

using namespace platform;

constexpr int kTweens = 250, kSequences = 50;
constexpr float kFrame = 1.0f / 60;

void BM_TweenFrame(benchmark::State& state) {
    // Declared before the objects and values are made, so it outlives the tweens on them: the
    // Reset at the end drops those while their targets still exist.
    Engine engine;
    Tweens::Reset();
    Tweens::Init(true, true);
    Tweens::SetTweensCapacity(kTweens, kSequences);
    // Sized once and not grown afterwards, because the getters and setters below keep pointers to
    // its elements.
    std::vector<float> values(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        // Eases 1 to 31 in turn: i = 30 gives 31 and i = 31 starts again at 1. Even i moves a
        // transform, odd i a plain float, 125 of each, all looping without end so that the load
        // stays the same from frame to frame.
        Ease ease = Easing::FromNumber(1 + i % 31);
        if (i % 2 == 0) {
            Transform* t = GameObject::Create("t")->transform();
            Tweens::LocalMove(t, {100, static_cast<float>(i), 0}, 1 + i % 3)
                .SetEase(ease)
                .SetLoops(-1, LoopType::Yoyo);
        } else {
            float* v = &values[i];
            Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1, 0.5f + i % 4)
                .SetEase(ease)
                .SetLoops(-1, LoopType::Restart);
        }
    }
    for (int i = 0; i < kSequences; ++i) {
        auto* go = GameObject::CreateWith<RectTransform>("r");
        auto* rect = static_cast<RectTransform*>(go->transform());
        auto* group = go->AddComponent<CanvasGroup>();
        Sequence& seq = Tweens::NewSequence();
        // One cycle lasts a second: move and fade together from 0 to 0.5, a pause to 0.6, the
        // callback, then the scale to 1.0.
        seq.Append(Tweens::AnchorPos(rect, {50, 50}, 0.5f))
            .Join(Tweens::Fade(group, 0, 0.5f))
            .AppendInterval(0.1f)
            .AppendCallback([] {})
            .Append(Tweens::Scale(rect, 2, 0.4f));
        seq.SetLoops(-1, LoopType::Yoyo);
    }
    for (auto _ : state) Tweens::Update(kFrame, kFrame);
    // Counts 300 items a frame; the three tweens inside each sequence are not counted separately.
    state.SetItemsProcessed(state.iterations() * (kTweens + kSequences));
    Tweens::Reset();
}
BENCHMARK(BM_TweenFrame);

void BM_TweenMakeAndKill(benchmark::State& state) {
    Tweens::Reset();
    // Arg 1 turns recycling on, Arg 0 off.
    Tweens::Init(state.range(0) != 0, true);
    Tweens::SetTweensCapacity(kTweens, kSequences);
    float v = 0;
    for (auto _ : state) {
        for (int i = 0; i < kTweens; ++i)
            Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1, 1).SetId(i + 1).OnKill([] {});
        // No update runs between making and killing, so the time is that of set-up and removal
        // alone. Killing all 250 on every pass also keeps the live count within the capacity set
        // above.
        Tweens::KillAll();
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
    Tweens::Reset();
}
BENCHMARK(BM_TweenMakeAndKill)->Arg(0)->Arg(1);

}  // namespace
