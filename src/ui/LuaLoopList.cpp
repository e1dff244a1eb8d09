/*
 * Passes rows added by the loop list on to onItemInit, and lets a copy carry its row template but
 * not that callback.
 */
#include "ui/LuaLoopList.h"

#include "ui/RemapRef.h"

using namespace platform;

void LuaLoopList::OnItemAdd(int index, LuaItem* item) {
    if (onItemInit) onItemInit(index, item);
}

std::unique_ptr<Component> LuaLoopList::Clone() const {
    auto c = std::make_unique<LuaLoopList>();
    c->itemTemplate = itemTemplate;
    return c;
}

void LuaLoopList::RemapReferences(const ReferenceMap& map) { RemapRef(itemTemplate, map); }
