/*
 * Tells a room's phase; ProcessRequest refuses every request once it is Over.
 */
#pragma once

namespace QoroGame {

enum class GameState : int { ToBegin = 0, InGame = 1, Stop = 2, Over = 3 };

}  // namespace QoroGame
