/*
 * Lets scripts drive the card game through LuaUtility: one request creates a game room, and others
 * act on that room, from dealing to moves, purchases and the end. Moves and purchases answer with
 * a return value, while RequestCreateGame answers through its callback.
 */
#include "scripting/LuaBindings.h"
#include "scripting/LuaUtility.h"
#include "scripting/lua/Bindings.h"

// A script calls RequestCreateGame, waits for its callback and then sends the four dealing
// requests in the order the note gives; RequestShowFinish is the last, and its message is named
// DealOver. RequestStopGame delivers the result while the call is still running, so a script has
// to have its state ready before calling, not after.
void LuaBindings::BindGame(lua_State* L) {
    // The requests but RequestCreateGame and RequestGameWin need a game room: without one they raise
    // "no game room".
    lua::Class<LuaUtility>(L, "LuaUtility")
        .Section("Card-game requests")
        .Static<&LuaUtility::RequestCreateGame>(
            "RequestCreateGame",
            "(level, difficulty, selectSkills, callback(loaded)); starts a new game room; then send "
            "StartGame, ShowTable, ShowBottom and ShowFinish in this order")
        .Static<&LuaUtility::RequestStartGame>("RequestStartGame", "sends StartGame")
        .Static<&LuaUtility::RequestShowTable>("RequestShowTable", "sends ShowTable")
        .Static<&LuaUtility::RequestShowBottom>("RequestShowBottom", "sends ShowBottom")
        .Static<&LuaUtility::RequestShowFinish>("RequestShowFinish", "sends DealOver")
        .Static<&LuaUtility::RequestClickCard>(
            "RequestClickCard", "(tableIndex) -> whether the click on the table card was taken")
        .Static<&LuaUtility::RequestClickSupply>("RequestClickSupply", "-> whether a supply card was drawn")
        .Static<&LuaUtility::RequestUndo>("RequestUndo", "-> whether the last step was undone")
        .Static<&LuaUtility::RequestAddFiveCard>("RequestAddFiveCard",
                                                 "-> whether the bottom cards were bought")
        .Static<&LuaUtility::RequestAddSuperCard>("RequestAddSuperCard",
                                                  "-> whether the super card was bought")
        .Static<&LuaUtility::RequestUseWindmillCard>("RequestUseWindmillCard",
                                                     "-> whether the windmill card was used")
        .Static<&LuaUtility::RequestStopGame>(
            "RequestStopGame",
            "(active); true quits the game, false ends it as lost; the result reaches GameApi's "
            "HandleResponse before the call returns")
        .Static<&LuaUtility::RequestGameWin>("RequestGameWin", "(starNum); does nothing");
}
