#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Text.h"

// A speech bubble: grows in sideways and fades in, stays for its time, then
// shrinks and fades out and goes back to the clone pool.
class DialogItem : public platform::Behaviour {
public:
    using DoneCallback = std::function<void(int64_t ownerId)>;

    platform::Ref<platform::GameObject> _root;
    platform::Ref<platform::Text> _contenText;
    platform::Ref<platform::HorizontalLayoutGroup> _layout;
    platform::Ref<platform::ContentSizeFitter> _sizeFitter;
    std::vector<platform::Ref<platform::Graphic>> _graphices;
    float _animInTime = 0, _animOutTime = 0;

    static constexpr float MinValue = 0;
    static constexpr float InitscaleX = 1;
    static constexpr float BeginApha = 0;
    static constexpr float EndAlpha = 1;
    static constexpr float EndscaleX = 0;

    bool IsDone() const { return isDone_; }
    bool RealStart() const { return _realStart; }
    float Duration() const { return _duration; }
    const std::string& Text() const { return _text; }
    platform::Transform* Target() const { return _target.get(); }
    int64_t OwnerId() const { return _ownerId; }

    // A negative duration keeps the bubble until it is removed.
    void Init(int64_t ownerId, float duration, const std::string& text, platform::Transform* target, float x,
              float y, float z, DoneCallback done);
    void Show();
    // Back to the clone pool at once.
    void Destroy();
    // Takes the graphics below it and the layout parts of its own object, as
    // the editor does when the component is added.
    void CollectParts();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    std::unique_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::ReferenceMap& map) override;

private:
    void KillTweens();
    void SetAlpha(float a);
    void FadeTo(float alpha, float time);
    void ReturnToPool();

    bool _realStart = false;
    bool isDone_ = false;
    platform::Ref<platform::Transform> _target;
    int64_t _ownerId = 0;
    std::string _text;
    float _duration = 0;
    float _deltaX = 0, _deltaY = 0, _deltaZ = 0;
    DoneCallback _doneCb;
    platform::Vector3 _initScale{0, 1, 1};
};
