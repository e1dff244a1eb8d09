/*
 * Describes the UI components to the component registry: a name, a description and the fields of
 * each, with a getter and a setter for every field given here. Types that share fields pass their
 * builder to a helper function and then add their own. Plain properties use member function
 * pointers, while lambdas or free functions stand in where the ordinary setter has the wrong form
 * or would tell listeners. The order of fields matters where one setter's result depends on
 * another's.
 */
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

// Euler angles in degrees, read back from the rotation.
Vector3 EulerOf(const Transform& t) { return t.localRotation().eulerAngles(); }
// The transform stores a quaternion, so angles read back may differ from those set while meaning
// the same rotation: 370 degrees and 10 degrees are one.
void SetEuler(Transform& t, Vector3 e) { t.set_localRotation(Quaternion::Euler(e.x, e.y, e.z)); }

}  // namespace

// Builds the padding field by hand, because its value is an array of four numbers that needs its
// own check. The casts to LayoutGroup are unchecked, so the field may only be added to types
// derived from LayoutGroup.
FieldInfo LayoutPaddingField() {
    FieldInfo f;
    f.name = "padding";
    f.type = "[left, right, top, bottom] integers";
    f.doc = "Space kept free inside the group's edges.";
    // The four numbers differ within each sample, so two edges swapped between apply and read
    // would show.
    f.samples = {"[1, 2, 3, 4]", "[5, 6, 7, 8]"};
    f.apply = [](Component& c, const rapidjson::Value& p) {
        // The size is asked only of an array, and the loop stops at the first element that is not
        // an integer. [1, 2, 3] fails on its size, [1, 2, 3, 4.5] on its last element.
        bool ok = p.IsArray() && p.Size() == 4;
        for (rapidjson::SizeType i = 0; ok && i < 4; ++i) ok = p[i].IsInt();
        // Thrown before the group is touched, so bad input leaves the old padding whole.
        if (!ok) throw std::invalid_argument("must be an array of 4 integers");
        static_cast<LayoutGroup&>(c).set_padding({p[0].GetInt(), p[1].GetInt(), p[2].GetInt(), p[3].GetInt()});
    };
    // Writes the same form that apply accepts: left 1, right 2, top 3 and bottom 4 give "[1, 2, 3,
    // 4]". The order of the edges must stay the same in both.
    f.read = [](const Component& c) {
        RectOffset o = static_cast<const LayoutGroup&>(c).padding();
        return "[" + std::to_string(o.left) + ", " + std::to_string(o.right) + ", " + std::to_string(o.top) + ", " +
               std::to_string(o.bottom) + "]";
    };
    return f;
}

