/*
 * Tests the screen's aspect, then sets the scalers' matching and, on wide screens, the roots'
 * insets from the result.
 */
#include "ui/IphoneXAdapter.h"

#include "platform/ui/Screen.h"

using namespace platform;

void IphoneXAdapter::Check() {
    if (isIphoneX_) return;
    float aspect = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
    // 1920 x 1080 is about 1.777 and stays below; 2436 x 1125 is about 2.165 and counts as wide.
    isIphoneX_ = aspect >= 1.78f;
}

void IphoneXAdapter::Adapt(const std::vector<Ref<CanvasScaler>>& canvasScalers,
                           const std::vector<Ref<RectTransform>>& roots) {
    Check();
    for (const auto& s : canvasScalers)
        if (s) s->set_matchWidthOrHeight(isIphoneX_ ? 1.0f : 0.0f);
    if (isIphoneX_) ApplySafeArea(roots);
}

void IphoneXAdapter::ApplySafeArea(const std::vector<Ref<RectTransform>>& roots) {
    // A safe area 1624 wide gives 44.
    float inset = Screen::safeArea().width * 22.0f / 812.0f;
    for (const auto& r : roots) {
        if (!r) continue;
        r->set_offsetMin({inset, 0});
        r->set_offsetMax({-inset, 0});
    }
}
