/*
 * Shifts a rectangle by the notch width when the notch is on its side, registering with the
 * ViewLocator in Awake and leaving it in OnDestroy.
 */
#include "presentation/QoroBhvLRAdapter.h"

#include "platform/engine/GameObject.h"
#include "ui/ViewLocator.h"

using namespace platform;

void QoroBhvLRAdapter::Awake() {
    _rect = dynamic_cast<RectTransform*>(transform());
    if (!_rect) return;
    if (ViewLocator* views = ViewLocator::Instance()) {
        views->AddLRAdapter(this);
        // Applies the current state at once, without waiting for a change.
        OnLROrientationChanged(views->ScreenOrientation, views->LRAdapterPixs);
    }
}

// With pixs 60, LandscapeLeft puts a Left object at x 60 and a Right one at 0; LandscapeRight puts
// the Right one at -60. Other orientations keep the last position.
void QoroBhvLRAdapter::OnLROrientationChanged(ScreenOrientation ori, float pixs) {
    LRAdapterType side;
    float x;
    if (ori == ScreenOrientation::LandscapeRight) {
        side = LRAdapterType::Right;
        x = -pixs;
    } else if (ori == ScreenOrientation::LandscapeLeft) {
        side = LRAdapterType::Left;
        x = pixs;
    } else {
        return;
    }
    if (_rect) _rect->set_anchoredPosition(AdapterType == side ? Vector2{x, 0} : Vector2{});
}

void QoroBhvLRAdapter::OnDestroy() {
    if (ViewLocator* views = ViewLocator::Instance()) views->RemoveAdapter(this);
}

std::unique_ptr<Component> QoroBhvLRAdapter::Clone() const {
    auto c = std::make_unique<QoroBhvLRAdapter>();
    c->AdapterType = AdapterType;
    return c;
}
