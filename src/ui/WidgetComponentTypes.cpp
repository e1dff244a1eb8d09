/*
 * Registers the widget kinds with the component registry, giving each its name, description and
 * settable fields. Simple fields are bound to members or accessors. Lists of records are described
 * by FieldInfo objects from the helper functions, where apply reads JSON into the component and
 * read writes it back as JSON. Bad values found here are reported by throwing
 * std::invalid_argument. Graphics named inside a button's records are linked through DeferLink,
 * once the record's plain values are in the component.
 */
#include "ui/WidgetComponentTypes.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/addressables/ComponentRegistry.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/ui/UiComponentTypes.h"
#include "ui/BtnExtend.h"
#include "ui/EzUIAnimSlider.h"
#include "ui/EzUIAtlasImage.h"
#include "ui/EzUIBetterOutline.h"
#include "ui/EzUIEmpty4Raycast.h"
#include "ui/EzUIMirror.h"
#include "ui/EzUIPressScale.h"
#include "ui/EzUISpriteAnimation.h"
#include "ui/HoleMask.h"
#include "ui/RawImageUVScroll.h"
#include "ui/SimpleAnim.h"
#include "ui/SingleToggle.h"
#include "ui/SubImage.h"
#include "ui/TemplateRecords.h"
#include "ui/UiProgress.h"
#include "ui/UiRotateAni.h"

using namespace platform;
using CR = ComponentRegistry;
namespace tr = templaterecords;

namespace {

// Describes SimpleAnim's layer list. Apply and read use the same two member names, so what one
// writes the other accepts.
FieldInfo LayerSettingsField() {
    FieldInfo f;
    f.name = "LayerSettings";
    f.type = "array of {\"ClipName\": string, \"Layer\": integer}";
    f.doc = "Layers given to the named clips when the clip player is first found.";
    f.samples = {R"([{"ClipName": "open", "Layer": 2}])",
                 R"([{"ClipName": "idle", "Layer": 0}, {"ClipName": "hit", "Layer": 1}])"};
    f.apply = [](Component& c, const rapidjson::Value& v) {
        // Built aside and moved in at the end, so a record that throws leaves the component's old
        // settings as they were. A left-out ClipName becomes "" and a left-out Layer 0.
        std::vector<AnimationLayer> out;
        for (const auto& e : tr::Records(v, {"ClipName", "Layer"}).GetArray())
            out.push_back({tr::Get<std::string>(e, "ClipName", ""), tr::Get<int>(e, "Layer", 0)});
        static_cast<SimpleAnim&>(c).LayerSettings = std::move(out);
    };
    f.read = [](const Component& c) {
        return tr::Array(static_cast<const SimpleAnim&>(c).LayerSettings, [](const AnimationLayer& l) {
            return tr::Record({{"ClipName", tr::Json(l.ClipName)}, {"Layer", tr::Json(l.Layer)}});
        });
    };
    return f;
}

// A curve's keys: [{"time", "value", "inTangent", "outTangent"}, ...], tangents 0 when left out.
AnimationCurve ReadCurve(const rapidjson::Value& keys) {
    std::vector<Keyframe> out;
    for (const auto& k : tr::Records(keys, {"time", "value", "inTangent", "outTangent"}).GetArray()) {
        // Get would quietly turn a missing time or value into 0 and put a false key in the curve,
        // so both are asked for first. A key with just time 1 and value 2 passes and gets 0 for
        // both tangents.
        if (!k.HasMember("time") || !k.HasMember("value"))
            throw std::invalid_argument("a curve key needs \"time\" and \"value\"");
        out.push_back({tr::Get<float>(k, "time", 0), tr::Get<float>(k, "value", 0), tr::Get<float>(k, "inTangent", 0),
                       tr::Get<float>(k, "outTangent", 0)});
    }
    // An empty array is accepted and gives a curve made from no keys.
    return AnimationCurve(std::move(out));
}

// The counterpart of ReadCurve. It writes all four numbers of a key, zero tangents too, so the
// text reads back without leaning on defaults.
std::string WriteCurve(const AnimationCurve& curve) {
    return tr::Array(curve.keys(), [](const Keyframe& k) {
        return tr::Record({{"time", tr::Json(k.time)},
                           {"value", tr::Json(k.value)},
                           {"inTangent", tr::Json(k.inTangent)},
                           {"outTangent", tr::Json(k.outTangent)}});
    });
}

// Nests one list of records in another: each named record passes its keys to ReadCurve when
// applied and to WriteCurve when read.
FieldInfo CurvesField() {
    FieldInfo f;
    f.name = "Curves";
    f.type = "array of {\"Name\": string, \"Curve\": array of {\"time\", \"value\", \"inTangent\", \"outTangent\"}}";
    f.doc = "Named curves the scripts' tweens ask for; a key's tangents are 0 when left out.";
    f.samples = {
        R"([{"Name": "up", "Curve": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 1},
                                     {"time": 1, "value": 1, "inTangent": 1, "outTangent": 0}]}])",
        R"([{"Name": "flat", "Curve": []}])"};
    f.apply = [](Component& c, const rapidjson::Value& v) {
        // Built aside like the layers: an error in a single key of a single curve keeps the old
        // Curves whole.
        std::vector<TweenAnimCurve> out;
        for (const auto& e : tr::Records(v, {"Name", "Curve"}).GetArray()) {
            // rapidjson's operator[] asserts on a member that is not there, so this must come
            // before e["Curve"]. An empty array is a valid curve; a missing one is not.
            if (!e.HasMember("Curve")) throw std::invalid_argument("a named curve needs \"Curve\"");
            out.push_back({tr::Get<std::string>(e, "Name", ""), ReadCurve(e["Curve"])});
        }
        static_cast<SimpleAnim&>(c).Curves = std::move(out);
    };
    f.read = [](const Component& c) {
        return tr::Array(static_cast<const SimpleAnim&>(c).Curves, [](const TweenAnimCurve& t) {
            // WriteCurve already returns JSON text, so it goes in as it is; Json would turn it
            // into a quoted string.
            return tr::Record({{"Name", tr::Json(t.Name)}, {"Curve", WriteCurve(t.Curve)}});
        });
    };
    return f;
}

