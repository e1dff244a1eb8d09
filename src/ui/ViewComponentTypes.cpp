/*
 * Registers the UI toolkit's component kinds, each with a name, a description and the fields a
 * template may set. Most fields are bound straight to members. The injector's list has its own
 * pair of functions instead: apply parses JSON into the component, and read turns the component
 * back into JSON. Both work on injections and templateKinds, two lists matched by index. Objects
 * named by path are linked through DeferLink, so an injection may have no value until its link has
 * run.
 */
#include "ui/ViewComponentTypes.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "platform/addressables/ComponentRegistry.h"
#include "platform/engine/Camera.h"
#include "platform/ui/UiComponentTypes.h"
#include "ui/CameraAdapter.h"
#include "ui/CustomCanvasScaler.h"
#include "ui/DlgBehavior.h"
#include "ui/IconAdapter.h"
#include "ui/LuaInjector.h"
#include "ui/StretchAdapter.h"
#include "ui/TemplateRecords.h"

using namespace platform;
using CR = ComponentRegistry;
namespace tr = templaterecords;

namespace {

// [{"key", "path", "component", "asComponent", "typeName"}, ...]: a value is
// the object at "path" from the injector's object ("" for itself), or its
// component of the kind "component" when one is named.
FieldInfo InjectionsField() {
    FieldInfo f;
    f.name = "injections";
    f.type =
        "array of {\"key\": string, \"path\": path, \"component\": kind or \"\", \"asComponent\": true or false, "
        "\"typeName\": string}";
    f.doc =
        "The objects and components written into the script's table: each under its key (\"a\", \"a.b\", \"a#2\", "
        "\"a.b#2\"), the object at the path, or its component of the named kind; asComponent hands it over as "
        "a component, and typeName is a note for authors.";
    f.samples = {R"([{"key": "root", "path": "", "component": "", "asComponent": false, "typeName": ""}])",
                 R"([{"key": "rect", "path": "", "component": "RectTransform", "asComponent": true,
                      "typeName": "RectTransform"},
                     {"key": "panel.self", "path": "", "component": "", "asComponent": false, "typeName": ""}])"};
    // Replaces the whole list rather than adding to it. The two lists are cleared together and
    // grow together, so entry i of one belongs to entry i of the other.
    f.apply = [](Component& c, const rapidjson::Value& v) {
        auto& injector = static_cast<LuaInjector&>(c);
        const auto& list = tr::Records(v, {"key", "path", "component", "asComponent", "typeName"});
        injector.injections.clear();
        injector.templateKinds.clear();
        for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
            const auto& e = list[i];
            Injection inj;
            inj.key = tr::Get<std::string>(e, "key", "");
            // Get falls back to "" here, so a left-out key and an empty one are both refused.
            if (inj.key.empty()) throw std::invalid_argument("an injection needs a key");
            inj.typeName = tr::Get<std::string>(e, "typeName", "");
            inj.asComponent = tr::Get<bool>(e, "asComponent", false);
            std::string kind = tr::Get<std::string>(e, "component", "");
            // With no kind the link below would hand over the object itself, which contradicts
            // asComponent.
            if (inj.asComponent && kind.empty())
                throw std::invalid_argument("injection \"" + inj.key + "\" is a component but names none");
            // Starts empty, and an empty path means the injector's own object, so the result of
            // Path is not checked.
            std::string path;
            tr::Path(e, "path", path);
            // The closure keeps the index and not the element's address, because a later push_back
            // may move the elements. The label names the entry by place and key: the second one of
            // the second sample is "injections[1] (panel.self)".
            tr::DeferLink(c, "injections[" + std::to_string(i) + "] (" + inj.key + ")", path,
                          [&injector, i, kind](GameObject& go) {
                              Object* value = &go;
                              if (!kind.empty()) value = LuaInjector::FindComponent(go, kind);
                              // The size is checked again when the link runs, as the list may have
                              // become shorter by then. A kind not found on the object leaves the
                              // value unset and returns false.
                              if (value && i < injector.injections.size()) injector.injections[i].value = value;
                              return value != nullptr;
                          });
            injector.injections.push_back(std::move(inj));
            // Moved only now: the closure above has its own copy of kind.
            injector.templateKinds.push_back(std::move(kind));
        }
    };
    f.read = [](const Component& c) {
        const auto& injector = static_cast<const LuaInjector&>(c);
        std::string s = "[";
        for (size_t i = 0; i < injector.injections.size(); ++i) {
            const Injection& inj = injector.injections[i];
            // A value is either an object or a component; for a component the path is that of the
            // object it sits on. With no value, at stays null.
            const GameObject* at = dynamic_cast<const GameObject*>(inj.value.get());
            if (const auto* comp = dynamic_cast<const Component*>(inj.value.get())) at = comp->gameObject();
            // The kind is written back as the template gave it. An injection without an entry in
            // templateKinds reads as "".
            std::string kind = i < injector.templateKinds.size() ? injector.templateKinds[i] : "";
            if (i) s += ", ";
            s += tr::Record({{"key", tr::Json(inj.key)},
                             {"path", CR::LinkPath(c, at)},
                             {"component", tr::Json(kind)},
                             {"asComponent", tr::Json(inj.asComponent)},
                             {"typeName", tr::Json(inj.typeName)}});
        }
        return s + "]";
    };
    return f;
}

}  // namespace

void RegisterViewComponentTypes() {
    RegisterUiComponentTypes();
    CR::Kind<LuaInjector>("LuaInjector", "Names objects and components of the template for its script.")
        .Custom(InjectionsField());
    CR::Kind<DlgBehavior>("DlgBehavior",
                          "Gives a view's script its root's canvas group alpha and interactable switch.");
    {
        // The builder gets a name here so that the shared helper can add the canvas scaler's
        // fields to it.
        CR::Kind<CustomCanvasScaler> k("CustomCanvasScaler",
                                       "A canvas scaler that fits the reference resolution inside the screen.");
        CanvasScalerFields(k);
    }
    // Declares no fields: a template can add this kind but has nothing to set on it.
    CR::Kind<StretchAdapter>("StretchAdapter",
                             "Lets a stretched element under the inset UI root reach the real screen edges.");
    CR::Kind<IconAdapter>("IconAdapter",
                          "Scales an icon made at 152 by 152 to its parent's size, in the frames after it is "
                          "enabled.");
    CR::Kind<Camera>("Camera", "A camera record: what a 3D view would render, for the parts that read or set it.")
        .Field("depth", &Camera::depth, "Draw order among cameras; higher draws later.")
        .Field("orthographic", &Camera::orthographic, "It projects without perspective.")
        .Field("orthographicSize", &Camera::orthographicSize, "Half the view's height, when orthographic.")
        .Field("fieldOfView", &Camera::fieldOfView, "The vertical field of view in degrees, with perspective.")
        .Field("cullingMask", &Camera::cullingMask, "The layers it renders, one bit a layer (-1 for all).");
    CR::Kind<CameraAdapter>("CameraAdapter",
                            "Widens a camera's field of view on screens narrower than the design aspect and narrows "
                            "it on wider ones, once on its first frame.")
        .Field("_standardScale", &CameraAdapter::_standardScale,
               "The aspect ratio (width / height) the camera's field of view was set for.")
        .Link("targetCamera", &CameraAdapter::targetCamera, "Camera", "The camera it adapts.");
}
