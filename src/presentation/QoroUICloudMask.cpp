/*
 * Covers an area with a grid of randomly varied clouds and shows or hides them together through
 * one canvas group's alpha. Init must come first, as it finds the canvas group and stores the
 * range that decides the side the clouds start from. The first Show creates the clouds and later
 * ones reuse them. Alpha changes go through FadeTo, which keeps at most one tween alive.
 */
#include "presentation/QoroUICloudMask.h"

#include <cmath>

#include "framework/EzDebug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Random.h"
#include "platform/tween/Tweens.h"
#include "ui/RemapRef.h"

using namespace platform;

namespace {
constexpr int kColumns = 10, kRows = 4;
constexpr float kFadeTime = 0.2f;
}  // namespace

void QoroUICloudMask::Init(float x, float y) {
    _range = {x, y};
    _cg = GetComponent<CanvasGroup>();
}

void QoroUICloudMask::Show(bool tween) {
    if (!_cg) {
        EzDebug::LogError("QoroUICloudMask Show error no canvas group, Init first");
        return;
    }
    if (_clouds.empty()) CreateClouds();
    // Starting from 0 makes the fade-in run in full even if the clouds were already visible.
    FadeTo(0, false);
    FadeTo(1, tween);
}

void QoroUICloudMask::Hide(bool tween) {
    if (!_cg) {
        EzDebug::LogError("QoroUICloudMask Hide error no canvas group, Init first");
        return;
    }
    FadeTo(0, !tween);
}

// A fade still running would undo the change asked for now.
void QoroUICloudMask::FadeTo(float alpha, bool tween) {
    if (_fade) _fade->Kill();
    _fade.reset();
    if (tween) _fade = Tweens::Fade(_cg.get(), alpha, kFadeTime);
    else _cg->set_alpha(alpha);
}

void QoroUICloudMask::CreateClouds() {
    if (!CloudPrefab) {
        EzDebug::LogError("QoroUICloudMask Show error no cloud prefab");
        // The list stays empty, so the next Show tries again.
        return;
    }
    bool left = _range.x < _range.y;
    // fabs comes first because the field is overwritten: the sign depends on the side alone,
    // whatever it was before. Columns run right from the left edge or left from the right edge.
    GridSpacingX = left ? std::fabs(GridSpacingX) : -std::fabs(GridSpacingX);
    int jitterMin = left ? 110 : -160, jitterMax = left ? 160 : -110;
    Vector2 anchor = left ? Vector2{0, 0.5f} : Vector2{1, 0.5f};
    for (int b = 0; b < kColumns; ++b) {
        for (int c = 0; c < kRows; ++c) {
            GameObject* cloud = Instantiate(CloudPrefab->gameObject());
            _clouds.emplace_back(cloud);
            cloud->SetActive(true);
            auto* rect = static_cast<RectTransform*>(cloud->transform());
            // Reparenting with the world pose kept rewrites the local values, so anchors, scale
            // and position are set after it.
            rect->SetParent(transform(), true);
            rect->set_anchorMin(anchor);
            rect->set_anchorMax(anchor);
            float s = Random::Range(0.8f, 1.0f);
            // The upper bound is exclusive, so this is 0 or 1: about half the clouds are mirrored.
            float sx = Random::Range(0, 2) == 1 ? -s : s;
            rect->set_localScale({sx, s, s});
            int j = Random::Range(jitterMin, jitterMax);
            int k = Random::Range(-50, 50);
            // With GridSpacingY at 200 the four rows sit at -320, -120, 80 and 280 before the
            // random shift, slightly below the middle on average.
            rect->set_anchoredPosition({GridSpacingX * static_cast<float>(b) + static_cast<float>(j),
                                        (static_cast<float>(c) - 1.6f) * GridSpacingY + static_cast<float>(k)});
        }
    }
}

void QoroUICloudMask::OnDestroy() {
    // The tween runs outside this component and would otherwise go on fading a canvas group that
    // may be gone.
    if (_fade) _fade->Kill();
}

// The canvas group, range and clouds are not copied, so the copy needs its own Init before Show.
std::unique_ptr<Component> QoroUICloudMask::Clone() const {
    auto c = std::make_unique<QoroUICloudMask>();
    c->CloudPrefab = CloudPrefab;
    c->GridWidth = GridWidth;
    c->GridSpacingX = GridSpacingX;
    c->GridSpacingY = GridSpacingY;
    return c;
}

void QoroUICloudMask::RemapReferences(const ReferenceMap& map) { RemapRef(CloudPrefab, map); }