const std::vector<std::pair<int, std::string>> kTranstions = CR::Numbered({"None", "ColorTint", "Swap"});

// The button's looks, with their graphics as paths from the button's object.
FieldInfo BtnTargetsField() {
    FieldInfo f;
    f.name = "_btnTargets";
    f.type =
        "array of {\"targetGraphic\": path or null, \"transtion\": 0 None, 1 ColorTint or 2 Swap, \"initColor\", "
        "\"pressColor\", \"disableColor\": colours, \"normalSprite\", \"pressSprite\", \"disableSprite\": sprite "
        "names, \"targetImage\": path or null, \"setNativeSize\": true or false}";
    f.doc =
        "The graphics that show the button's normal, pressed and disabled looks: by colour on targetGraphic, or "
        "with Swap by the shared sprites of those names on targetImage (sized to the sprite with setNativeSize).";
    f.samples = {
        R"([{"targetGraphic": null, "transtion": 1, "initColor": [1, 1, 1, 1], "pressColor": [0.5, 0.5, 0.5, 1],
             "disableColor": [0.25, 0.25, 0.25, 1], "normalSprite": "", "pressSprite": "", "disableSprite": "",
             "targetImage": null, "setNativeSize": true}])",
        R"([{"targetGraphic": null, "transtion": 2, "initColor": [0, 0, 0, 0], "pressColor": [0, 0, 0, 0],
             "disableColor": [0, 0, 0, 0], "normalSprite": "btn_up", "pressSprite": "btn_down",
             "disableSprite": "btn_off", "targetImage": null, "setNativeSize": false}])"};
    // Fills the component's own list record by record, since the deferred links later write into
    // its elements.
    f.apply = [](Component& c, const rapidjson::Value& v) {
        auto& ext = static_cast<BtnExtend&>(c);
        const auto& list = tr::Records(v, {"targetGraphic", "transtion", "initColor", "pressColor", "disableColor",
                                           "normalSprite", "pressSprite", "disableSprite", "targetImage",
                                           "setNativeSize"});
        ext._btnTargets.clear();
        for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
            const auto& e = list[i];
            // Starts from BtnTarget's own defaults. Colours and setNativeSize keep them when left
            // out of the record, while left-out sprite names become "".
            BtnTarget t;
            int transtion = tr::Get<int>(e, "transtion", 0);
            // The cast below checks nothing, so the range is checked here: 2 becomes Swap, while 3
            // or -1 throws.
            if (transtion < 0 || transtion > 2) throw std::invalid_argument("\"transtion\" must be 0 to 2");
            t.transtion = static_cast<Transtion>(transtion);
            t.initColor = tr::Get<Color>(e, "initColor", t.initColor);
            t.pressColor = tr::Get<Color>(e, "pressColor", t.pressColor);
            t.disableColor = tr::Get<Color>(e, "disableColor", t.disableColor);
            t.normalSprite = tr::Get<std::string>(e, "normalSprite", "");
            t.pressSprite = tr::Get<std::string>(e, "pressSprite", "");
            t.disableSprite = tr::Get<std::string>(e, "disableSprite", "");
            t.setNativeSize = tr::Get<bool>(e, "setNativeSize", t.setNativeSize);
            // Added before its links are asked for, so that element i is already there when a link
            // is resolved.
            ext._btnTargets.push_back(t);
            std::string at = "_btnTargets[" + std::to_string(i) + "].";
            std::string path;
            // When Path returns false there is nothing to link and the graphic stays unset. The
            // closure holds the index and not the element's address, because adding the next
            // record may move the elements.
            if (tr::Path(e, "targetGraphic", path))
                tr::DeferLink(c, at + "targetGraphic", path, [&ext, i](GameObject& go) {
                    auto* g = go.GetComponent<Graphic>();
                    // The list may have been replaced by a shorter one before the link runs, so
                    // the index is checked again. An object without a graphic changes nothing and
                    // returns false.
                    if (g && i < ext._btnTargets.size()) ext._btnTargets[i].targetGraphic = g;
                    return g != nullptr;
                });
            if (tr::Path(e, "targetImage", path))
                tr::DeferLink(c, at + "targetImage", path, [&ext, i](GameObject& go) {
                    // Swap works by setting sprites, so this link asks for an Image, where the
                    // colour looks take any Graphic.
                    auto* image = go.GetComponent<Image>();
                    if (image && i < ext._btnTargets.size()) ext._btnTargets[i].targetImage = image;
                    return image != nullptr;
                });
        }
    };
    f.read = [](const Component& c) {
        return tr::Array(static_cast<const BtnExtend&>(c)._btnTargets, [&c](const BtnTarget& t) {
            // A link is written as the path to the object the component sits on, seen from the
            // button's object. An unset link passes null to LinkPath.
            auto path = [&c](const Component* target) {
                return CR::LinkPath(c, target ? target->gameObject() : nullptr);
            };
            // Uses the same names that apply accepts, with transtion turned back into its number,
            // so a look added to BtnTarget needs a line in both.
            return tr::Record({{"targetGraphic", path(t.targetGraphic.get())},
                               {"transtion", tr::Json(static_cast<int>(t.transtion))},
                               {"initColor", tr::Json(t.initColor)},
                               {"pressColor", tr::Json(t.pressColor)},
                               {"disableColor", tr::Json(t.disableColor)},
                               {"normalSprite", tr::Json(t.normalSprite)},
                               {"pressSprite", tr::Json(t.pressSprite)},
                               {"disableSprite", tr::Json(t.disableSprite)},
                               {"targetImage", path(t.targetImage.get())},
                               {"setNativeSize", tr::Json(t.setNativeSize)}});
        });
    };
    return f;
}

