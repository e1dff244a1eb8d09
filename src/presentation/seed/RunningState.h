#pragma once

namespace SeedGenerator {

// How far a seed search has got.
enum class RunningState : int { None = 0, Running = 1, Stoped = 2 };

}  // namespace SeedGenerator
