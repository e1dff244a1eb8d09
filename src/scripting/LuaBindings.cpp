#include "scripting/LuaBindings.h"

#include "scripting/BindLists.h"
#include "scripting/BindUi.h"

void LuaBindings::BindAll(lua_State* L) {
    BindEngine(L);
    BindUi(L);  // the view layers, views and injectors
    BindWidgets(L);
    BindLists(L);  // script items and script lists
    BindRecords(L);
    BindApplication(L);
    BindAssets(L);
    BindGame(L);
    BindSound(L);
    BindNet(L);
    BindServices(L);
    BindPresentation(L);
    BindTween(L);
    BindUiFacade(L);
    BindControlsFacade(L);
}