template <class T>
T Positive(T v) {
    if (!(v > 0)) throw std::invalid_argument("must be above 0");
    return v;
}

}  // namespace

// Each statement sets up one kind. Where a shared helper adds fields, the builder is a variable k
// in its own braces, so that the name is free again for the next kind.
void RegisterWidgetComponentTypes() {
    CR::Kind<SimpleAnim>("SimpleAnim", "Plays the clips of the clip player on its object by name, for scripts.")
        .Custom(LayerSettingsField())
        .Custom(CurvesField());
    CR::Kind<UiProgress>("UiProgress", "The bar that shows the launch's unpacking progress.")
        .Link("slider", &UiProgress::slider, "Slider", "The slider that shows the progress, from 0 to 1.");
    {
        // Takes the fields of a plain image from the shared helper and adds none of its own, as
        // the atlas comes from the scripts.
        CR::Kind<EzUIAtlasImage> k("EzUIAtlasImage",
                                   "An image that takes its sprite by name from a sprite atlas the scripts give it.");
        ImageFields(k);
    }
    // The frames are shown through the atlas image beside it, hence Needs. ControlType spells out
    // its numbers because they start at 1. FPS is set through a function so that Positive can
    // refuse a rate of 0 or less; the other fields are bound straight to members.
    CR::Kind<EzUISpriteAnimation>("EzUISpriteAnimation",
                                  "Flips the sprite of the EzUIAtlasImage on its object through a list of frames.")
        .Needs({"EzUIAtlasImage"})
        .Field("SpriteFrames", &EzUISpriteAnimation::SpriteFrames,
               "The frames' sprite names, in order: the image's atlas's sprites when it has an atlas, else the "
               "shared sprites of those names.")
        .Enum("ControlType", &EzUISpriteAnimation::ControlType, {{1, "Animation"}, {2, "FPS"}},
              "What moves the frames: an animation writing AnimIndex, or a steady frame rate.")
        .Field("AnimIndex", &EzUISpriteAnimation::AnimIndex,
               "The frame an animation asks for, from 0 (with ControlType Animation).")
        .Field<float>(
            "FPS", [](const EzUISpriteAnimation& a) { return a.FPS; },
            [](EzUISpriteAnimation& a, float v) { a.FPS = Positive(v); },
            "Frames per second with ControlType FPS; above 0.")
        .Field("RandomStartFrame", &EzUISpriteAnimation::RandomStartFrame, "Playing starts at a random frame.")
        .Field("AutoPlay", &EzUISpriteAnimation::AutoPlay, "It starts playing on its first frame.")
        .Field("Loop", &EzUISpriteAnimation::Loop, "It wraps round at the ends instead of stopping.");
    {
        // Adds the shared selectable fields first, then the slider's own. The value is set with
        // SetValueWithoutNotify, so that filling in a template does not call the slider's change
        // listeners. fillRect goes through Slider's getter and setter, while Speed is a plain
        // member.
        CR::Kind<EzUIAnimSlider> k("EzUIAnimSlider", "A slider that glides to the values the scripts give it.");
        SelectableFields(k);
        k.Field<float>(
             "value", [](const EzUIAnimSlider& s) { return s.value(); },
             [](EzUIAnimSlider& s, float v) { s.SetValueWithoutNotify(v); }, "The starting value, from 0 to 1.")
            .Link("fillRect", &Slider::fillRect, &Slider::set_fillRect, "RectTransform",
                  "The rectangle stretched to the value.")
            .Field("Speed", &EzUIAnimSlider::Speed, "Value units a second while gliding.");
    }
    // The looks need a custom field because their records mix plain values with links; the button
    // itself is a single ordinary link.
    CR::Kind<BtnExtend>("BtnExtend", "Extra pressed and disabled looks for the button on its object.")
        .Custom(BtnTargetsField())
        .Link("_button", &BtnExtend::_button, "Button",
              "The button whose looks it extends (the one on its own object when left out).");
    // The scale multiplies the rest scale: an axis resting at 2 with a Scale of 0.9 is pressed at
    // 1.8.
    CR::Kind<EzUIPressScale>("EzUIPressScale", "Shrinks its object while it is pressed.")
        .Field("Scale", &EzUIPressScale::Scale, "The pressed scale as a multiple of the rest scale, per axis.");
    // UiRotateAni::Update multiplies speed by 90 degrees, so 4 is one full turn a second and the
    // default of 5 is 450 degrees.
    CR::Kind<UiRotateAni>("UiRotateAni", "A spinner: turns its object about its forward axis.")
        .Field("speed", &UiRotateAni::speed, "Quarter turns a second.");
    // The two fields are multiplied: a Speed of 0.5 on an axis with Direction -1 moves half a
    // texture a second backwards.
    CR::Kind<RawImageUVScroll>("RawImageUVScroll",
                               "Scrolls the texture of the RawImage on its object, in unscaled time.")
        .Needs({"RawImage"})
        .Field("Speed", &RawImageUVScroll::Speed, "Texture widths and heights a second.")
        .Field("Direction", &RawImageUVScroll::Direction, "Multiplies Speed: 1 as given, -1 the other way.");
    // Declares no fields, so a template can add the toggle but its groups stay for the scripts to
    // fill.
    CR::Kind<SingleToggle>("SingleToggle",
                           "Switches two groups of objects opposite ways; the scripts fill the groups.");
    {
        CR::Kind<SubImage> k("SubImage", "A raw image whose visible width follows a slider's value.");
        GraphicFields(k);
        k.Link("_BloodSlider", &SubImage::_BloodSlider, "Slider",
               "The slider it follows (the slider two levels up when left out).");
    }
    {
        // Both links are rectangles with different parts: hole is the mask's own child that gets
        // moved, target is the element it is moved to.
        CR::Kind<HoleMask> k("HoleMask",
                             "A full-size dimming graphic with a rectangular hole that presses pass through.");
        GraphicFields(k);
        k.Link("hole", &HoleMask::hole, "RectTransform",
               "The child rectangle marking the hole: placed over the target, and where presses pass.")
            .Link("target", &HoleMask::target, "RectTransform",
                  "An element the hole follows every frame (none when left out).")
            .Field("isTargetOnTopUi", &HoleMask::isTargetOnTopUi,
                   "The target is on the top UI layer, seen through its camera.");
    }
    // Numbered takes the names in order, so they must stand in the order of the mirror type's
    // values. The setter is used rather than the bare member.
    CR::Kind<EzUIMirror>("EzUIMirror",
                         "Draws the image on its object into half or a quarter of its rectangle and mirrors it "
                         "into the rest.")
        .Enum("mirrorType", &EzUIMirror::mirrorType, &EzUIMirror::set_mirrorType,
              CR::Numbered({"Horizontal", "Vertical", "Quarter"}), "Which way the content is mirrored.");
    // The three settings belong to Shadow, so they are read and written through that class's
    // accessors.
    CR::Kind<EzUIBetterOutline>("EzUIBetterOutline",
                                "An outline of copies of the graphic on its object, offset around a circle.")
        .Field("effectColor", &Shadow::effectColor, &Shadow::set_effectColor, "The outline's colour.")
        .Field("effectDistance", &Shadow::effectDistance, &Shadow::set_effectDistance,
               "The outline's width on each axis.")
        .Field("useGraphicAlpha", &Shadow::useGraphicAlpha, &Shadow::set_useGraphicAlpha,
               "The outline takes the graphic's opacity.");
    {
        // Though nothing is drawn, it is still a graphic and takes the shared graphic fields.
        CR::Kind<EzUIEmpty4Raycast> k("EzUIEmpty4Raycast", "An invisible graphic that only catches the pointer.");
        GraphicFields(k);
    }
}
