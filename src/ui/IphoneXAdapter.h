#pragma once
#include <vector>

#include "framework/Singleton.h"
#include "platform/engine/Object.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

// Fits the canvases to wide screens (phones with a cut-out) at start-up: their
// scalers match the height and the UI roots are inset on both sides.
class IphoneXAdapter : public Singleton<IphoneXAdapter> {
public:
    // The screen is wide; once true it stays true.
    bool isIphoneX() const { return isIphoneX_; }

    void Adapt(const std::vector<platform::Ref<platform::CanvasScaler>>& canvasScalers,
               const std::vector<platform::Ref<platform::RectTransform>>& roots);
    void Check();
    void ApplySafeArea(const std::vector<platform::Ref<platform::RectTransform>>& roots);

    void ResetForTests() { isIphoneX_ = false; }

private:
    friend class Singleton<IphoneXAdapter>;
    IphoneXAdapter() = default;
    bool isIphoneX_ = false;
};
