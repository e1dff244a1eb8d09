#pragma once
#include <functional>

#include "ui/LoopList.h"
#include "ui/LuaItem.h"

// A loop list whose rows are script items; each new row goes to the script.
class LuaLoopList : public LoopList<LuaItem> {
public:
    std::function<void(int index, LuaItem* item)> onItemInit;

    // A template's row link is resolved before the list measures its rows.
    // A copy keeps the row template (its own row when the template is inside
    // the copy); its rows and bindings are made anew.
    std::unique_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::ReferenceMap& map) override;

protected:
    void OnItemAdd(int index, LuaItem* item) override;
};
