#pragma once

namespace QoroGame {

// How the table's view slides; crosses to the scripts as an int.
enum class MovementType : int { None = 0, Horizontal = 1, Vertical = 2 };

}  // namespace QoroGame
