#pragma once
#include <functional>

#include "ui/LuaInjector.h"
#include "ui/LuaItem.h"
#include "ui/SimpleListView.h"

// A simple list whose rows are script items; additions and removals go to the script.
class LuaSimpleList : public SimpleListView<LuaItem, LuaInjector*> {
public:
    std::function<void(LuaItem*)> OnItemAddAction;
    std::function<void(LuaItem*)> OnItemRemoveAction;

    // A copy keeps the count and the row template (its own row when the
    // template is inside the copy); its rows and actions are made anew.
    std::unique_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::ReferenceMap& map) override;

protected:
    void OnItemAdd(LuaItem* item) override;
    void OnItemRemove(LuaItem* item) override;
};
