/*
 * Describes the game's widgets and scene behaviours to the component registry, so that templates
 * can name them as kinds and set their fields. RegisterPresentationComponentTypes is the way in
 * and runs two groups, first the widgets, then the scene behaviours. An entry ties a field name to
 * a member, or to a getter and setter, together with the text that documents it. The clips of an
 * Animation have no such member, so ClipsField builds their field by hand, with one function that
 * parses the JSON and one that writes it back.
 */
#include "presentation/PresentationComponentTypes.h"

#include <stdexcept>
#include <string>

#include "platform/addressables/ComponentRegistry.h"
#include "platform/engine/Animation.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiComponentTypes.h"
#include "presentation/QoroBhvLRAdapter.h"
#include "presentation/QoroBhvLevelItemHideAnimCtrl.h"
#include "presentation/QoroBhvPositionItem.h"
#include "presentation/QoroBhvSceneCoinManager.h"
#include "presentation/QoroUIClickHandler.h"
#include "presentation/QoroUIDrag.h"
#include "presentation/QoroUIDynamicRawImage.h"
#include "presentation/QoroUIHeightAdapter.h"
#include "presentation/QoroUIPositionAdapter.h"
#include "presentation/QoroUIText.h"

using namespace platform;
using CR = ComponentRegistry;

