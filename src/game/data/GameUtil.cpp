/*
 * Holds the matching rules, pattern codes and depth calculation that the deck and the room data
 * build on. Numbers run from 0 to 12 and suits from 0 to 3, where odd suits are red and even ones
 * black. A pattern code packs a number, a suit or a colour into one integer; GetCardNumPattern
 * unpacks it and CheckCardSuitable tests a face against it, so the range limits in both must stay
 * the same.
 */
#include "game/data/GameUtil.h"

#include <cstdlib>
#include <stdexcept>

#include "game/GameEnv.h"
#include "game/cards/NumberCard.h"
#include "game/level/CardData.h"

namespace QoroGame {

// The remainder folds the two ends of the cycle together: 12 and 0 differ by 12, which leaves 0
// and passes, as does a difference of 1. Equal numbers would also leave 0, hence the separate
// test.
bool GameUtil::CanEliminateNum(int num, int cardNum) {
    return num != cardNum && std::abs(num - cardNum) % 12 < 2;
}

bool GameUtil::CanEliminateCard(const BaseCard* target, const BaseCard* foundation) {
    if (!target || !foundation) return false;
    // Super cards are tested before the casts because they are no NumberCard and would fail there.
    if (target->IsSuperCard() || foundation->IsSuperCard()) return true;
    auto* a = target->As<NumberCard>();
    auto* b = foundation->As<NumberCard>();
    return a && b && CanEliminateNum(a->CardInfo().num, b->CardInfo().num);
}

bool GameUtil::CheckCardEliminateable(const BaseCard* card, const std::vector<NumberCard*>& list) {
    for (NumberCard* c : list) {
        if (list.size() > 1 && c->CardType() == CardType::Change) continue;
        if (CanEliminateCard(card, c)) return true;
    }
    return false;
}

bool GameUtil::CheckCardNumEliminateable(int num, const std::vector<NumberCard*>& list) {
    for (NumberCard* c : list) {
        if (list.size() > 1 && c->CardType() == CardType::Change) continue;
        if (CanEliminateNum(num, c->CardInfo().num)) return true;
    }
    return false;
}

// Prices a repeated purchase: x for the first, y for the second, z from the third on.
int GameUtil::GetCoinCost(int x, int y, int z, int times) {
    if (times > 2) return z;
    return times == 0 ? x : times == 1 ? y : z;
}

// One star is the minimum, even for a score below y; a score equal to a threshold earns it.
int GameUtil::GetGameStar(int /*x*/, int y, int z, int score) {
    if (score >= z) return 3;
    return score < y ? 1 : 2;
}

LuaCardInfo GameUtil::GetCardInfo(const BaseCard* card) {
    if (auto* n = card ? card->As<NumberCard>() : nullptr) return n->CardInfo();
    return LuaCardInfo::Empty;
}

// Codes 0-51 name an exact face, 52-64 a number, 65-77 a red number, 78-90 a black number, 91-94 a
// suit, and higher ones a colour by parity. So 31 gives number 5 in suit 2, and 70 gives a red 5.
// Parts the code leaves open come back as -1 or None.
CardNumPatternType GameUtil::GetCardNumPattern(int p, int& num, ColorType& color) {
    num = -1;
    color = ColorType::None;
    if (p <= 51) {
        num = p % 13;
        color = static_cast<ColorType>(p / 13);
        return CardNumPatternType::NumAndColor;
    }
    if (p <= 64) {
        num = p - 52;
        return CardNumPatternType::OnlyNum;
    }
    if (p <= 77) {
        num = p - 65;
        color = ColorType::Red;
        return CardNumPatternType::RedNum;
    }
    if (p <= 90) {
        num = p - 78;
        color = ColorType::Black;
        return CardNumPatternType::BlackNum;
    }
    if (p <= 94) {
        color = static_cast<ColorType>(p - 91);
        return CardNumPatternType::Color;
    }
    color = p % 2 ? ColorType::Red : ColorType::Black;
    return CardNumPatternType::RedOrBlack;
}

bool GameUtil::CheckCardSuitable(LuaCardInfo info, int p) {
    if (p < 0) return false;
    if (p <= 51) return info.UniqueNum() == p;
    if (p <= 64) return info.num == p - 52;
    if (p <= 77) return info.num == p - 65 && info.color % 2 == 1;
    if (p <= 90) return info.num == p - 78 && info.color % 2 == 0;
    if (p <= 94) return info.color == p - 91;
    return info.color % 2 == p % 2;
}

// A pattern of -1 accepts any suit, 5 takes the odd suits and 6 the even ones; other values
// outside 0-4 match nothing.
bool GameUtil::CheckCardColorSuitable(int cardColor, int patternColor) {
    if (patternColor == -1) return true;
    if (patternColor >= 0 && patternColor <= 4) return cardColor == patternColor;
    if (patternColor == 5) return cardColor % 2 == 1;
    if (patternColor == 6) return cardColor % 2 == 0;
    return false;
}

int GameUtil::GetSuitableColor(int patternColor) {
    if (patternColor >= 0 && patternColor <= 4) return patternColor;
    if (patternColor == 6) return GameEnv::RandomRange(0, 2) != 0 ? 2 : 0;
    if (patternColor == 5) return GameEnv::RandomRange(0, 2) != 0 ? 3 : 1;
    return GameEnv::RandomRange(0, 4);
}

namespace {
// In memo, -1 means not visited, -2 means in progress and 0 or more is a finished depth. Meeting
// -2 again means a card covers itself through others, which would otherwise recurse without end.
// An index outside the card array throws from at().
int Depth(int index, const std::vector<CardData>& cards, std::vector<int>& memo) {
    auto i = static_cast<size_t>(index);
    if (memo.at(i) >= 0) return memo[i];
    if (memo[i] == -2) throw std::runtime_error("covering lists form a cycle");
    memo[i] = -2;
    int depth = 0;
    for (int f : cards.at(i).father) depth = std::max(depth, 1 + Depth(f, cards, memo));
    return memo[i] = depth;
}
}  // namespace

int GameUtil::GetParentLayerDepth(int index, const std::vector<CardData>& cardArr) {
    std::vector<int> memo(cardArr.size(), -1);
    return Depth(index, cardArr, memo);
}

}  // namespace QoroGame
