#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/engine/Object.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tween.h"
#include "platform/ui/VerticalLayoutGroup.h"

// A vertical layout group whose children glide to their new places instead of
// jumping. Sizes and places are those of the plain vertical group; only the
// final move of a child it has placed before is eased, on the vertical axis.
class VerticalAnimateLayout : public platform::VerticalLayoutGroup {
  public:
    float AnimateTime = 0.5f;
    platform::Ease ease = platform::Ease::InOutQuad;
    float refreshTotalTime = 1;
    // Scaled seconds of the frame loop when ForceRefresh was last called.
    float refreshTime = 0;
    bool forceFresh = false;

    // Rebuilds the layout every frame for the next refreshTotalTime seconds,
    // for children whose sizes settle over a few frames.
    void ForceRefresh();

    void Update() override;
    void OnDisable() override;
    void SetLayoutVertical() override;
    std::unique_ptr<platform::Component> Clone() const override;

  protected:
    void PlaceChildAlongAxis(platform::RectTransform* child, int axis, float pos, float size,
                             float scaleFactor) override;

  private:
    // The frame loop runs: before its first frame everything is placed at once.
    static bool Playing();

    struct LastPos {
        platform::Ref<platform::RectTransform> rect;
        float pos = 0;
    };
    // By instance id, which is never reused, so a new child never inherits a
    // destroyed one's place.
    std::unordered_map<int64_t, platform::TweenRef> _tweenDic;
    std::unordered_map<int64_t, LastPos> _lastPos;
};