namespace {

// "clips": [{ "name", "length", "wrapMode" }], in the order the clip player lists them.
FieldInfo ClipsField() {
    // Filled in by hand because clips enter the player through AddClip and come back through
    // states(). The type, doc and samples describe the format that apply accepts, so a change to
    // the parsing has to be made in those texts and in read as well.
    FieldInfo f;
    f.name = "clips";
    f.type = R"(array of { "name": string, "length": seconds, "wrapMode": 0 default, 1 once or 2 loop })";
    f.doc = "The clips it can play, by name, with their lengths in seconds and what each does at its end "
            "(0 and 1 stop and rewind, 2 loops); wrapMode may be left out for 0.";
    f.samples = {R"([{ "name": "idle", "length": 2, "wrapMode": 2 }])",
                 R"([{ "name": "in", "length": 0.5, "wrapMode": 0 }, { "name": "out", "length": 1, "wrapMode": 1 }])"};
    // Clips are added one by one as they pass their checks: when the third entry throws, the first
    // two are already in the player. An empty array adds nothing.
    f.apply = [](Component& c, const rapidjson::Value& list) {
        if (!list.IsArray()) throw std::invalid_argument("must be an array");
        for (const auto& clip : list.GetArray()) {
            if (!clip.IsObject()) throw std::invalid_argument("a clip must be an object");
            std::string name = CR::GetString(clip, "name");
            float length = CR::GetFloat(clip, "length");
            int mode = CR::GetInt(clip, "wrapMode");
            // A length of exactly 0 passes; an empty name does not, since clips are played by
            // name.
            if (name.empty() || length < 0) throw std::invalid_argument("a clip needs a name and a length of 0 or more");
            // Has to come before the cast below, which would turn any integer into a WrapMode
            // without complaint.
            if (mode < 0 || mode > 2) throw std::invalid_argument("a clip's wrapMode must be 0 to 2");
            // The cast to Animation is unchecked, so this field may be attached to the Animation
            // kind alone, as RegisterWidgets does.
            static_cast<Animation&>(c).AddClip(name, length, static_cast<WrapMode>(mode));
        }
    };
    // Writes the same keys that apply reads, with wrapMode always spelled out, even when it is 0
    // and the template had left it out.
    f.read = [](const Component& c) {
        std::string out = "[";
        for (const AnimationState* s : static_cast<const Animation&>(c).states()) {
            // The text starts as the single character "[", so a length above 1 means a clip has
            // already been written and a comma is due. No clips at all gives "[]".
            if (out.size() > 1) out += ", ";
            // The literal adds no quotes around the name: they have to come from the string codec.
            out += R"({ "name": )" + FieldCodec<std::string>::Write(s->name()) +
                   R"(, "length": )" + FieldCodec<float>::Write(s->length()) +
                   R"(, "wrapMode": )" + std::to_string(static_cast<int>(s->wrapMode())) + " }";
        }
        return out + "]";
    };
    return f;
}

// Kinds that need several statements sit in their own braces, which end the builder k before the
// next kind begins; the others are built in one chained expression.
void RegisterWidgets() {
    {
        // The builder needs a name here because TextFields takes it to add the general text
        // fields, before the fields that belong to this kind are added.
        CR::Kind<QoroUIText> k("QoroUIText", "A text that can show a language text by key and follows language changes.");
        TextFields(k);
        // The With text supplies a LanguageKey next to the flag, because a text enabled with the
        // flag but no key switches itself off.
        k.Field("IsUseLanguageKey", &QoroUIText::IsUseLanguageKey,
                "Shows the language text of LanguageKey whenever the text is enabled; with no key it is switched "
                "off with an error.")
            .With(R"("LanguageKey": "sample")")
            .Field("LanguageKey", &QoroUIText::LanguageKey, "The key of the language text shown.")
            .Field("IsChangeFont", &QoroUIText::IsChangeFont, "Kept for the scripts; nothing reads it.");
    }
    CR::Kind<QoroUIClickHandler>("QoroUIClickHandler",
                                 "Hands a click on its object to the one callback the scripts bind.");
    CR::Kind<QoroUIDrag>("QoroUIDrag", "While pressed, its object's pivot follows the pointer across its parent.");
    {
        CR::Kind<QoroUIDynamicRawImage> k("QoroUIDynamicRawImage",
                                          "A raw image that loads its texture by key and stays invisible, with its "
                                          "bound group, until it has it.");
        // Reading goes through shownColor, so a template sees the tint meant for the loaded image
        // and not the transparency that applies while the texture is missing.
        k.Field<Color>(
             "color", [](const QoroUIDynamicRawImage& i) { return i.shownColor(); },
             [](QoroUIDynamicRawImage& i, Color c) { i.set_color(c); },
             "Tint multiplied into the texture once it is shown (until then the image is transparent).")
            .Field("raycastTarget", &Graphic::raycastTarget, &Graphic::set_raycastTarget,
                   "Whether pointer events can hit it.")
            .Field("uvRect", &RawImage::uvRect, &RawImage::set_uvRect,
                   "The part of the texture shown, in texture coordinates.")
            .Field("DefaultAddress", &QoroUIDynamicRawImage::DefaultAddress,
                   "The texture's asset key; blank loads nothing and the image stays invisible.")
            .Field("RawImageKey", &QoroUIDynamicRawImage::RawImageKey,
                   "A preference that may hold another texture key to load instead; blank: none.")
            .Link("BindingCGroup", &QoroUIDynamicRawImage::BindingCGroup, "CanvasGroup",
                  "A canvas group hidden and shown together with the image.");
    }
    // A ScaleToWidth of 0.5 on a rectangle 300 wide asks for a height of 150.
    CR::Kind<QoroUIHeightAdapter>("QoroUIHeightAdapter", "Keeps its rectangle's height a multiple of its width.")
        .Field("ScaleToWidth", &QoroUIHeightAdapter::ScaleToWidth, "The height as a multiple of the width.");
    // For the 1280 x 720 design itself, the height as a multiple of the width is 720 / 1280 =
    // 0.5625.
    CR::Kind<QoroUIPositionAdapter>("QoroUIPositionAdapter",
                                    "Places its rectangle where a position designed for a 1280 x 720 layout falls "
                                    "on the view layers' actual width.")
        .Field("AnchorPos", &QoroUIPositionAdapter::AnchorPos, "The anchored position in the 1280 x 720 design.")
        .Field("ScaleToWidth", &QoroUIPositionAdapter::ScaleToWidth, "The design's height as a multiple of its width.");
    CR::Kind<Animation>("Animation", "Plays named clips on its object; headless clips have a length but no curves.")
        .Custom(ClipsField());
}

void RegisterSceneBehaviours() {
    // The labels are listed in the order of LRAdapterType's values, Left 0 and Right 1; reordering
    // one without the other would swap the sides in templates.
    CR::Kind<QoroBhvLRAdapter>("QoroBhvLRAdapter",
                               "Shifts its object sideways, away from the notch of a phone held in landscape.")
        .Enum("AdapterType", &QoroBhvLRAdapter::AdapterType, CR::Numbered({"Left", "Right"}),
              "The side the notch must be on for the object to move.");
    CR::Kind<QoroBhvPositionItem>("QoroBhvPositionItem", "Marks an anchor point arranged for scene coins.");
    using Hide = QoroBhvLevelItemHideAnimCtrl;
    // The third argument of Link names the kind the link must point to. A link added here also
    // needs its line in the behaviour's Clone and RemapReferences, as the seven present ones have.
    CR::Kind<Hide>("QoroBhvLevelItemHideAnimCtrl",
                   "Shows a level-map item's left or right clip by how far it has entered a band at the screen's "
                   "left or right edge as the map scrolls, and its idle clip between the bands.")
        .Link("LeftLeftSide", &Hide::LeftLeftSide, "RectTransform",
              "The marker whose screen x is the outer edge of the left band.")
        .Link("LeftRightSide", &Hide::LeftRightSide, "RectTransform",
              "The marker whose screen x is the inner edge of the left band.")
        .Link("RightLeftSide", &Hide::RightLeftSide, "RectTransform",
              "The marker whose screen x is the inner edge of the right band.")
        .Link("RightRightSide", &Hide::RightRightSide, "RectTransform",
              "The marker whose screen x is the outer edge of the right band.")
        .Link("ScrollRect", &Hide::ScrollRect, "ScrollRect", "The map whose scrolling moves the item.")
        .Link("RectTran", &Hide::RectTran, "RectTransform", "The item.")
        .Link("SimpleAnim", &Hide::SimpleAnim, "SimpleAnim", "The item's clip player.")
        .Field("LeftAnimName", &Hide::LeftAnimName, "The clip sampled in the left band (0 at its inner edge).")
        .Field("RightAnimName", &Hide::RightAnimName, "The clip sampled in the right band (0 at its inner edge).")
        .Field("IdleAnimName", &Hide::IdleAnimName, "The clip played between the bands.");
    // The link's kind is left empty because CoinPrefab refers to a whole GameObject, not to one of
    // its components.
    CR::Kind<QoroBhvSceneCoinManager>("QoroBhvSceneCoinManager",
                                      "Places coins on free anchor points: the rectangles among its children, one "
                                      "coin a point.")
        .Link("CoinPrefab", &QoroBhvSceneCoinManager::CoinPrefab, "",
              "The coin template, with its clone pool; when it is one of the children it is not a point.");
}

}  // namespace

void RegisterPresentationComponentTypes() {
    RegisterWidgets();
    RegisterSceneBehaviours();
}
