/*
 * Describes the coin burst, the masks and the broken card image to the component registry, so that
 * their fields can be reached by name. Each kind is built as a chain of fields, given as member
 * pointers or as getter and setter pairs. The two graphics first take the fields they share with
 * others from GraphicFields and ImageFields. Only the corner offsets need a hand-written reader
 * and writer, made by Point4Field.
 */
#include "presentation/EffectComponentTypes.h"

#include <stdexcept>
#include <string>

#include "platform/addressables/ComponentRegistry.h"
#include "platform/ui/UiComponentTypes.h"
#include "presentation/QoroBhvCoinsFlyAnimCtrl.h"
#include "presentation/QoroUIBrokenCardImage.h"
#include "presentation/QoroUICircularMask.h"
#include "presentation/QoroUICloudMask.h"
#include "presentation/QoroUIHollowOutMask.h"

using namespace platform;
using CR = ComponentRegistry;

namespace {

// "Point4": four [x, y] pairs, one a corner.
FieldInfo Point4Field() {
    FieldInfo f;
    f.name = "Point4";
    f.type = "four [x, y] pairs";
    f.doc = "How far each corner (bottom left, top left, top right, bottom right) is pushed, as fractions of the "
            "image's width and height; the texture moves with it.";
    // In the first sample the bottom left corner is pushed by 0.1 of the width, 20 units on an
    // image 200 wide, and the top left by 0.2 of the height.
    f.samples = {"[[0.1, 0], [0, 0.2], [-0.1, 0], [0, -0.2]]", "[[0, 0], [0.25, 0.25], [0, 0], [-0.5, 0.125]]"};
    f.apply = [](Component& c, const rapidjson::Value& v) {
        // The shape is checked before anything is written, so a value with the wrong number of
        // pairs leaves the image as it was.
        if (!v.IsArray() || v.Size() != 4) throw std::invalid_argument("must be four pairs of numbers");
        // The cast is unchecked and rests on this field being registered for QoroUIBrokenCardImage
        // alone.
        auto& img = static_cast<QoroUIBrokenCardImage&>(c);
        for (rapidjson::SizeType i = 0; i < 4; ++i) {
            try {
                img.Point4[i] = FieldCodec<Vector2>::Read(v[i]);
            } catch (const std::invalid_argument&) {
                // The codec reads one pair and knows nothing of the other three, so its error is
                // replaced by one that describes the whole field.
                throw std::invalid_argument("must be four pairs of numbers");
            }
        }
        // Writing into the array runs no setter, so the image has to be told that its vertices are
        // out of date.
        img.SetVerticesDirty();
    };
    f.read = [](const Component& c) {
        std::string out = "[";
        // `out` starts as "[", one character long, so the first pair gets no comma and each later
        // one does: pairs a, b, c and d give "[a, b, c, d]".
        for (Vector2 p : static_cast<const QoroUIBrokenCardImage&>(c).Point4)
            out += (out.size() > 1 ? ", " : "") + FieldCodec<Vector2>::Write(p);
        return out + "]";
    };
    return f;
}

// The last three fields have no member pointer, because SetCoinsCount takes them together. Each
// setter passes the current values of the other two along: with 10 coins, a wave count of 5 and a
// delay of 100, setting `_quantity` to 20 calls SetCoinsCount(20, 5, 100).
void RegisterCoinsFly() {
    using Ctrl = QoroBhvCoinsFlyAnimCtrl;
    CR::Kind<Ctrl>("QoroBhvCoinsFlyAnimCtrl",
                   "Plays bursts of coins that spring from a point, spread, then fly to the coin counter.")
        .Enum("ExpansionMode", &Ctrl::ExpansionMode, CR::Numbered({"UPWARD", "EXPLOSION"}),
              "How the coins spread: sideways and up, or scattered in a disc.")
        .Field("MoveHorizontalFactor", &Ctrl::MoveHorizontalFactor,
               "Width of the sideways spread, in local units.")
        .Field("MoveUpFactor", &Ctrl::MoveUpFactor, "Rise of the sideways spread, in local units.")
        .Field("MoveRadiusFactor", &Ctrl::MoveRadiusFactor, "Radius of the scatter, in local units.")
        .Field("ExpansionTime", &Ctrl::ExpansionTime, "Seconds the spreading takes.")
        .Field("AnimationSpeed", &Ctrl::AnimationSpeed, "Flight speed, in local units per second.")
        .Field("MaxAnimTime", &Ctrl::MaxAnimTime, "The longest flight, in seconds.")
        .Link("TargetRect", &Ctrl::TargetRect, "RectTransform", "Where the coins fly to: the coin counter.")
        .Link("ItemPrefab", &Ctrl::ItemPrefab, "",
              "The coin image template, with its clone pool; its parent holds the coins.")
        .Field<int>(
            "_quantity", [](const Ctrl& c) { return c.quantity(); },
            [](Ctrl& c, int n) { c.SetCoinsCount(n, c.waveCount(), c.waveDelay()); }, "Coins a burst.")
        .Field<int>(
            "_waveCount", [](const Ctrl& c) { return c.waveCount(); },
            [](Ctrl& c, int n) { c.SetCoinsCount(c.quantity(), n, c.waveDelay()); },
            "The wave size: a wave holds one coin less than this (one coin for 1 or 2).")
        .Field<int>(
            "_waveDelay", [](const Ctrl& c) { return c.waveDelay(); },
            [](Ctrl& c, int ms) { c.SetCoinsCount(c.quantity(), c.waveCount(), ms); },
            "Milliseconds between waves.");
}

void RegisterMasks() {
    using Circle = QoroUICircularMask;
    // The signs of Speed and RangeOffset belong together. Going by the texts below, a Range of 100
    // with a RangeOffset of 50 starts at radius 150, and a Speed of -25 settles it at 100 after
    // two seconds.
    CR::Kind<Circle>("QoroUICircularMask",
                     "A circular reveal drawn by the material of the image on its object: sets the circle's centre "
                     "(\"_Center\") and animates its radius (\"_Silder\") from Range + RangeOffset to Range each "
                     "time it is shown.")
        .Needs({"Image"})
        .Field("Anchor", &Circle::Anchor, "The reference point in the rectangle, as fractions of its size.")
        .Field("AnchorPos", &Circle::AnchorPos, "The circle's centre from Anchor, in the rectangle's units.")
        .Field("Range", &Circle::Range, "The radius the reveal settles at.")
        .Field("Speed", &Circle::Speed,
               "Radius units a second; negative shrinks (for a positive RangeOffset), positive grows.")
        .Field("RangeOffset", &Circle::RangeOffset, "How far from Range the radius starts when shown.");

    using Cloud = QoroUICloudMask;
    CR::Kind<Cloud>("QoroUICloudMask",
                    "A curtain of 40 clouds hung from the left or right edge in a jittered grid, faded in and out "
                    "through the canvas group on its object.")
        .Needs({"CanvasGroup"})
        .Link("CloudPrefab", &Cloud::CloudPrefab, "RectTransform", "The cloud template.")
        .Field("GridWidth", &Cloud::GridWidth, "Kept for the scripts; the layout does not use it.")
        .Field("GridSpacingX", &Cloud::GridSpacingX,
               "Column spacing; its sign is set by the side the clouds hang from.")
        .Field("GridSpacingY", &Cloud::GridSpacingY, "Row spacing.");
    {
        // The builder has a name here, unlike in the chains above, because GraphicFields takes it
        // as an argument. The braces end its life before the next `k` is made.
        CR::Kind<QoroUIHollowOutMask> k("QoroUIHollowOutMask",
                                        "Covers its rectangle except for a rectangular hole around a target the "
                                        "scripts set.");
        GraphicFields(k);
    }
    {
        CR::Kind<QoroUIBrokenCardImage> k("QoroUIBrokenCardImage",
                                          "A card image whose four corners are pushed about to look broken "
                                          "(drawn as one quad).");
        ImageFields(k);
        // Added through Custom since Point4 is an array with its own reader and writer.
        k.Custom(Point4Field());
    }
}

}  // namespace

// Nothing in these functions runs at static initialisation, so the kinds are unknown to the
// registry until this is called.
void RegisterEffectComponentTypes() {
    RegisterCoinsFly();
    RegisterMasks();
}
