/*
 * Deals the faces for a room from two shuffled 52-card groups, X and Y. The constructor reserves
 * faces for table cards by card id, and TryGetAssignCard reads them back later; other faces are
 * drawn from the back of X, which Y refills. Searches and edits by index treat both groups as one
 * pile, counted from the back of X and continuing at the back of Y. When no fitting card is left,
 * most getters make up a face, so a face can occur more often than the groups hold it.
 */
#include "game/deck/CardGroup.h"

#include <algorithm>
#include <stdexcept>

#include "framework/EzDebug.h"
#include "game/GameEnv.h"
#include "game/cards/NumberCard.h"
#include "game/data/GameUtil.h"
#include "game/deck/CardPools.h"
#include "game/level/LevelData.h"
#include "game/room/BattleRoom.h"

namespace QoroGame {

// Appends a full deck in suit order without clearing the group; callers shuffle afterwards.
void CardGroup::FillDeck(std::vector<LuaCardInfo>& group) {
    for (int color = 0; color < 4; ++color)
        for (int num = 0; num < 13; ++num) group.emplace_back(num, color);
}

// The shuffles, pools and random suits share one seeded source, so the order of these steps is
// part of the deal: moving, adding or dropping a draw changes the faces that follow for the same
// seed.
CardGroup::CardGroup(BattleRoom& room)
    : _levelData(room.LevelData.get()),
      _genTableRandom(room.GenTableRandom.get()),
      _buyCardRandom(room.TimeRandom.get()) {
    if (!_levelData || !_genTableRandom || !_buyCardRandom)
        throw std::logic_error("the deck needs a loaded, seeded room");
    _xGroup.reserve(52);
    _yGroup.reserve(52);
    FillDeck(_xGroup);
    FillDeck(_yGroup);
    GameUtil::Shuffle(_xGroup, *_genTableRandom);
    GameUtil::Shuffle(_yGroup, *_genTableRandom);

    auto& cards = _levelData->cardArr;
    // Both pool kinds receive the card array itself, so they run before the loop below reads types
    // and numbers.
    for (const auto& pool : _levelData->BombPoolList) BombCardPool(pool, *_genTableRandom, cards).Apply();
    for (const auto& pool : _levelData->ChangePoolList) ChangeCardPool(pool, *_genTableRandom, cards).Apply();
    NumberGroupPool groups(_levelData->RandomGroupPool, *_genTableRandom);

    for (CardData& card : cards) {
        if (card.cardType == CardType::Bonus) {
            // Cleared first so that building a second deck from the same level data does not add
            // to the old bonus faces.
            card.BonusCardList.clear();
            for (int i = 0; i < card.bonusNum; ++i) card.BonusCardList.push_back(GetCard());
            continue;
        }
        int num = card.num;
        // A negative number means the level fixes none. If no number group supplies one either,
        // the card gets no reservation here.
        if (num < 0 && !groups.TryGetNumber(card.id, num)) continue;
        bool change = card.cardType == CardType::Change;
        if (card.colorType == -1) {
            // A change card's face is made up and leaves X as it is, while other cards try to take
            // a real one out of X.
            Reserve(card.id, change ? LuaCardInfo(num, _genTableRandom->Next(4)) : GetAssignNum(num));
        } else if (change) {
            // A colour class stands for one fixed suit, so the face stays a real card.
            int color =
                card.colorType == static_cast<int>(ColorType::Red)     ? static_cast<int>(ColorType::Heart)
                : card.colorType == static_cast<int>(ColorType::Black) ? static_cast<int>(ColorType::Spade)
                                                                       : card.colorType;
            Reserve(card.id, {num, color});
        } else {
            Reserve(card.id, GetAsignNumAndColor(num, card.colorType));
        }
    }
    // Card pools come last: they draw on what the fixed cards left in X, and reserving for a card
    // that already has a face would throw.
    for (const auto& pool : _levelData->CardPoolList) CardPool(*this, pool, *_genTableRandom).Apply();
}

// A second reservation for the same id throws instead of silently replacing a face whose card has
// already left the deck.
void CardGroup::Reserve(int cardId, LuaCardInfo face) {
    if (!_assignCard.emplace(cardId, face).second)
        throw std::logic_error("card " + std::to_string(cardId) + " already has a reserved face");
}

// Moves cards from the back of Y to the back of X, so they are dealt before those X already held.
// With 2 cards in X, 5 needed and 1 in Y, that one moves, a new Y is shuffled and 2 more follow. A
// single new deck is made per call, so at most 52 cards may still be missing after Y is emptied.
void CardGroup::MakeSureEnoughCards(int needCount) {
    auto have = static_cast<int>(_xGroup.size());
    if (have >= needCount) return;
    int shortfall = needCount - have;
    EzDebug::Log(">>>X不够了：Y补牌 {0}", shortfall);
    if (static_cast<int>(_yGroup.size()) < shortfall) {
        // Copying in reverse gives the same order as popping Y card by card.
        _xGroup.insert(_xGroup.end(), _yGroup.rbegin(), _yGroup.rend());
        shortfall -= static_cast<int>(_yGroup.size());
        _yGroup.clear();
        EzDebug::Log(">>>Y不够了 生成一副新牌");
        FillDeck(_yGroup);
        GameUtil::Shuffle(_yGroup, *_genTableRandom);
    }
    for (int i = 0; i < shortfall; ++i) {
        _xGroup.push_back(_yGroup.back());
        _yGroup.pop_back();
    }
}

LuaCardInfo CardGroup::GetCard() {
    MakeSureEnoughCards(1);
    LuaCardInfo face = _xGroup.back();
    _xGroup.pop_back();
    return face;
}

// Searches X and then Y from the back, and removes the match. If neither has the colour, it logs
// an error and returns number 0 in a fitting suit.
LuaCardInfo CardGroup::GetCardByColor(int color) {
    auto take = [&](std::vector<LuaCardInfo>& group, LuaCardInfo& out) {
        // Decrementing inside the test lets the unsigned index reach 0 and stop there.
        for (size_t i = group.size(); i-- > 0;) {
            if (!GameUtil::CheckCardColorSuitable(group[i].color, color)) continue;
            out = group[i];
            group.erase(group.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
        return false;
    };
    LuaCardInfo face;
    if (take(_xGroup, face) || take(_yGroup, face)) return face;
    EzDebug::LogError("在xGroup 和yGroup 中都没找到符合颜色{0}的纸牌", color);
    return {0, GameUtil::GetSuitableColor(color)};
}

bool CardGroup::TryGetAssignCard(int cardId, LuaCardInfo& cardInfo) const {
    auto it = _assignCard.find(cardId);
    if (it == _assignCard.end()) return false;
    cardInfo = it->second;
    return true;
}

// Scans X from the front, the end dealt last, and reserves the first card that passes. Y is not
// searched; on false nothing has been reserved, though X may have been refilled.
bool CardGroup::TryAssignedPoolCard(int cardId, int pattern,
                                    const std::function<bool(const LuaCardInfo&, int)>& test) {
    MakeSureEnoughCards(1);
    for (size_t i = 0; i < _xGroup.size(); ++i) {
        if (!test(_xGroup[i], pattern)) continue;
        Reserve(cardId, _xGroup[i]);
        _xGroup.erase(_xGroup.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
    }
    return false;
}

// Reserves a face for the pattern even if no card in X fits, since each getter falls back to a
// made-up one. Code 58 asks for any 6, code 70 for a red 5.
void CardGroup::TryAssignedPoolCardOutGroup(int cardId, int p) {
    LuaCardInfo face;
    if (p <= 51)
        face = GetAsignNumAndColor(p % 13, p / 13);
    else if (p <= 64)
        face = GetAssignNum(p - 52);
    else if (p <= 77)
        face = GetAsignNumAndColor(p - 65, static_cast<int>(ColorType::Red));
    else if (p <= 90)
        face = GetAsignNumAndColor(p - 78, static_cast<int>(ColorType::Black));
    else
        face = GetCardByColor(p <= 94 ? p - 91 : static_cast<int>(p % 2 ? ColorType::Red : ColorType::Black));
    Reserve(cardId, face);
}

LuaCardInfo CardGroup::GetAssignNum(int num) {
    for (size_t i = 0; i < _xGroup.size(); ++i) {
        if (_xGroup[i].num != num) continue;
        LuaCardInfo face = _xGroup[i];
        _xGroup.erase(_xGroup.begin() + static_cast<std::ptrdiff_t>(i));
        return face;
    }
    // The made-up suit comes from the table source and advances it, which affects later draws.
    return {num, _genTableRandom->Next(4)};
}

LuaCardInfo CardGroup::GetAsignNumAndColor(int num, int color) {
    for (size_t i = 0; i < _xGroup.size(); ++i) {
        if (_xGroup[i].num != num || !GameUtil::CheckCardColorSuitable(_xGroup[i].color, color)) continue;
        LuaCardInfo face = _xGroup[i];
        _xGroup.erase(_xGroup.begin() + static_cast<std::ptrdiff_t>(i));
        return face;
    }
    // Unlike in GetAssignNum, this fallback leaves the table source where it was.
    return {num, GameUtil::GetSuitableColor(color)};
}

// Index 0 is the back of X. With 3 cards in X and 52 in Y, index 2 is the front of X and index 4
// is element 50 of Y. An index past both groups throws from at().
LuaCardInfo& CardGroup::CardAt(int index) {
    auto x = static_cast<int>(_xGroup.size());
    if (index < x) return _xGroup.at(static_cast<size_t>(x - 1 - index));
    return _yGroup.at(_yGroup.size() - 1 - static_cast<size_t>(index - x));
}

// Returns the first match in dealing order, using the numbering of CardAt. The index holds only
// until a group changes. On a miss it is -1 and the face is Empty.
bool CardGroup::GetCardByFunc(const FaceTest& test, int& index, LuaCardInfo& cardInfo) const {
    index = -1;
    cardInfo = LuaCardInfo::Empty;
    int i = 0;
    for (auto it = _xGroup.rbegin(); it != _xGroup.rend(); ++it, ++i)
        if (test(*it)) {
            index = i;
            cardInfo = *it;
            return true;
        }
    for (auto it = _yGroup.rbegin(); it != _yGroup.rend(); ++it, ++i)
        if (test(*it)) {
            index = i;
            cardInfo = *it;
            return true;
        }
    return false;
}

// Does no range check, so the index has to come from a search made on the unchanged groups.
void CardGroup::RemoveCardAt(int index) {
    auto x = static_cast<int>(_xGroup.size());
    if (index < x)
        _xGroup.erase(_xGroup.begin() + (x - 1 - index));
    else
        _yGroup.erase(_yGroup.begin() + (static_cast<int>(_yGroup.size()) - 1 - (index - x)));
}

// Overwrites the face in place, so the number of cards and their order stay the same.
void CardGroup::ExchangeCard(int index, int num, int color) {
    CardAt(index) = {num, color};
}

// Turns each configured pattern into a face, in order. A matching card is taken out of the deck,
// so a repeated pattern has to find another copy; without one, a face is made up that satisfies
// the pattern.
std::vector<LuaCardInfo> CardGroup::GenBottomCardByCfg(const std::vector<int>& bottomArr) {
    std::vector<LuaCardInfo> faces;
    faces.reserve(bottomArr.size());
    for (int p : bottomArr) {
        int index;
        LuaCardInfo face;
        if (GetCardByFunc([p](const LuaCardInfo& f) { return GameUtil::CheckCardSuitable(f, p); }, index,
                          face)) {
            RemoveCardAt(index);
        } else if (p <= 51) {
            face = {p % 13, p / 13};
        } else if (p <= 64) {
            face = {p - 52, GameEnv::RandomRange(0, 4)};
        } else if (p <= 77) {
            face = {p - 65, GameEnv::RandomRange(0, 2) != 0 ? 3 : 1};
        } else if (p <= 90) {
            face = {p - 78, GameEnv::RandomRange(0, 2) != 0 ? 2 : 0};
        } else {
            int num = GameEnv::RandomRange(0, 13);
            // For codes above 94 the parity of p picks the colour: 95 gives suit 1 or 3, 96 gives
            // 0 or 2.
            int color = p <= 94 ? p - 91 : 2 * (GameEnv::RandomRange(0, 2) != 0 ? 1 : 0) + p % 2;
            face = {num, color};
        }
        faces.push_back(face);
    }
    return faces;
}

// Assembles a purchase of BUY_CARD_COUNT faces: one or two that can be played on the current top
// cards, and the rest from the back of X. The list is taken by value because it is shuffled and
// consumed here.
std::vector<LuaCardInfo> CardGroup::GenerateMoreBottomCards(std::vector<NumberCard*> top) {
    if (top.empty()) throw std::logic_error("a purchase needs a playable table card");
    // Filling X first guarantees enough cards for the rest: the search below removes at most
    // `playable` of them.
    MakeSureEnoughCards(BUY_CARD_COUNT);
    int playable = top.size() < 2 ? 1 : 2;
    std::vector<LuaCardInfo> result;
    for (int i = 0; i < playable; ++i) {
        int index;
        LuaCardInfo face;
        auto fits = [&top](const LuaCardInfo& f) { return GameUtil::CheckCardNumEliminateable(f.num, top); };
        // A miss leaves the result short, and the loop after the shuffle fills the gap with
        // made-up faces.
        if (!GetCardByFunc(fits, index, face)) continue;
        result.push_back(face);
        RemoveCardAt(index);
        EzDebug::Log(">>>从卡组堆找到了：{0}", face.ToString());
    }
    GameUtil::Shuffle(top, *_buyCardRandom);
    while (static_cast<int>(result.size()) < playable) {
        // The list cannot run out: it holds at least as many cards as `playable`, and each made-up
        // face uses up one.
        NumberCard* card = top.back();
        top.pop_back();
        int n = card->CardInfo().num;
        // Steps one number down or up with even odds, wrapping between 0 and 12, so the new face
        // fits the chosen card.
        int num =
            _buyCardRandom->Next(100) >= 50 ? GameUtil::ReduceCardNumber(n) : GameUtil::IncreaseCardNumber(n);
        int color = _buyCardRandom->Next(0, 4);
        result.emplace_back(num, color);
    }
    int rest = BUY_CARD_COUNT - playable;
    // With 10 cards in X and a rest of 3, start is 7: cards 9 and 8 join the shuffle and card 7 is
    // held back.
    int start = static_cast<int>(_xGroup.size()) - rest;
    for (int i = static_cast<int>(_xGroup.size()) - 1; i > start; --i)
        result.push_back(_xGroup[static_cast<size_t>(i)]);
    GameUtil::Shuffle(result, *_buyCardRandom);
    // Added after the shuffle, this card ends up first in the list once it is reversed, so the
    // position of the playable faces is random only among the others.
    result.push_back(_xGroup[static_cast<size_t>(start)]);
    std::reverse(result.begin(), result.end());
    // The rest was copied above; erasing it here keeps those cards from being dealt again.
    _xGroup.erase(_xGroup.begin() + start, _xGroup.begin() + start + rest);
    ++GenMoreFiveTimes;
    return result;
}

}  // namespace QoroGame
