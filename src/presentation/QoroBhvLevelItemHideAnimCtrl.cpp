/*
 * Turns an item's screen x into an animation pose. Start records the screen positions of the four
 * markers, and from then on Evaluate compares the item with them, on enabling and whenever the
 * scroll view reports a change. Inside a band the clip is sampled by distance; between the bands
 * the idle clip plays freely.
 */
#include "presentation/QoroBhvLevelItemHideAnimCtrl.h"

#include "framework/EzDebug.h"
#include "framework/Global.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransformUtility.h"
#include "ui/RemapRef.h"

using namespace platform;

namespace {

Camera* SceneMainCamera() { return Global::Instance() ? Global::Instance()->MainCamera() : nullptr; }

// How far into a band of that width: a band without width is entered fully at once.
float Into(float distance, float width) { return width > 0 ? distance / width : (distance > 0 ? 1.0f : 0.0f); }

Vector2 ScreenPoint(const Camera* camera, const RectTransform* marker) {
    return RectTransformUtility::WorldToScreenPoint(camera, marker->position());
}

}  // namespace

void QoroBhvLevelItemHideAnimCtrl::OnEnable() {
    _2dCamera = SceneMainCamera();
    if (ScrollRect) {
        // Remembers which scroll view was subscribed to, so OnDisable removes the listener from
        // that one even if the field has changed.
        _listening = ScrollRect;
        _listenToken = ScrollRect->onValueChanged().AddListener([this](Vector2 v) { OnValueChange(v); });
    }
    // Does nothing on the first enabling, as _inited is still false until Start; later it
    // refreshes the pose.
    Evaluate();
}

void QoroBhvLevelItemHideAnimCtrl::Start() {
    _inited = true;
    _2dCamera = SceneMainCamera();
    if (!LeftLeftSide || !LeftRightSide || !RightLeftSide || !RightRightSide) {
        EzDebug::LogError("QoroBhvLevelItemHideAnimCtrl {0} error missing side markers", gameObject()->name());
        _inited = false;
        return;
    }
    // Read once: markers that move on screen afterwards do not move the bands.
    _screenPointLL = ScreenPoint(_2dCamera.get(), LeftLeftSide.get());
    _screenPointLR = ScreenPoint(_2dCamera.get(), LeftRightSide.get());
    _screenPointRL = ScreenPoint(_2dCamera.get(), RightLeftSide.get());
    _screenPointRR = ScreenPoint(_2dCamera.get(), RightRightSide.get());
    Evaluate();
}

void QoroBhvLevelItemHideAnimCtrl::OnDisable() {
    if (_listening) _listening->onValueChanged().RemoveListener(_listenToken);
    _listening.reset();
    _listenToken = 0;
}

void QoroBhvLevelItemHideAnimCtrl::OnValueChange(Vector2 /*value*/) { Evaluate(); }

// With edges at 0, 100, 900 and 1000, an item at x 25 samples the left clip at (100 - 25) / 100 =
// 0.75, and one at 950 the right clip at 0.5. Beyond the outer edge the value exceeds 1; it is not
// clamped here.
void QoroBhvLevelItemHideAnimCtrl::Evaluate() {
    if (!_inited || !RectTran || !SimpleAnim) return;
    ::SimpleAnim& anim = *SimpleAnim;
    float x = ScreenPoint(_2dCamera.get(), RectTran.get()).x;
    float ll = _screenPointLL.x, lr = _screenPointLR.x, rl = _screenPointRL.x, rr = _screenPointRR.x;
    if (x <= lr) {
        anim.StopAllAnim();
        anim.SampleAnim(LeftAnimName, Into(lr - x, lr - ll));
    } else if (x >= rl) {
        anim.StopAllAnim();
        anim.SampleAnim(RightAnimName, Into(x - rl, rr - rl));
    } else if (!anim.IsPlaying(IdleAnimName)) {
        // Leaves the hidden pose before idling. The IsPlaying test keeps scrolling from restarting
        // the idle clip.
        anim.SampleAnimFirst(LeftAnimName);
        anim.PlayAnim(IdleAnimName);
    }
}

std::unique_ptr<Component> QoroBhvLevelItemHideAnimCtrl::Clone() const {
    auto c = std::make_unique<QoroBhvLevelItemHideAnimCtrl>();
    c->LeftLeftSide = LeftLeftSide;
    c->LeftRightSide = LeftRightSide;
    c->RightLeftSide = RightLeftSide;
    c->RightRightSide = RightRightSide;
    c->ScrollRect = ScrollRect;
    c->RectTran = RectTran;
    c->SimpleAnim = SimpleAnim;
    c->LeftAnimName = LeftAnimName;
    c->RightAnimName = RightAnimName;
    c->IdleAnimName = IdleAnimName;
    return c;
}

void QoroBhvLevelItemHideAnimCtrl::RemapReferences(const ReferenceMap& map) {
    RemapRef(LeftLeftSide, map);
    RemapRef(LeftRightSide, map);
    RemapRef(RightLeftSide, map);
    RemapRef(RightRightSide, map);
    RemapRef(ScrollRect, map);
    RemapRef(RectTran, map);
    RemapRef(SimpleAnim, map);
}
