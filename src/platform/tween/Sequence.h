#pragma once
#include <memory>
#include <vector>

#include "platform/tween/Tween.h"

namespace platform {

// Tweens and callbacks laid out on one timeline and played as one tween.
// Tweens placed here leave the frame loop's list: the sequence drives them,
// starting each (reading its start values) when the playhead first reaches it.
// A tween whose target is destroyed is skipped from then on.
class Sequence final : public Tween {
  public:
    Sequence() : Tween(true) {}

    // At the end of the timeline so far.
    Sequence& Append(Tween& tween);
    // At the same time as the tween placed last.
    Sequence& Join(Tween& tween);
    Sequence& Insert(float atPosition, Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(TweenCallback cb);
    Sequence& InsertCallback(float atPosition, TweenCallback cb);

  protected:
    void RenderAt(int loop, float pos, bool callbacks) override;
    void FinishLoop(int loop, bool callbacks) override;
    void BeginLoop(int loop) override;
    bool MoveBack() override { return true; }
    void Rewind() override;
    void Killed() override;
    void Clear() override;

  private:
    struct Item {
        float start = 0, span = 0;
        std::unique_ptr<Tween> tween;  // null for a callback
        TweenCallback callback;
    };

    void RequireOpen() const;
    void Place(float at, Tween& tween);
    void PlayTo(float time, bool callbacks);
    void RewindItems();  // every started tween back to its start, last first
    static void Seek(Tween& t, float local, bool callbacks);

    std::vector<Item> items_;
    float lastStart_ = 0;
    float playhead_ = -1;  // timeline time last shown; -1 before the start
};

}  // namespace platform
