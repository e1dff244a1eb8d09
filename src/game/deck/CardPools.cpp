/*
 * Changes a level's cards before the deal: some plain cards become bombs or change cards, some get
 * faces that match patterns, and groups of cards share a number. The constructors shuffle with the
 * random source passed in, so a repeatable result needs the pools built in the same order from the
 * same seed; Apply, where a pool has one, then works through the stored order. The card array and
 * the CardGroup are held by pointer and must outlive the pools.
 */
#include "game/deck/CardPools.h"

#include <stdexcept>

#include "game/data/GameUtil.h"
#include "game/deck/CardGroup.h"

namespace QoroGame {

namespace {
// Takes the list by value, so the level's own data keeps its order.
std::vector<int> Shuffled(std::vector<int> list, Pcg::IRandom& random) {
    GameUtil::Shuffle(list, random);
    return list;
}
}  // namespace

BombCardPool::BombCardPool(const BombPoolData& data, Pcg::IRandom& random, std::vector<CardData>& cardArr)
    : _targetCount(data.Count),
      _turns(data.Turns),
      _randomCardList(Shuffled(data.CardList, random)),
      _cardArr(&cardArr) {}

// Cards that are no longer Normal are passed over without counting. With a target of 2 and the
// order 7, 3, 9, where 3 is already a bomb, cards 7 and 9 are turned. An id outside the array
// makes at() throw.
void BombCardPool::Apply() {
    int turned = 0;
    for (int id : _randomCardList) {
        if (turned >= _targetCount) break;
        CardData& card = _cardArr->at(static_cast<size_t>(id));
        if (card.cardType != CardType::Normal) continue;
        card.cardType = CardType::Bomb;
        card.BombTurns = _turns;
        ++turned;
    }
}

ChangeCardPool::ChangeCardPool(const ChangePoolData& data, Pcg::IRandom& random,
                               std::vector<CardData>& cardArr)
    : _targetCount(data.Count),
      _changeType(static_cast<ChangeCardType>(data.ChangeType)),
      _randomCardList(Shuffled(data.CardList, random)),
      _cardArr(&cardArr) {}

void ChangeCardPool::Apply() {
    int turned = 0;
    for (int id : _randomCardList) {
        if (turned >= _targetCount) break;
        CardData& card = _cardArr->at(static_cast<size_t>(id));
        if (card.cardType != CardType::Normal) continue;
        card.cardType = CardType::Change;
        card.ChangeCardType = _changeType;
        ++turned;
    }
}

CardPool::CardPool(CardGroup& cardGroup, const CardPoolData& data, Pcg::IRandom& random)
    : _cardGroup(&cardGroup), _contenList(data.content), _randomCardList(Shuffled(data.CardList, random)) {}

void CardPool::Apply() {
    auto& ids = _randomCardList;
    auto& patterns = _contenList;
    // Cards already holding a face satisfy their patterns as they are.
    for (size_t i = ids.size(); i-- > 0;) {
        LuaCardInfo face;
        if (!_cardGroup->TryGetAssignCard(ids[i], face)) continue;
        // One face can strike out several patterns; walking down keeps the indices still to visit
        // valid after an erase.
        for (size_t j = patterns.size(); j-- > 0;)
            if (GameUtil::CheckCardSuitable(face, patterns[j]))
                patterns.erase(patterns.begin() + static_cast<std::ptrdiff_t>(j));
        // The card leaves the list even if it matched no pattern, so the passes below do not give
        // it another face.
        ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (size_t j = patterns.size(); j-- > 0 && !ids.empty();) {
        // On failure the pattern stays for the second pass, and the same card is tried with the
        // next pattern.
        if (!_cardGroup->TryAssignedPoolCard(ids.back(), patterns[j], GameUtil::CheckCardSuitable)) continue;
        ids.pop_back();
        patterns.erase(patterns.begin() + static_cast<std::ptrdiff_t>(j));
    }
    if (ids.empty() || patterns.empty()) return;
    // What the group could not serve is made up; this order need not repeat.
    Pcg::Random clockRandom;
    GameUtil::Shuffle(patterns, clockRandom);
    for (size_t k = 0; k < ids.size() && k < patterns.size(); ++k)
        _cardGroup->TryAssignedPoolCardOutGroup(ids[k], patterns[k]);
}

NumberGroupPool::NumberGroupPool(const NumberGroupPoolData& data, Pcg::IRandom& random) {
    _tempList.clear();
    for (int i = 0; i < 13; ++i) _tempList.push_back(i);
    GameUtil::Shuffle(_tempList, random);
    // Thirteen groups get distinct numbers; every further group draws one.
    size_t position = 0;
    for (const auto& group : data.GroupList) {
        if (group.empty()) continue;
        // Empty groups use up no number. The 14th non-empty group finds position 13 past the list
        // and draws, so it may share a number.
        int num = position < _tempList.size() ? _tempList[position] : random.Next(13);
        ++position;
        // An id listed twice throws, even within one group.
        for (int id : group)
            if (!_cardToGroupDic.emplace(id, num).second)
                throw std::logic_error("card " + std::to_string(id) + " is in two number groups");
    }
}

bool NumberGroupPool::TryGetNumber(int cardId, int& num) const {
    auto it = _cardToGroupDic.find(cardId);
    if (it == _cardToGroupDic.end()) return false;
    num = it->second;
    return true;
}

}  // namespace QoroGame
