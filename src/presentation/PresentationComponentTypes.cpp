#include "presentation/PresentationComponentTypes.h"

#include <stdexcept>
#include <string>

#include "platform/addressables/ComponentRegistry.h"
#include "platform/engine/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "presentation/QoroBhvLRAdapter.h"
#include "presentation/QoroBhvPositionItem.h"
#include "presentation/QoroUIClickHandler.h"
#include "presentation/QoroUIDrag.h"
#include "presentation/QoroUIDynamicRawImage.h"
#include "presentation/QoroUIHeightAdapter.h"
#include "presentation/QoroUIPositionAdapter.h"
#include "presentation/QoroUIText.h"

using namespace platform;
using CR = ComponentRegistry;
using Fields = CR::Fields;

namespace {

int GetEnum(const Fields& f, const char* name, int def, int count) {
    int v = CR::GetInt(f, name, def);
    if (v < 0 || v >= count)
        throw std::invalid_argument(std::string("field \"") + name + "\" must be 0 to " + std::to_string(count - 1));
    return v;
}

// "color": [r, g, b, a], the alpha optional.
void SetUpColor(Graphic& g, const Fields& f) {
    auto it = f.FindMember("color");
    if (it == f.MemberEnd()) return;
    const auto& v = it->value;
    if (!v.IsArray() || v.Size() < 3 || v.Size() > 4)
        throw std::invalid_argument("field \"color\" must be an array of 3 or 4 numbers");
    float c[4] = {1, 1, 1, 1};
    for (rapidjson::SizeType i = 0; i < v.Size(); ++i) {
        if (!v[i].IsNumber()) throw std::invalid_argument("field \"color\" must be an array of 3 or 4 numbers");
        c[i] = v[i].GetFloat();
    }
    g.set_color({c[0], c[1], c[2], c[3]});
}

void SetUpText(QoroUIText& t, const Fields& f) {
    t.set_text(CR::GetString(f, "text", t.text()));
    t.set_font(CR::GetString(f, "font", t.font()));
    t.set_fontSize(CR::GetInt(f, "fontSize", t.fontSize()));
    t.IsUseLanguageKey = CR::GetBool(f, "IsUseLanguageKey");
    t.LanguageKey = CR::GetString(f, "LanguageKey");
    t.IsChangeFont = CR::GetBool(f, "IsChangeFont");
}

// "BindingCGroup": true binds the nearest canvas group on the image's object
// (listed before the image) or above it.
void SetUpDynamicRawImage(QoroUIDynamicRawImage& img, const Fields& f) {
    SetUpColor(img, f);
    img.DefaultAddress = CR::GetString(f, "DefaultAddress");
    img.RawImageKey = CR::GetString(f, "RawImageKey");
    if (!CR::GetBool(f, "BindingCGroup")) return;
    img.BindingCGroup = img.gameObject()->GetComponentInParent<CanvasGroup>();
    if (!img.BindingCGroup) throw std::invalid_argument("field \"BindingCGroup\" finds no canvas group");
}

// "clips": [{"name", "length", "wrapMode"}, ...].
void SetUpAnimation(Animation& anim, const Fields& f) {
    auto it = f.FindMember("clips");
    if (it == f.MemberEnd()) return;
    if (!it->value.IsArray()) throw std::invalid_argument("field \"clips\" must be an array");
    for (const auto& c : it->value.GetArray()) {
        if (!c.IsObject()) throw std::invalid_argument("a clip must be an object");
        std::string name = CR::GetString(c, "name");
        float length = CR::GetFloat(c, "length");
        if (name.empty() || length < 0) throw std::invalid_argument("a clip needs a name and a length of 0 or more");
        anim.AddClip(name, length, static_cast<WrapMode>(GetEnum(c, "wrapMode", 0, 3)));
    }
}

}  // namespace

void RegisterPresentationComponentTypes() {
    CR::Register<QoroUIText>("QoroUIText", SetUpText);
    CR::Register<QoroUIClickHandler>("QoroUIClickHandler");
    CR::Register<QoroUIDrag>("QoroUIDrag");
    CR::Register<QoroUIDynamicRawImage>("QoroUIDynamicRawImage", SetUpDynamicRawImage);
    CR::Register<QoroUIHeightAdapter>("QoroUIHeightAdapter", [](QoroUIHeightAdapter& a, const Fields& f) {
        a.ScaleToWidth = CR::GetFloat(f, "ScaleToWidth");
    });
    CR::Register<QoroUIPositionAdapter>("QoroUIPositionAdapter", [](QoroUIPositionAdapter& a, const Fields& f) {
        Vector3 p = CR::GetVector3(f, "AnchorPos");
        a.AnchorPos = {p.x, p.y};
        a.ScaleToWidth = CR::GetFloat(f, "ScaleToWidth");
    });
    CR::Register<QoroBhvLRAdapter>("QoroBhvLRAdapter", [](QoroBhvLRAdapter& a, const Fields& f) {
        a.AdapterType = static_cast<LRAdapterType>(GetEnum(f, "AdapterType", 0, 2));
    });
    CR::Register<QoroBhvPositionItem>("QoroBhvPositionItem");
    CR::Register<Animation>("Animation", SetUpAnimation);
}
