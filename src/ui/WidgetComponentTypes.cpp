#include "ui/WidgetComponentTypes.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/addressables/ComponentRegistry.h"
#include "platform/tween/AnimationCurve.h"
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
#include "ui/UiProgress.h"
#include "ui/UiRotateAni.h"

using namespace platform;
using CR = ComponentRegistry;

namespace {

void SetUpSpriteAnimation(EzUISpriteAnimation& a, const CR::Fields& f) {
    int type = CR::GetInt(f, "ControlType", static_cast<int>(a.ControlType));
    if (type != 1 && type != 2) throw std::invalid_argument("field \"ControlType\" must be 1 or 2");
    a.ControlType = static_cast<AnimLogicType>(type);
    a.FPS = CR::GetFloat(f, "FPS", a.FPS);
    if (a.FPS <= 0) throw std::invalid_argument("field \"FPS\" must be positive");
    a.RandomStartFrame = CR::GetBool(f, "RandomStartFrame", a.RandomStartFrame);
    a.AutoPlay = CR::GetBool(f, "AutoPlay", a.AutoPlay);
    a.Loop = CR::GetBool(f, "Loop", a.Loop);
}

// A curve's keys: [{"time", "value", "inTangent", "outTangent"}, ...], tangents 0 when left out.
AnimationCurve ReadCurve(const CR::Fields& keys) {
    if (!keys.IsArray()) throw std::invalid_argument("a curve must be an array of keys");
    std::vector<Keyframe> out;
    for (const auto& k : keys.GetArray()) {
        if (!k.IsObject()) throw std::invalid_argument("a curve key must be an object");
        if (!k.HasMember("time") || !k.HasMember("value"))
            throw std::invalid_argument("a curve key needs \"time\" and \"value\"");
        out.push_back({CR::GetFloat(k, "time"), CR::GetFloat(k, "value"), CR::GetFloat(k, "inTangent", 0),
                       CR::GetFloat(k, "outTangent", 0)});
    }
    return AnimationCurve(std::move(out));
}

void SetUpSimpleAnim(SimpleAnim& a, const CR::Fields& f) {
    if (f.HasMember("LayerSettings")) {
        const auto& list = f["LayerSettings"];
        if (!list.IsArray()) throw std::invalid_argument("field \"LayerSettings\" must be an array");
        for (const auto& e : list.GetArray()) {
            if (!e.IsObject()) throw std::invalid_argument("a layer setting must be an object");
            a.LayerSettings.push_back({CR::GetString(e, "ClipName"), CR::GetInt(e, "Layer")});
        }
    }
    if (f.HasMember("Curves")) {
        const auto& list = f["Curves"];
        if (!list.IsArray()) throw std::invalid_argument("field \"Curves\" must be an array");
        for (const auto& e : list.GetArray()) {
            if (!e.IsObject() || !e.HasMember("Curve"))
                throw std::invalid_argument("a named curve must be an object with \"Curve\"");
            a.Curves.push_back({CR::GetString(e, "Name"), ReadCurve(e["Curve"])});
        }
    }
}

}  // namespace

void RegisterWidgetComponentTypes() {
    CR::Register<SimpleAnim>("SimpleAnim", SetUpSimpleAnim);
    CR::Register<UiProgress>("UiProgress");
    CR::Register<EzUIAtlasImage>("EzUIAtlasImage");
    CR::Register<EzUISpriteAnimation>("EzUISpriteAnimation", SetUpSpriteAnimation);
    CR::Register<EzUIAnimSlider>("EzUIAnimSlider", [](EzUIAnimSlider& s, const CR::Fields& f) {
        s.Speed = CR::GetFloat(f, "Speed", s.Speed);
    });
    CR::Register<BtnExtend>("BtnExtend");
    CR::Register<EzUIPressScale>("EzUIPressScale", [](EzUIPressScale& p, const CR::Fields& f) {
        p.Scale = CR::GetVector3(f, "Scale", p.Scale);
    });
    CR::Register<UiRotateAni>("UiRotateAni", [](UiRotateAni& r, const CR::Fields& f) {
        r.speed = CR::GetFloat(f, "speed", r.speed);
    });
    CR::Register<RawImageUVScroll>("RawImageUVScroll", [](RawImageUVScroll& s, const CR::Fields& f) {
        Vector3 v = CR::GetVector3(f, "Speed", {s.Speed.x, s.Speed.y, 0});
        s.Speed = {v.x, v.y};
        s.Direction = CR::GetFloat(f, "Direction", s.Direction);
    });
    CR::Register<SingleToggle>("SingleToggle");
    CR::Register<SubImage>("SubImage");

    CR::Register<HoleMask>("HoleMask");
    CR::Register<EzUIMirror>("EzUIMirror", [](EzUIMirror& m, const CR::Fields& f) {
        int type = CR::GetInt(f, "mirrorType", 0);
        if (type < 0 || type > 2) throw std::invalid_argument("field \"mirrorType\" must be 0 to 2");
        m.set_mirrorType(static_cast<MirrorType>(type));
    });
    CR::Register<EzUIBetterOutline>("EzUIBetterOutline");
    CR::Register<EzUIEmpty4Raycast>("EzUIEmpty4Raycast");
}
