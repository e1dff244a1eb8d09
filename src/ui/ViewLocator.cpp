/*
 * Loads views into the layers and passes changes of screen size and orientation on to the layers
 * and adapters. OnInit must run first: Adaptive and the size callback do nothing before it. While
 * the left/right adapters are needed, a coroutine calls AdapterLiftAndRight every frame, which
 * tells them only of a real change.
 */
#include "ui/ViewLocator.h"

#include <algorithm>

#include "framework/EzDebug.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasScaler.h"

using namespace platform;

void ViewLocator::OnInit() {
    SingleBehavior<ViewLocator>::OnInit();
    // Null on a plain transform, in which case AdapterHeight does nothing.
    _rect = dynamic_cast<RectTransform*>(transform());
    DeviceModel = SystemInfo::deviceModel();
    IsIPhone = DeviceModel.starts_with("iPhone");
    _isInit = true;
}

void ViewLocator::LoadView(const std::string& key, OnViewLoaded callback, int layer) {
    auto view = std::make_shared<DlgView>(key);
    _loading.push_back(view);
    DlgView* raw = view.get();
    // _loading owns the view while it loads; the closure has just a raw pointer to find it by.
    // Once it is taken off the list, held keeps it alive until the callback returns.
    raw->Load([this, raw, key, layer, callback = std::move(callback)] {
        auto it = std::find_if(_loading.begin(), _loading.end(), [raw](auto& v) { return v.get() == raw; });
        if (it == _loading.end()) return;
        std::shared_ptr<DlgView> held = std::move(*it);
        _loading.erase(it);
        RectTransform* root =
            layer >= 0 && layer < static_cast<int>(layers.size()) ? layers[layer].get() : nullptr;
        if (root)
            held->SetRoot(root);
        else
            EzDebug::LogError("LoadView {0} error no layer {1} among {2} layers", key, layer, layers.size());
        if (callback) callback(held);
    });
}

void ViewLocator::AdapterHeight() {
    if (!GetComponent<CanvasScaler>() || !_rect) return;
    Vector2 size = _rect->sizeDelta();
    float w = size.x, h = size.y;
    float height = h;
    // A root of 1000 by 1000 has a ratio of 1, below 4:3, so its layers get a height of 750; one
    // of 1920 by 1080 keeps 1080.
    if (w / h < 1.3333334f) height = w / 1280.0f * 960.0f;
    _screenSize = {w, height};
    for (auto& layer : layers)
        if (layer) layer->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);
}

void ViewLocator::AdapterLiftAndRight(bool autoCheck) {
    platform::ScreenOrientation now = Screen::orientation();
    if (_needLRAdapter) {
        // An unknown or unchanged orientation is not passed on, so the per-frame check stays quiet
        // until the device turns.
        if (now == platform::ScreenOrientation::Unknown || now == ScreenOrientation) return;
        ScreenOrientation = now;
    } else {
        if (autoCheck) return;
        // With no inset needed, a direct call still tells the adapters, with 0, so they can drop
        // an earlier inset.
        LRAdapterPixs = 0;
        ScreenOrientation = now;
    }
    // Adapters may register or leave while being told.
    auto adapters = _lrAdapterList;
    for (auto& a : adapters)
        if (a.live) a.live->OnLROrientationChanged(ScreenOrientation, LRAdapterPixs);
}

void ViewLocator::Adaptive() {
    if (!_isInit) return;
    AdapterLiftAndRight(false);
    AdapterHeight();
}

void ViewLocator::AddLRAdapter(LRAdapterBehaviour* adapter) {
    _lrAdapterList.push_back({adapter, adapter});
}

void ViewLocator::RemoveAdapter(LRAdapterBehaviour* adapter) {
    // Compares the raw pointer, since live may be empty by the time a destroyed adapter leaves.
    auto it = std::find_if(_lrAdapterList.begin(), _lrAdapterList.end(),
                           [adapter](auto& a) { return a.adapter == adapter; });
    if (it != _lrAdapterList.end()) _lrAdapterList.erase(it);
}

void ViewLocator::SetNeedLRAdapter(bool on) {
    // Without this, a second call with true would start another coroutine and lose the id of the
    // first.
    if (on == _needLRAdapter) return;
    _needLRAdapter = on;
    if (on) {
        _checkOrientationCor = StartCoroutine(CheckOrientation());
    } else if (_checkOrientationCor) {
        StopCoroutine(_checkOrientationCor);
        _checkOrientationCor = 0;
    }
}

Routine ViewLocator::CheckOrientation() {
    for (;;) {
        AdapterLiftAndRight(true);
        co_await NextFrame{};
    }
}

void ViewLocator::OnRectTransformDimensionsChange() {
    if (_isInit) AdapterHeight();
}
