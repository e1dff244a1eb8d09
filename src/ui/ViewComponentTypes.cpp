#include "ui/ViewComponentTypes.h"

#include <stdexcept>

#include "platform/addressables/ComponentRegistry.h"
#include "platform/engine/Camera.h"
#include "platform/ui/UiComponentTypes.h"
#include "ui/CustomCanvasScaler.h"
#include "ui/DlgBehavior.h"
#include "ui/IconAdapter.h"
#include "ui/LuaInjector.h"
#include "ui/StretchAdapter.h"

using namespace platform;
using CR = ComponentRegistry;

namespace {

// "injections": [{"key", "path", "component", "asComponent", "typeName"}, ...]:
// a value is the object at "path" from the injector's object ("" for itself),
// or its component of the kind "component" when one is named.
void SetUpInjector(LuaInjector& injector, const CR::Fields& f) {
    if (!f.HasMember("injections")) return;
    const auto& list = f["injections"];
    if (!list.IsArray()) throw std::invalid_argument("field \"injections\" must be an array");
    for (const auto& e : list.GetArray()) {
        if (!e.IsObject()) throw std::invalid_argument("an injection must be an object");
        Injection i;
        i.key = CR::GetString(e, "key");
        if (i.key.empty()) throw std::invalid_argument("an injection needs a key");
        i.typeName = CR::GetString(e, "typeName");
        i.asComponent = CR::GetBool(e, "asComponent");
        std::string component = CR::GetString(e, "component");
        if (i.asComponent && component.empty())
            throw std::invalid_argument("injection \"" + i.key + "\" is a component but names none");
        injector.AddTemplateInjection(std::move(i), CR::GetString(e, "path"), std::move(component));
    }
}

}  // namespace

void RegisterViewComponentTypes() {
    RegisterUiComponentTypes();
    CR::Register<LuaInjector>("LuaInjector", SetUpInjector);
    CR::Register<DlgBehavior>("DlgBehavior");
    {
        CR::Kind<CustomCanvasScaler> k("CustomCanvasScaler",
                                       "A canvas scaler that also fits the canvas to the screen's safe area.");
        CanvasScalerFields(k);
    }
    CR::Register<StretchAdapter>("StretchAdapter");
    CR::Register<IconAdapter>("IconAdapter");

    // Templates add no cameras, yet a view may hand a camera it holds to its script.
    LuaInjector::RegisterComponentType<Camera>("Camera");
}
