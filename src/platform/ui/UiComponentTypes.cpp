#include "platform/ui/UiComponentTypes.h"

#include <stdexcept>

#include "platform/addressables/ComponentRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {

using CR = ComponentRegistry;
using Fields = CR::Fields;

Vector2 GetVector2(const Fields& f, const char* name, Vector2 def) {
    Vector3 v = CR::GetVector3(f, name, Vector3{def});
    return {v.x, v.y};
}

int GetEnum(const Fields& f, const char* name, int def, int count) {
    int v = CR::GetInt(f, name, def);
    if (v < 0 || v >= count)
        throw std::invalid_argument(std::string("field \"") + name + "\" must be 0 to " +
                                    std::to_string(count - 1));
    return v;
}

void SetUpRect(RectTransform& t, const Fields& f) {
    if (f.HasMember("localEulerAngles")) {
        Vector3 e = CR::GetVector3(f, "localEulerAngles");
        t.set_localRotation(Quaternion::Euler(e.x, e.y, e.z));
    }
    t.set_localScale(CR::GetVector3(f, "localScale", t.localScale()));
    t.set_anchorMin(GetVector2(f, "anchorMin", t.anchorMin()));
    t.set_anchorMax(GetVector2(f, "anchorMax", t.anchorMax()));
    t.set_pivot(GetVector2(f, "pivot", t.pivot()));
    t.set_sizeDelta(GetVector2(f, "sizeDelta", t.sizeDelta()));
    t.set_anchoredPosition(GetVector2(f, "anchoredPosition", t.anchoredPosition()));
    if (f.HasMember("offsetMin")) t.set_offsetMin(GetVector2(f, "offsetMin", {}));
    if (f.HasMember("offsetMax")) t.set_offsetMax(GetVector2(f, "offsetMax", {}));
}

void SetUpCanvas(Canvas& c, const Fields& f) {
    c.set_renderMode(static_cast<RenderMode>(GetEnum(f, "renderMode", 0, 3)));
    c.set_sortingOrder(CR::GetInt(f, "sortingOrder", 0));
    c.set_overrideSorting(CR::GetBool(f, "overrideSorting", false));
    c.set_targetDisplay(CR::GetInt(f, "targetDisplay", 0));
}

}  // namespace

void SetUpCanvasScaler(CanvasScaler& s, const Fields& f) {
    s.set_uiScaleMode(static_cast<CanvasScaler::ScaleMode>(GetEnum(f, "uiScaleMode", 0, 2)));
    s.set_scaleFactor(CR::GetFloat(f, "scaleFactor", 1));
    s.set_referenceResolution(GetVector2(f, "referenceResolution", s.referenceResolution()));
    s.set_screenMatchMode(static_cast<CanvasScaler::ScreenMatchMode>(GetEnum(f, "screenMatchMode", 0, 3)));
    s.set_matchWidthOrHeight(CR::GetFloat(f, "matchWidthOrHeight", 0));
    s.set_referencePixelsPerUnit(CR::GetFloat(f, "referencePixelsPerUnit", 100));
}

void RegisterUiComponentTypes() {
    CR::RegisterTransform<RectTransform>("RectTransform", SetUpRect);
    CR::Register<Canvas>("Canvas", SetUpCanvas);
    CR::Register<CanvasScaler>("CanvasScaler", SetUpCanvasScaler);
    CR::Register<CanvasGroup>("CanvasGroup", [](CanvasGroup& g, const Fields& f) {
        g.set_alpha(CR::GetFloat(f, "alpha", 1));
        g.set_interactable(CR::GetBool(f, "interactable", true));
        g.set_blocksRaycasts(CR::GetBool(f, "blocksRaycasts", true));
        g.set_ignoreParentGroups(CR::GetBool(f, "ignoreParentGroups", false));
    });
}

}  // namespace platform
