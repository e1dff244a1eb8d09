/*
 * Runs a pooled bubble through its life. `Init` resets it to hidden, `Show` starts the grow and
 * fade tweens, and the end of the growth sets `_realStart`, which lets `Update` count the time
 * down. At zero the owner is told, the closing tweens run, and the last step hands the object back
 * to the pool. `Init` must come before each `Show`, since it clears the state of the previous
 * life.
 */
#include "ui/DialogItem.h"

#include "framework/CachedClone.h"
#include "platform/engine/Time.h"
#include "platform/tween/Tweens.h"
#include "ui/RemapRef.h"

using namespace platform;

// The parts the template does not name are gathered when the bubble wakes.
void DialogItem::Awake() {
    // A template that lists even one graphic must also name its layout and fitter, because nothing
    // is gathered then.
    if (_graphices.empty()) CollectParts();
}

namespace {
// Tweens of this bubble name it as their target, so one kill stops them all.
Tween& ScaleXTo(Transform* t, float to, float time) {
    return Tweens::To([t] { return t->localScale().x; },
                      [t](float x) {
                          Vector3 s = t->localScale();
                          t->set_localScale({x, s.y, s.z});
                      },
                      to, time)
        .SetEase(Ease::InSine);
}
}  // namespace

void DialogItem::Init(int64_t ownerId, float duration, const std::string& text, Transform* target, float x,
                      float y, float z, DoneCallback done) {
    // Must come first: a leftover completion could set `_realStart` or return the bubble to the
    // pool during its new life.
    KillTweens();
    _target = target;
    _ownerId = ownerId;
    _text = text;
    if (_contenText) _contenText->set_text(text);
    _duration = duration;
    _deltaX = x;
    _deltaY = y;
    _deltaZ = z;
    _doneCb = std::move(done);
    _realStart = false;
    isDone_ = false;
    // A bubble without a time limit also lets its layout control the children's size and fits its
    // height to the content.
    if (duration < 0) {
        if (_layout) {
            _layout->set_childControlWidth(true);
            _layout->set_childControlHeight(true);
        }
        if (_sizeFitter) _sizeFitter->set_verticalFit(ContentSizeFitter::FitMode::PreferredSize);
    }
    SetAlpha(BeginApha);
    if (_root) {
        // The x scale starts at 0, so `Show` can grow it to 1.
        _root->transform()->set_localScale(_initScale);
        _root->SetActive(false);
    }
}

void DialogItem::Show() {
    if (!_root) return;
    _root->SetActive(true);
    // Time counts from the end of the growth: with 0.3 s in and a duration of 2, closing starts
    // about 2.3 s after `Show`.
    ScaleXTo(_root->transform(), InitscaleX, _animInTime).SetTarget(this).OnComplete([this] { _realStart = true; });
    FadeTo(EndAlpha, _animInTime);
}

void DialogItem::Update() {
    if (!_realStart || isDone_ || _duration < 0) return;
    _duration -= Time::deltaTime();
    if (_duration > MinValue) return;
    // Set before the callback and the tweens, so later updates during the closing do not end the
    // bubble again.
    isDone_ = true;
    if (_doneCb) _doneCb(_ownerId);
    FadeTo(BeginApha, _animOutTime);
    if (_root)
        ScaleXTo(_root->transform(), EndscaleX, _animOutTime).SetTarget(this).OnComplete([this] { ReturnToPool(); });
    else
        ReturnToPool();
}

// Skips the closing tweens and does not call the done callback.
void DialogItem::Destroy() { ReturnToPool(); }

void DialogItem::ReturnToPool() {
    // A pooled bubble must not be moved by the tweens of its last life.
    KillTweens();
    CachedClone::RemoveClone(gameObject(), false);
}

void DialogItem::KillTweens() { Tweens::KillByTarget(this); }

void DialogItem::SetAlpha(float a) {
    for (auto& g : _graphices) {
        if (!g) continue;
        Color c = g->color();
        c.a = a;
        g->set_color(c);
    }
}

void DialogItem::FadeTo(float alpha, float time) {
    for (auto& ref : _graphices) {
        Graphic* g = ref.get();
        if (!g) continue;
        // The tween holds a raw pointer to the graphic, so it must be killed before the graphic
        // goes; the shared target makes that one call.
        Tweens::ToAlpha([g] { return g->color(); }, [g](Color c) { g->set_color(c); }, alpha, time).SetTarget(this);
    }
}

void DialogItem::CollectParts() {
    _graphices.clear();
    for (Graphic* g : gameObject()->GetComponentsInChildren<Graphic>(true)) _graphices.emplace_back(g);
    _layout = GetComponent<HorizontalLayoutGroup>();
    _sizeFitter = GetComponent<ContentSizeFitter>();
}

void DialogItem::OnDestroy() { KillTweens(); }

std::unique_ptr<Component> DialogItem::Clone() const {
    // Copies the setup but not the state, which `Init` fills in.
    auto c = std::make_unique<DialogItem>();
    c->_root = _root;
    c->_contenText = _contenText;
    c->_layout = _layout;
    c->_sizeFitter = _sizeFitter;
    c->_graphices = _graphices;
    c->_animInTime = _animInTime;
    c->_animOutTime = _animOutTime;
    return c;
}

void DialogItem::RemapReferences(const ReferenceMap& map) {
    RemapRef(_root, map);
    RemapRef(_contenText, map);
    RemapRef(_layout, map);
    RemapRef(_sizeFitter, map);
    for (auto& g : _graphices) RemapRef(g, map);
}
