#include "scripting/LuaBindings.h"
#include "scripting/LuaUtility.h"
#include "scripting/lua/Bindings.h"

void LuaBindings::BindGame(lua_State* L) {
    // The requests but RequestCreateGame and RequestGameWin need a game room: without one they raise
    // "no game room".
    lua::Class<LuaUtility>(L, "LuaUtility")
        .Section("Card-game requests")
        .Static("RequestCreateGame", &LuaUtility::RequestCreateGame,
                "(level, difficulty, selectSkills, callback(loaded)); starts a new game room; then send "
                "StartGame, ShowTable, ShowBottom and ShowFinish in this order")
        .Static("RequestStartGame", &LuaUtility::RequestStartGame, "sends StartGame")
        .Static("RequestShowTable", &LuaUtility::RequestShowTable, "sends ShowTable")
        .Static("RequestShowBottom", &LuaUtility::RequestShowBottom, "sends ShowBottom")
        .Static("RequestShowFinish", &LuaUtility::RequestShowFinish, "sends DealOver")
        .Static("RequestClickCard", &LuaUtility::RequestClickCard,
                "(tableIndex) -> whether the click on the table card was taken")
        .Static("RequestClickSupply", &LuaUtility::RequestClickSupply, "-> whether a supply card was drawn")
        .Static("RequestUndo", &LuaUtility::RequestUndo, "-> whether the last step was undone")
        .Static("RequestAddFiveCard", &LuaUtility::RequestAddFiveCard,
                "-> whether the bottom cards were bought")
        .Static("RequestAddSuperCard", &LuaUtility::RequestAddSuperCard,
                "-> whether the super card was bought")
        .Static("RequestUseWindmillCard", &LuaUtility::RequestUseWindmillCard,
                "-> whether the windmill card was used")
        .Static("RequestStopGame", &LuaUtility::RequestStopGame,
                "(active); true quits the game, false ends it as lost; the result reaches GameApi's "
                "HandleResponse before the call returns")
        .Static("RequestGameWin", &LuaUtility::RequestGameWin, "(starNum); does nothing");
}
