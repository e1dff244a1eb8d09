#include "ui/ScriptListComponentTypes.h"

#include <string>

#include "platform/addressables/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/text/Format.h"
#include "platform/ui/TemplateLinks.h"
#include "ui/LuaItem.h"
#include "ui/LuaLoopList.h"
#include "ui/LuaSimpleList.h"

using namespace platform;
using CR = ComponentRegistry;

namespace {

// A row template given as a path to an object carrying a LuaItem.
template <class Owner>
void LinkItem(Owner& owner, const CR::Fields& f, const char* name, Ref<LuaItem>& field) {
    if (!f.HasMember(name)) return;
    TemplateLinks::Defer(&owner, name, CR::GetString(f, name), [&owner, &field, key = std::string(name)](GameObject& go) {
        auto* target = go.GetComponent<LuaItem>();
        if (!target) {
            Debug::LogError(Format("{0}: \"{1}\" has nothing for \"{2}\"", owner.gameObject()->name(), go.name(), key));
            return;
        }
        field = target;
    });
}

}  // namespace

void RegisterScriptListComponentTypes() {
    CR::Register<LuaItem>("LuaItem");
    CR::Register<LuaLoopList>("LuaLoopList",
                              [](LuaLoopList& l, const CR::Fields& f) { LinkItem(l, f, "itemTemplate", l.itemTemplate); });
    CR::Register<LuaSimpleList>("LuaSimpleList", [](LuaSimpleList& l, const CR::Fields& f) {
        LinkItem(l, f, "Template", l.Template);
        l.Count = CR::GetInt(f, "Count", l.Count);
    });
}