// Each statement or block below describes one type. The names are also used as plain strings by
// Needs and Link further down, so renaming a type means changing those strings too; the compiler
// will not notice a mismatch.
void RegisterUiComponentTypes() {
    // Rotation goes through the two free functions above because the transform's own setter takes
    // a quaternion. The offsets come after sizeDelta and anchoredPosition, as their descriptions
    // ask, and should stay there. As an example of sizeDelta, anchors at 0 and 1 in a parent 200
    // wide with a sizeDelta of -20 give a width of 180.
    CR::Kind<RectTransform>("RectTransform", "The transform of a UI object: a rectangle placed by anchors and pivot.")
        .Field<Vector3>("localEulerAngles", EulerOf, SetEuler, "Rotation as angles in degrees about x, y and z.")
        .Field("localScale", &Transform::localScale, &Transform::set_localScale, "Scale on each axis.")
        .Field("anchorMin", &RectTransform::anchorMin, &RectTransform::set_anchorMin,
               "Lower-left anchor as a fraction of the parent's rectangle.")
        .Field("anchorMax", &RectTransform::anchorMax, &RectTransform::set_anchorMax,
               "Upper-right anchor as a fraction of the parent's rectangle.")
        .Field("pivot", &RectTransform::pivot, &RectTransform::set_pivot,
               "The point it is placed and rotated by, as a fraction of its own rectangle.")
        .Field("sizeDelta", &RectTransform::sizeDelta, &RectTransform::set_sizeDelta,
               "Size less the distance between the anchors.")
        .Field("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::set_anchoredPosition,
               "Position of the pivot from the anchors' reference point.")
        .Field("offsetMin", &RectTransform::offsetMin, &RectTransform::set_offsetMin,
               "Lower-left corner from the lower-left anchor (set after size and position).")
        .Field("offsetMax", &RectTransform::offsetMax, &RectTransform::set_offsetMax,
               "Upper-right corner from the upper-right anchor (set after size and position).");

    // Only the names of the render modes are passed to Numbered, so their order is what can tie
    // them to the enum's values. Add or move a name only together with the enum. The same goes for
    // the other lists below.
    CR::Kind<Canvas>("Canvas", "The root of a UI tree: everything below it is laid out and drawn on it.")
        .Enum("renderMode", &Canvas::renderMode, &Canvas::set_renderMode,
              CR::Numbered({"ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"}), "Where the canvas is drawn.")
        .Field("sortingOrder", &Canvas::sortingOrder, &Canvas::set_sortingOrder,
               "Draw order among canvases; higher is on top.")
        .Field("overrideSorting", &Canvas::overrideSorting, &Canvas::set_overrideSorting,
               "A nested canvas uses its own sorting order.")
        .Field("targetDisplay", &Canvas::targetDisplay, &Canvas::set_targetDisplay, "The display it is drawn on.");
    {
        // The builder has a name here so that the helper can add fields to it. The block ends its
        // life before the next type begins and lets each block reuse the name k.
        CR::Kind<CanvasScaler> k("CanvasScaler", "Scales the canvas on its object to the screen.");
        CanvasScalerFields(k);
    }
    // Since alpha is multiplied down the tree, a group at 0.5 inside another at 0.5 shows its
    // graphics at 0.25, unless it ignores the groups above it.
    CR::Kind<CanvasGroup>("CanvasGroup", "Fades and blocks everything below it at once.")
        .Field("alpha", &CanvasGroup::alpha, &CanvasGroup::set_alpha, "Opacity, 0 to 1, multiplied down the tree.")
        .Field("interactable", &CanvasGroup::interactable, &CanvasGroup::set_interactable,
               "Controls below it take input.")
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts, &CanvasGroup::set_blocksRaycasts,
               "Graphics below it can be hit by the pointer.")
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups, &CanvasGroup::set_ignoreParentGroups,
               "Groups above it have no effect below it.");
    // Has no fields to set, but is still registered so that it can be named.
    CR::Kind<GraphicRaycaster>("GraphicRaycaster", "Lets the pointer hit the graphics of the canvas on its object.");
    // The threshold does not hold for all drags: a Slider turns it off for its own in
    // OnInitializePotentialDrag, so that the handle follows at once.
    CR::Kind<EventSystem>("EventSystem", "Sends pointer input to the UI.")
        .Field("pixelDragThreshold", &EventSystem::pixelDragThreshold, &EventSystem::set_pixelDragThreshold,
               "Pixels the pointer must move before a press becomes a drag.");

    {
        CR::Kind<Image> k("Image", "Draws a sprite in its rectangle.");
        // An image of type Filled changes how a Slider draws its fill: the slider then sets the
        // fill amount and leaves the rectangle stretched.
        ImageFields(k);
    }
    {
        CR::Kind<RawImage> k("RawImage", "Draws a texture in its rectangle.");
        // The fields shared by graphics come from the helper; only uvRect is particular to this
        // type.
        GraphicFields(k);
        k.Field("uvRect", &RawImage::uvRect, &RawImage::set_uvRect,
                "The part of the texture shown, in texture coordinates.");
    }
    {
        CR::Kind<Text> k("Text", "Draws a string.");
        TextFields(k);
    }
    // Needs names a type by its registered name, here the one given to Image above.
    CR::Kind<Mask>("Mask", "Clips its children to the graphic on its object.")
        .Needs({"Image"})
        .Field("showMaskGraphic", &Mask::showMaskGraphic, &Mask::set_showMaskGraphic,
               "The masking graphic is drawn too.");
    // The order of this padding is not that of the layout groups. Here [1, 2, 3, 4] means left 1,
    // bottom 2, right 3 and top 4, while LayoutPaddingField reads the same numbers as left, right,
    // top and bottom.
    CR::Kind<RectMask2D>("RectMask2D", "Clips its children to its rectangle.")
        .Field("padding", &RectMask2D::padding, &RectMask2D::set_padding,
               "Insets of the clip rectangle: [left, bottom, right, top].")
        .Field("softness", &RectMask2D::softness, &RectMask2D::set_softness, "Edge softness in pixels, per axis.");
    CR::Kind<Shadow>("Shadow", "Draws a shifted, tinted copy of the graphic on its object behind it.")
        .Needs({"Image"})
        .Field("effectColor", &Shadow::effectColor, &Shadow::set_effectColor, "The shadow's colour.")
        .Field("effectDistance", &Shadow::effectDistance, &Shadow::set_effectDistance, "The shadow's offset.")
        .Field("useGraphicAlpha", &Shadow::useGraphicAlpha, &Shadow::set_useGraphicAlpha,
               "The shadow takes the graphic's opacity.");

    // The value -1 stands for no opinion, so 0 is a real size and not a way to leave a field out.
    // Text uses the same -1 for its flexible sizes and reports a priority of 0.
    CR::Kind<LayoutElement>("LayoutElement", "Overrides the sizes a layout group gives its object (-1 leaves one).")
        .Field("ignoreLayout", &LayoutElement::ignoreLayout, &LayoutElement::set_ignoreLayout,
               "Layout groups leave the object where it is.")
        .Field("minWidth", &LayoutElement::minWidth, &LayoutElement::set_minWidth, "Smallest width.")
        .Field("minHeight", &LayoutElement::minHeight, &LayoutElement::set_minHeight, "Smallest height.")
        .Field("preferredWidth", &LayoutElement::preferredWidth, &LayoutElement::set_preferredWidth,
               "Width it gets when there is room.")
        .Field("preferredHeight", &LayoutElement::preferredHeight, &LayoutElement::set_preferredHeight,
               "Height it gets when there is room.")
        .Field("flexibleWidth", &LayoutElement::flexibleWidth, &LayoutElement::set_flexibleWidth,
               "Share of spare width.")
        .Field("flexibleHeight", &LayoutElement::flexibleHeight, &LayoutElement::set_flexibleHeight,
               "Share of spare height.")
        .Field("layoutPriority", &LayoutElement::layoutPriority, &LayoutElement::set_layoutPriority,
               "Which of several layout sources on the object wins.");
    {
        // The row and the column take their fields from one helper, so a change to LineGroupFields
        // reaches both types.
        CR::Kind<HorizontalLayoutGroup> k("HorizontalLayoutGroup", "Places its children in a row.");
        LineGroupFields(k);
    }
    {
        CR::Kind<VerticalLayoutGroup> k("VerticalLayoutGroup", "Places its children in a column.");
        LineGroupFields(k);
    }
    {
        using G = GridLayoutGroup;
        CR::Kind<G> k("GridLayoutGroup", "Places its children in a grid of equal cells.");
        LayoutGroupFields(k);
        // cellSize and spacing hold a value for each axis. constraintCount only has meaning with
        // one of the two fixed constraints, where it counts columns or rows.
        k.Field("cellSize", &G::cellSize, &G::set_cellSize, "Size of each cell.")
            .Field("spacing", &G::spacing, &G::set_spacing, "Space between cells.")
            .Enum("startCorner", &G::startCorner, &G::set_startCorner,
                  CR::Numbered({"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"}), "The first cell's corner.")
            .Enum("startAxis", &G::startAxis, &G::set_startAxis, CR::Numbered({"Horizontal", "Vertical"}),
                  "Cells fill rows first or columns first.")
            .Enum("constraint", &G::constraint, &G::set_constraint,
                  CR::Numbered({"Flexible", "FixedColumnCount", "FixedRowCount"}), "What fixes the grid's shape.")
            .Field("constraintCount", &G::constraintCount, &G::set_constraintCount,
                   "Columns or rows, with a fixed count.");
    }
    // Both axes take the same three names, so the two lists must change together. For an idea of a
    // preferred size, a Text of two lines at size 14 and spacing 1 asks for a height of 28.
    CR::Kind<ContentSizeFitter>("ContentSizeFitter",
                                "Sizes its rectangle to its content. A scrolling list's content needs one (or a "
                                "script that sizes it): without it the content keeps its own size and cannot scroll.")
        .Enum("horizontalFit", &ContentSizeFitter::horizontalFit, &ContentSizeFitter::set_horizontalFit,
              CR::Numbered({"Unconstrained", "MinSize", "PreferredSize"}), "What the width follows.")
        .Enum("verticalFit", &ContentSizeFitter::verticalFit, &ContentSizeFitter::set_verticalFit,
              CR::Numbered({"Unconstrained", "MinSize", "PreferredSize"}), "What the height follows.");
    // content and viewport are links, as they refer to a component and not to a plain value; the
    // string after the setter is the type's registered name. decelerationRate is the share of
    // speed kept each second: at 0.5, a speed of 100 falls to 50 after one second and to 25 after
    // two.
    CR::Kind<ScrollRect>("ScrollRect",
                         "Scrolls a content rectangle inside a viewport by dragging. The content scrolls only where "
                         "it is larger than the viewport: give it a ContentSizeFitter (or size it from a script).")
        .Link("content", &ScrollRect::content, &ScrollRect::set_content, "RectTransform",
              "The rectangle that moves.")
        .Link("viewport", &ScrollRect::viewport, &ScrollRect::set_viewport, "RectTransform",
              "The rectangle it is seen through (its own object when left out).")
        .Field("horizontal", &ScrollRect::horizontal, &ScrollRect::set_horizontal, "Scrolls sideways.")
        .Field("vertical", &ScrollRect::vertical, &ScrollRect::set_vertical, "Scrolls up and down.")
        .Enum("movementType", &ScrollRect::movementType, &ScrollRect::set_movementType,
              CR::Numbered({"Unrestricted", "Elastic", "Clamped"}), "What happens at the content's edges.")
        .Field("elasticity", &ScrollRect::elasticity, &ScrollRect::set_elasticity,
               "How fast elastic content springs back, in seconds.")
        .Field("inertia", &ScrollRect::inertia, &ScrollRect::set_inertia, "The content keeps moving after a drag.")
        .Field("decelerationRate", &ScrollRect::decelerationRate, &ScrollRect::set_decelerationRate,
               "Share of speed kept each second with inertia.");

    {
        CR::Kind<Button> k("Button", "A control that reports clicks.");
        // Button, Toggle, Slider and InputField all take their common fields from this helper, so
        // a change there reaches the four of them.
        SelectableFields(k);
    }
    {
        CR::Kind<Toggle> k("Toggle", "A control that is on or off.");
        SelectableFields(k);
        // isOn is set without notice, so giving a toggle its starting state does not call its
        // listeners. The lambdas leave the field's type to be spelled out as bool. Linking the
        // group uses the ordinary setter: an active toggle registers at once and, if it is on,
        // turns the others in the group off.
        k.Field<bool>(
             "isOn", [](const Toggle& t) { return t.isOn(); }, [](Toggle& t, bool on) { t.SetIsOnWithoutNotify(on); },
             "Whether it starts on.")
            .Link("group", &Toggle::group, &Toggle::set_group, "ToggleGroup",
                  "The group in which at most one toggle is on.");
    }
    // When allowSwitchOff is left false and none of its toggles is on, the group turns on the
    // first one registered as it starts or is enabled.
    CR::Kind<ToggleGroup>("ToggleGroup", "Keeps at most one of its toggles on.")
        .Field("allowSwitchOff", &ToggleGroup::allowSwitchOff, &ToggleGroup::set_allowSwitchOff,
               "All its toggles may be off.");
    {
        CR::Kind<Slider> k("Slider", "A control that picks a number by dragging a handle.");
        SelectableFields(k);
        // The starting value comes after the bounds because it is clamped to those in force: with
        // the default 0..1, a value of 5 would be cut to 1, while after a maximum of 10 it stays
        // 5. It is set without notice. The direction names follow Slider::Direction, 0 to 3.
        // Linking a rectangle redraws at once, so it shows the value already set.
        k.Field<float>(
             "minValue", [](const Slider& s) { return s.minValue(); },
             [](Slider& s, float v) { s.SetRange(v, s.maxValue()); }, "The smallest value.")
            .Field<float>(
                "maxValue", [](const Slider& s) { return s.maxValue(); },
                [](Slider& s, float v) { s.SetRange(s.minValue(), v); }, "The largest value.")
            .Field("wholeNumbers", &Slider::wholeNumbers, &Slider::set_wholeNumbers, "Values are whole numbers.")
            .Enum("direction", &Slider::direction, &Slider::set_direction,
                  CR::Numbered({"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"}), "Which way it grows.")
            .Field<float>(
                "value", [](const Slider& s) { return s.value(); },
                [](Slider& s, float v) { s.SetValueWithoutNotify(v); }, "The starting value.")
            .Link("fillRect", &Slider::fillRect, &Slider::set_fillRect, "RectTransform",
                  "The rectangle stretched to the value.")
            .Link("handleRect", &Slider::handleRect, &Slider::set_handleRect, "RectTransform",
                  "The rectangle moved to the value.");
    }
    {
        CR::Kind<InputField> k("InputField", "A control that takes typed text.");
        SelectableFields(k);
        // The starting text comes after the limit and the content type, and is set without notice,
        // as with Toggle and Slider. The two links ask for different types: textComponent for a
        // Text and placeholder for an Image.
        k.Field("characterLimit", &InputField::characterLimit, &InputField::set_characterLimit,
                "Most characters taken; 0 for no limit.")
            .Enum("contentType", &InputField::contentType, &InputField::set_contentType,
                  CR::Numbered({"Standard", "Autocorrected", "IntegerNumber", "DecimalNumber", "Alphanumeric", "Name",
                                "EmailAddress", "Password", "Pin", "Custom"}),
                  "What may be typed.")
            .Enum("lineType", &InputField::lineType, &InputField::set_lineType,
                  CR::Numbered({"SingleLine", "MultiLineSubmit", "MultiLineNewline"}), "What the return key does.")
            .Field("readOnly", &InputField::readOnly, &InputField::set_readOnly, "Shows the text without taking input.")
            .Field<std::string>(
                "text", [](const InputField& i) { return i.text(); },
                [](InputField& i, std::string t) { i.SetTextWithoutNotify(t); }, "The starting text.")
            .Link("textComponent", &InputField::textComponent, &InputField::set_textComponent, "Text",
                  "The text that shows what was typed.")
            .Link("placeholder", &InputField::placeholder, &InputField::set_placeholder, "Image",
                  "The graphic shown while nothing is typed.");
    }
}

}  // namespace platform
