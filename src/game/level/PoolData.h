#pragma once
#include <vector>

#include "game/cards/CardType.h"

namespace QoroGame {

// Turns `Count` plain cards of `CardList` into bombs.
struct BombPoolData {
    int Turns = 0;
    int Count = 0;
    std::vector<int> CardList;
};

// Turns `Count` plain cards of `CardList` into change cards.
struct ChangePoolData {
    int ChangeType = static_cast<int>(QoroGame::ChangeCardType::Up);
    int Count = 0;
    std::vector<int> CardList;
};

// Places the faces of `content` (pattern codes) on cards of `CardList`.
struct CardPoolData {
    std::vector<int> content;
    std::vector<int> CardList;
};

// Groups of card ids sharing one drawn number. Never carried by the JSON form.
struct NumberGroupPoolData {
    std::vector<std::vector<int>> GroupList;
};

}  // namespace QoroGame
