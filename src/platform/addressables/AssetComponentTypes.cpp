#include "platform/addressables/AssetComponentTypes.h"

#include "platform/addressables/ComponentRegistry.h"
#include "platform/addressables/Graphic.h"
#include "platform/addressables/Renderer.h"
#include "platform/addressables/Slider.h"

namespace platform {

void RegisterAssetComponentTypes() {
    using CR = ComponentRegistry;
    CR::Register<Image>("Image");
    CR::Register<Renderer>("Renderer");
    CR::Register<Slider>("Slider", [](Slider& s, const CR::Fields& f) {
        s.SetRange(CR::GetFloat(f, "minValue", 0), CR::GetFloat(f, "maxValue", 1));
        s.set_value(CR::GetFloat(f, "value", 0));
    });
}

}  // namespace platform
