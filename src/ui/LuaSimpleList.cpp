#include "ui/LuaSimpleList.h"

void LuaSimpleList::OnItemAdd(LuaItem* item) {
    SimpleListView::OnItemAdd(item);
    if (OnItemAddAction) OnItemAddAction(item);
}

void LuaSimpleList::OnItemRemove(LuaItem* item) {
    SimpleListView::OnItemRemove(item);
    if (OnItemRemoveAction) OnItemRemoveAction(item);
}
