#include "scripting/LuaBindings.h"
#include "scripting/LuaUtility.h"
#include "scripting/lua/Bindings.h"

void LuaBindings::BindGame(lua_State* L) {
    lua::Class<LuaUtility>(L, "LuaUtility")
        .Static("RequestCreateGame", &LuaUtility::RequestCreateGame)
        .Static("RequestStartGame", &LuaUtility::RequestStartGame)
        .Static("RequestShowTable", &LuaUtility::RequestShowTable)
        .Static("RequestShowBottom", &LuaUtility::RequestShowBottom)
        .Static("RequestShowFinish", &LuaUtility::RequestShowFinish)
        .Static("RequestClickCard", &LuaUtility::RequestClickCard)
        .Static("RequestClickSupply", &LuaUtility::RequestClickSupply)
        .Static("RequestUndo", &LuaUtility::RequestUndo)
        .Static("RequestAddFiveCard", &LuaUtility::RequestAddFiveCard)
        .Static("RequestAddSuperCard", &LuaUtility::RequestAddSuperCard)
        .Static("RequestUseWindmillCard", &LuaUtility::RequestUseWindmillCard)
        .Static("RequestStopGame", &LuaUtility::RequestStopGame)
        .Static("RequestGameWin", &LuaUtility::RequestGameWin);
}
