#include "platform/ui/UiComponentTypes.h"

#include <stdexcept>

#include "platform/addressables/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TemplateLinks.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace platform {

namespace {

using CR = ComponentRegistry;
using Fields = CR::Fields;

Vector2 GetVector2(const Fields& f, const char* name, Vector2 def) {
    Vector3 v = CR::GetVector3(f, name, Vector3{def});
    return {v.x, v.y};
}

// An array of exactly four numbers.
Vector4 GetVector4(const Fields& f, const char* name, Vector4 def) {
    auto it = f.FindMember(name);
    if (it == f.MemberEnd()) return def;
    const auto& v = it->value;
    bool ok = v.IsArray() && v.Size() == 4;
    for (rapidjson::SizeType i = 0; ok && i < 4; ++i) ok = v[i].IsNumber();
    if (!ok) throw std::invalid_argument(std::string("field \"") + name + "\" must be an array of 4 numbers");
    return {v[0].GetFloat(), v[1].GetFloat(), v[2].GetFloat(), v[3].GetFloat()};
}

// Red, green, blue and alpha from 0 to 1; alpha may be left out.
Color GetColor(const Fields& f, const char* name, Color def) {
    auto it = f.FindMember(name);
    if (it == f.MemberEnd()) return def;
    const auto& v = it->value;
    bool ok = v.IsArray() && (v.Size() == 3 || v.Size() == 4);
    for (rapidjson::SizeType i = 0; ok && i < v.Size(); ++i) ok = v[i].IsNumber();
    if (!ok) throw std::invalid_argument(std::string("field \"") + name + "\" must be an array of 3 or 4 numbers");
    return {v[0].GetFloat(), v[1].GetFloat(), v[2].GetFloat(), v.Size() == 4 ? v[3].GetFloat() : 1.0f};
}

int GetEnum(const Fields& f, const char* name, int def, int count) {
    int v = CR::GetInt(f, name, def);
    if (v < 0 || v >= count)
        throw std::invalid_argument(std::string("field \"") + name + "\" must be 0 to " +
                                    std::to_string(count - 1));
    return v;
}

// A reference field: the component of kind T on the object at the path,
// handed over when the owner wakes.
template <class T, class Owner, class Setter>
void Link(Owner& owner, const Fields& f, const char* name, Setter set) {
    if (!f.HasMember(name)) return;
    std::string path = CR::GetString(f, name);
    TemplateLinks::Defer(&owner, name, path, [&owner, set, name = std::string(name)](GameObject& go) {
        T* target = go.GetComponent<T>();
        if (!target) {
            Debug::LogError(owner.gameObject()->name() + ": \"" + go.name() + "\" has nothing for \"" + name + "\"");
            return;
        }
        (owner.*set)(target);
    });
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

// "padding": [left, right, top, bottom].
void SetUpLayoutGroup(LayoutGroup& g, const Fields& f) {
    if (f.HasMember("padding")) {
        const auto& p = f["padding"];
        bool ok = p.IsArray() && p.Size() == 4;
        for (rapidjson::SizeType i = 0; ok && i < 4; ++i) ok = p[i].IsInt();
        if (!ok) throw std::invalid_argument("field \"padding\" must be an array of 4 integers");
        g.set_padding({p[0].GetInt(), p[1].GetInt(), p[2].GetInt(), p[3].GetInt()});
    }
    g.set_childAlignment(static_cast<TextAnchor>(GetEnum(f, "childAlignment", 0, 9)));
}


void SetUpGrid(GridLayoutGroup& g, const Fields& f) {
    SetUpLayoutGroup(g, f);
    g.set_cellSize(GetVector2(f, "cellSize", g.cellSize()));
    g.set_spacing(GetVector2(f, "spacing", g.spacing()));
    g.set_startCorner(static_cast<GridLayoutGroup::Corner>(GetEnum(f, "startCorner", 0, 4)));
    g.set_startAxis(static_cast<GridLayoutGroup::Axis>(GetEnum(f, "startAxis", 0, 2)));
    g.set_constraint(static_cast<GridLayoutGroup::Constraint>(GetEnum(f, "constraint", 0, 3)));
    g.set_constraintCount(CR::GetInt(f, "constraintCount", 2));
}

void SetUpLayoutElement(LayoutElement& e, const Fields& f) {
    e.set_ignoreLayout(CR::GetBool(f, "ignoreLayout", false));
    e.set_minWidth(CR::GetFloat(f, "minWidth", -1));
    e.set_minHeight(CR::GetFloat(f, "minHeight", -1));
    e.set_preferredWidth(CR::GetFloat(f, "preferredWidth", -1));
    e.set_preferredHeight(CR::GetFloat(f, "preferredHeight", -1));
    e.set_flexibleWidth(CR::GetFloat(f, "flexibleWidth", -1));
    e.set_flexibleHeight(CR::GetFloat(f, "flexibleHeight", -1));
    e.set_layoutPriority(CR::GetInt(f, "layoutPriority", 1));
}

void SetUpFitter(ContentSizeFitter& c, const Fields& f) {
    c.set_horizontalFit(static_cast<ContentSizeFitter::FitMode>(GetEnum(f, "horizontalFit", 0, 3)));
    c.set_verticalFit(static_cast<ContentSizeFitter::FitMode>(GetEnum(f, "verticalFit", 0, 3)));
}

void SetUpScrollRect(ScrollRect& s, const Fields& f) {
    Link<RectTransform>(s, f, "content", &ScrollRect::set_content);
    Link<RectTransform>(s, f, "viewport", &ScrollRect::set_viewport);
    s.set_horizontal(CR::GetBool(f, "horizontal", true));
    s.set_vertical(CR::GetBool(f, "vertical", true));
    s.set_movementType(static_cast<ScrollRect::MovementType>(GetEnum(f, "movementType", 1, 3)));
    s.set_elasticity(CR::GetFloat(f, "elasticity", 0.1f));
    s.set_inertia(CR::GetBool(f, "inertia", true));
    s.set_decelerationRate(CR::GetFloat(f, "decelerationRate", 0.135f));
}

void SetUpSelectable(Selectable& s, const Fields& f) {
    s.set_interactable(CR::GetBool(f, "interactable", true));
    Link<Graphic>(s, f, "targetGraphic", &Selectable::set_targetGraphic);
}

void SetUpToggle(Toggle& t, const Fields& f) {
    SetUpSelectable(t, f);
    t.SetIsOnWithoutNotify(CR::GetBool(f, "isOn", true));
    Link<ToggleGroup>(t, f, "group", &Toggle::set_group);
}

void SetUpSlider(Slider& s, const Fields& f) {
    SetUpSelectable(s, f);
    s.SetRange(CR::GetFloat(f, "minValue", 0), CR::GetFloat(f, "maxValue", 1));
    s.set_wholeNumbers(CR::GetBool(f, "wholeNumbers", false));
    s.set_direction(static_cast<Slider::Direction>(GetEnum(f, "direction", 0, 4)));
    s.SetValueWithoutNotify(CR::GetFloat(f, "value", 0));
    Link<RectTransform>(s, f, "fillRect", &Slider::set_fillRect);
    Link<RectTransform>(s, f, "handleRect", &Slider::set_handleRect);
}

void SetUpInputField(InputField& i, const Fields& f) {
    SetUpSelectable(i, f);
    i.set_characterLimit(CR::GetInt(f, "characterLimit", 0));
    i.set_contentType(static_cast<InputField::ContentType>(GetEnum(f, "contentType", 0, 10)));
    i.set_lineType(static_cast<InputField::LineType>(GetEnum(f, "lineType", 0, 3)));
    i.set_readOnly(CR::GetBool(f, "readOnly", false));
    i.SetTextWithoutNotify(CR::GetString(f, "text"));
    Link<Text>(i, f, "textComponent", &InputField::set_textComponent);
    Link<Graphic>(i, f, "placeholder", &InputField::set_placeholder);
}

}  // namespace

void SetUpLineGroup(HorizontalOrVerticalLayoutGroup& g, const Fields& f) {
    SetUpLayoutGroup(g, f);
    g.set_spacing(CR::GetFloat(f, "spacing", 0));
    g.set_childForceExpandWidth(CR::GetBool(f, "childForceExpandWidth", true));
    g.set_childForceExpandHeight(CR::GetBool(f, "childForceExpandHeight", true));
    g.set_childControlWidth(CR::GetBool(f, "childControlWidth", true));
    g.set_childControlHeight(CR::GetBool(f, "childControlHeight", true));
    g.set_childScaleWidth(CR::GetBool(f, "childScaleWidth", false));
    g.set_childScaleHeight(CR::GetBool(f, "childScaleHeight", false));
    g.set_reverseArrangement(CR::GetBool(f, "reverseArrangement", false));
}

void SetUpCanvasScaler(CanvasScaler& s, const Fields& f) {
    s.set_uiScaleMode(static_cast<CanvasScaler::ScaleMode>(GetEnum(f, "uiScaleMode", 0, 2)));
    s.set_scaleFactor(CR::GetFloat(f, "scaleFactor", 1));
    s.set_referenceResolution(GetVector2(f, "referenceResolution", s.referenceResolution()));
    s.set_screenMatchMode(static_cast<CanvasScaler::ScreenMatchMode>(GetEnum(f, "screenMatchMode", 0, 3)));
    s.set_matchWidthOrHeight(CR::GetFloat(f, "matchWidthOrHeight", 0));
    s.set_referencePixelsPerUnit(CR::GetFloat(f, "referencePixelsPerUnit", 100));
}

void SetUpGraphic(Graphic& g, const Fields& f) {
    g.set_color(GetColor(f, "color", g.color()));
    g.set_raycastTarget(CR::GetBool(f, "raycastTarget", true));
}

void SetUpImage(Image& i, const Fields& f) {
    SetUpGraphic(i, f);
    i.set_type(static_cast<Image::Type>(GetEnum(f, "type", 0, 4)));
    i.set_preserveAspect(CR::GetBool(f, "preserveAspect", false));
    i.set_fillCenter(CR::GetBool(f, "fillCenter", true));
    i.set_fillMethod(static_cast<Image::FillMethod>(GetEnum(f, "fillMethod", 4, 5)));
    i.set_fillOrigin(GetEnum(f, "fillOrigin", 0, 4));
    i.set_fillAmount(CR::GetFloat(f, "fillAmount", 1));
    i.set_fillClockwise(CR::GetBool(f, "fillClockwise", true));
    i.set_pixelsPerUnitMultiplier(CR::GetFloat(f, "pixelsPerUnitMultiplier", 1));
}

void SetUpRawImage(RawImage& r, const Fields& f) {
    SetUpGraphic(r, f);
    Vector4 uv = GetVector4(f, "uvRect", {0, 0, 1, 1});
    r.set_uvRect({uv.x, uv.y, uv.z, uv.w});
}

void SetUpText(Text& t, const Fields& f) {
    SetUpGraphic(t, f);
    t.set_text(CR::GetString(f, "text"));
    t.set_font(CR::GetString(f, "font"));
    t.set_fontSize(CR::GetInt(f, "fontSize", 14));
    t.set_fontStyle(static_cast<FontStyle>(GetEnum(f, "fontStyle", 0, 4)));
    t.set_lineSpacing(CR::GetFloat(f, "lineSpacing", 1));
}

void SetUpShadow(Shadow& s, const Fields& f) {
    s.set_effectColor(GetColor(f, "effectColor", s.effectColor()));
    s.set_effectDistance(GetVector2(f, "effectDistance", s.effectDistance()));
    s.set_useGraphicAlpha(CR::GetBool(f, "useGraphicAlpha", true));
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
    CR::Register<GraphicRaycaster>("GraphicRaycaster");
    CR::Register<EventSystem>("EventSystem", [](EventSystem& e, const Fields& f) {
        e.set_pixelDragThreshold(CR::GetInt(f, "pixelDragThreshold", 10));
    });

    CR::Register<Image>("Image", SetUpImage);
    CR::Register<RawImage>("RawImage", SetUpRawImage);
    CR::Register<Text>("Text", SetUpText);
    CR::Register<Mask>("Mask", [](Mask& m, const Fields& f) {
        m.set_showMaskGraphic(CR::GetBool(f, "showMaskGraphic", true));
    });
    CR::Register<RectMask2D>("RectMask2D", [](RectMask2D& m, const Fields& f) {
        m.set_padding(GetVector4(f, "padding", {}));
        m.set_softness(GetVector2(f, "softness", {}));
    });
    CR::Register<Shadow>("Shadow", SetUpShadow);

    CR::Register<LayoutElement>("LayoutElement", SetUpLayoutElement);
    CR::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup", SetUpLineGroup);
    CR::Register<VerticalLayoutGroup>("VerticalLayoutGroup", SetUpLineGroup);
    CR::Register<GridLayoutGroup>("GridLayoutGroup", SetUpGrid);
    CR::Register<ContentSizeFitter>("ContentSizeFitter", SetUpFitter);
    CR::Register<ScrollRect>("ScrollRect", SetUpScrollRect);

    CR::Register<Button>("Button", SetUpSelectable);
    CR::Register<Toggle>("Toggle", SetUpToggle);
    CR::Register<ToggleGroup>("ToggleGroup", [](ToggleGroup& g, const Fields& f) {
        g.set_allowSwitchOff(CR::GetBool(f, "allowSwitchOff", false));
    });
    CR::Register<Slider>("Slider", SetUpSlider);
    CR::Register<InputField>("InputField", SetUpInputField);
}

}  // namespace platform
