#include "ui/LuaLoopList.h"

void LuaLoopList::OnItemAdd(int index, LuaItem* item) {
    if (onItemInit) onItemInit(index, item);
}
