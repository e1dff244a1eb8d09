/*
 * Runs the base list's add and remove hooks first, then hands the row to the matching action if
 * one is set.
 */
#include "ui/LuaSimpleList.h"

#include "ui/RemapRef.h"

using namespace platform;

void LuaSimpleList::OnItemAdd(LuaItem* item) {
    SimpleListView::OnItemAdd(item);
    if (OnItemAddAction) OnItemAddAction(item);
}

// The list has already set Index to -1 and given the clone back when this runs, so the action
// cannot read the row's old position.
void LuaSimpleList::OnItemRemove(LuaItem* item) {
    SimpleListView::OnItemRemove(item);
    if (OnItemRemoveAction) OnItemRemoveAction(item);
}

std::unique_ptr<Component> LuaSimpleList::Clone() const {
    auto c = std::make_unique<LuaSimpleList>();
    c->Count = Count;
    c->Template = Template;
    return c;
}

void LuaSimpleList::RemapReferences(const ReferenceMap& map) { RemapRef(Template, map); }
