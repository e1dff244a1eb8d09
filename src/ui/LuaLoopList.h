#pragma once
#include <functional>

#include "ui/LoopList.h"
#include "ui/LuaItem.h"

// A loop list whose rows are script items; each new row goes to the script.
class LuaLoopList : public LoopList<LuaItem> {
public:
    std::function<void(int index, LuaItem* item)> onItemInit;

protected:
    void OnItemAdd(int index, LuaItem* item) override;
};
