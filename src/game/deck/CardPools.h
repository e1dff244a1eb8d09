#pragma once
#include <map>
#include <vector>

#include "game/cards/CardType.h"
#include "game/level/CardData.h"
#include "game/level/PoolData.h"
#include "game/pcg/Random.h"

namespace QoroGame {

class CardGroup;

// Turns up to `Count` plain cards of its list, in shuffled order, into bombs.
class BombCardPool {
public:
    BombCardPool(const BombPoolData& data, Pcg::IRandom& random, std::vector<CardData>& cardArr);
    void Apply();

private:
    int _targetCount, _turns;
    std::vector<int> _randomCardList;
    std::vector<CardData>* _cardArr;
};

// The same for change cards.
class ChangeCardPool {
public:
    ChangeCardPool(const ChangePoolData& data, Pcg::IRandom& random, std::vector<CardData>& cardArr);
    void Apply();

private:
    int _targetCount;
    ChangeCardType _changeType;
    std::vector<int> _randomCardList;
    std::vector<CardData>* _cardArr;
};

// Places pattern-constrained faces on the cards of its list.
class CardPool {
public:
    CardPool(CardGroup& cardGroup, const CardPoolData& data, Pcg::IRandom& random);
    void Apply();

private:
    CardGroup* _cardGroup;
    std::vector<int> _contenList;
    std::vector<int> _randomCardList;
};

// Ties every card of a group to one shared, drawn number.
class NumberGroupPool {
public:
    NumberGroupPool(const NumberGroupPoolData& data, Pcg::IRandom& random);
    bool TryGetNumber(int cardId, int& num) const;

private:
    static inline std::vector<int> _tempList;
    std::map<int, int> _cardToGroupDic;
};

}  // namespace QoroGame
