#pragma once
// The writer moved to the game library; this name is kept for older includes.
#include "game/store/LevelStoreWriter.h"

using QoroGame::LevelStoreWriter;
