/*
 * Tells the component registry how templates name and fill the script item and the script lists. A
 * Kind call gives the name and description, and the chained Field and Link calls add members as a
 * getter and a setter on the component. The script callbacks have no entry, so code has to set
 * them.
 */
#include "ui/ScriptListComponentTypes.h"

#include "platform/addressables/ComponentRegistry.h"
#include "ui/LuaItem.h"
#include "ui/LuaLoopList.h"
#include "ui/LuaSimpleList.h"

using namespace platform;
using CR = ComponentRegistry;

void RegisterScriptListComponentTypes() {
    CR::Kind<LuaItem>("LuaItem", "A script's handle of one template instance, such as a list row: the "
                                 "LuaInjector on its object and the transform calls scripts make on it.");
    // The row template is a Link, not a Field, because it refers to another component; the getter
    // gives null while none is set.
    CR::Kind<LuaLoopList>("LuaLoopList",
                          "A scrolling list that keeps only the rows in view alive, cloned from a row template; "
                          "each new row goes to the script. Needs a ScrollRect on its object and a layout group "
                          "below it.")
        .Link<LuaItem>(
            "itemTemplate", [](const LuaLoopList& l) -> const LuaItem* { return l.itemTemplate.get(); },
            [](LuaLoopList& l, LuaItem* item) { l.itemTemplate = item; }, "LuaItem",
              "The row template (usually inactive) that rows are cloned from.");
    // Setting Count makes no rows by itself. Init later adds or drops rows to match it, taking a
    // negative count as 0.
    CR::Kind<LuaSimpleList>("LuaSimpleList",
                            "A list of exactly Count rows cloned from a row template; additions and removals go "
                            "to the script.")
        .Field<int>(
            "Count", [](const LuaSimpleList& l) { return l.Count; }, [](LuaSimpleList& l, int n) { l.Count = n; },
            "The number of rows it makes when the script starts it.")
        .Link<LuaItem>(
            "Template", [](const LuaSimpleList& l) -> const LuaItem* { return l.Template.get(); },
            [](LuaSimpleList& l, LuaItem* item) { l.Template = item; }, "LuaItem",
              "The row template (usually inactive) that rows are cloned from.");
}
