#include "presentation/EffectComponentTypes.h"

#include <stdexcept>
#include <string>

#include "framework/EzDebug.h"
#include "platform/addressables/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/TemplateLinks.h"
#include "platform/ui/UiComponentTypes.h"
#include "presentation/QoroBhvCoinsFlyAnimCtrl.h"
#include "presentation/QoroUIBrokenCardImage.h"
#include "presentation/QoroUICircularMask.h"
#include "presentation/QoroUICloudMask.h"
#include "presentation/QoroUIHollowOutMask.h"

using namespace platform;
using CR = ComponentRegistry;
using Fields = CR::Fields;

namespace {

Vector2 GetVector2(const Fields& f, const char* name, Vector2 def = {}) {
    Vector3 v = CR::GetVector3(f, name, {def.x, def.y, 0});
    return {v.x, v.y};
}

// A reference field: the object at the path from the owner's object, handed
// over when the owner wakes.
template <class Owner>
void Link(Owner& owner, const Fields& f, const char* name, void (*set)(Owner&, GameObject&)) {
    if (!f.HasMember(name)) return;
    TemplateLinks::Defer(&owner, name, CR::GetString(f, name), [&owner, set](GameObject& go) { set(owner, go); });
}

// Links resolve while the owner wakes, so a bad one is logged rather than thrown.
RectTransform* RectOf(GameObject& go, const char* field) {
    auto* r = dynamic_cast<RectTransform*>(go.transform());
    if (!r) EzDebug::LogError("\"{0}\" has no rectangle for \"{1}\"", go.name(), field);
    return r;
}

void SetUpCoinsFly(QoroBhvCoinsFlyAnimCtrl& c, const Fields& f) {
    int mode = CR::GetInt(f, "ExpansionMode", 0);
    if (mode < 0 || mode > 1) throw std::invalid_argument("field \"ExpansionMode\" must be 0 to 1");
    c.ExpansionMode = static_cast<QoroCoinsFlyExpansionMode>(mode);
    c.MoveHorizontalFactor = CR::GetFloat(f, "MoveHorizontalFactor", c.MoveHorizontalFactor);
    c.MoveUpFactor = CR::GetFloat(f, "MoveUpFactor", c.MoveUpFactor);
    c.MoveRadiusFactor = CR::GetFloat(f, "MoveRadiusFactor", c.MoveRadiusFactor);
    c.ExpansionTime = CR::GetFloat(f, "ExpansionTime", c.ExpansionTime);
    c.AnimationSpeed = CR::GetFloat(f, "AnimationSpeed", c.AnimationSpeed);
    c.MaxAnimTime = CR::GetFloat(f, "MaxAnimTime", c.MaxAnimTime);
    c.SetCoinsCount(CR::GetInt(f, "_quantity", c.quantity()), CR::GetInt(f, "_waveCount", c.waveCount()),
                    CR::GetInt(f, "_waveDelay", c.waveDelay()));
    Link<QoroBhvCoinsFlyAnimCtrl>(c, f, "TargetRect", [](QoroBhvCoinsFlyAnimCtrl& o, GameObject& go) {
        o.TargetRect = RectOf(go, "TargetRect");
    });
    Link<QoroBhvCoinsFlyAnimCtrl>(c, f, "ItemPrefab",
                                  [](QoroBhvCoinsFlyAnimCtrl& o, GameObject& go) { o.ItemPrefab = &go; });
}

void SetUpCircularMask(QoroUICircularMask& m, const Fields& f) {
    m.Anchor = GetVector2(f, "Anchor");
    m.AnchorPos = GetVector2(f, "AnchorPos");
    m.Range = CR::GetInt(f, "Range");
    m.Speed = CR::GetInt(f, "Speed");
    m.RangeOffset = CR::GetInt(f, "RangeOffset");
}

void SetUpCloudMask(QoroUICloudMask& m, const Fields& f) {
    m.GridWidth = CR::GetFloat(f, "GridWidth", m.GridWidth);
    m.GridSpacingX = CR::GetFloat(f, "GridSpacingX", m.GridSpacingX);
    m.GridSpacingY = CR::GetFloat(f, "GridSpacingY", m.GridSpacingY);
    Link<QoroUICloudMask>(m, f, "CloudPrefab", [](QoroUICloudMask& o, GameObject& go) {
        o.CloudPrefab = RectOf(go, "CloudPrefab");
    });
}

// "Point4": [[x, y] * 4].
void SetUpBrokenCard(QoroUIBrokenCardImage& img, const Fields& f) {
    auto it = f.FindMember("Point4");
    if (it == f.MemberEnd()) return;
    const auto& v = it->value;
    const char* bad = "field \"Point4\" must be four pairs of numbers";
    if (!v.IsArray() || v.Size() != 4) throw std::invalid_argument(bad);
    for (rapidjson::SizeType i = 0; i < 4; ++i) {
        const auto& p = v[i];
        if (!p.IsArray() || p.Size() != 2 || !p[0].IsNumber() || !p[1].IsNumber()) throw std::invalid_argument(bad);
        img.Point4[i] = {p[0].GetFloat(), p[1].GetFloat()};
    }
}

}  // namespace

void RegisterEffectComponentTypes() {
    CR::Register<QoroBhvCoinsFlyAnimCtrl>("QoroBhvCoinsFlyAnimCtrl", SetUpCoinsFly);
    CR::Register<QoroUICircularMask>("QoroUICircularMask", SetUpCircularMask);
    CR::Register<QoroUICloudMask>("QoroUICloudMask", SetUpCloudMask);
    {
        CR::Kind<QoroUIHollowOutMask> k("QoroUIHollowOutMask", "A graphic with a hole cut out of it.");
        GraphicFields(k);
    }
    {
        CR::Kind<QoroUIBrokenCardImage> k("QoroUIBrokenCardImage", "An image of a card broken along four points.");
        ImageFields(k);
        k.Custom(FieldInfo{"Point4", "four [x, y] pairs", "The break's points.", {}, false, "", {}, {}})
            .Then(SetUpBrokenCard);
    }
}
