#pragma once
#include <utility>
#include <vector>

#include "game/deck/CardPattern.h"
#include "game/pcg/Random.h"
#include "game/records/LuaCardInfo.h"

namespace QoroGame {

class BaseCard;
class NumberCard;
struct CardData;

// The small play rules the systems share.
class GameUtil {
public:
    // Neighbouring numbers on the cycle of 13 (king and ace are neighbours).
    static bool CanEliminateNum(int num, int cardNum);
    static bool CanEliminateCard(const BaseCard* target, const BaseCard* foundation);
    // A change card counts only when it is the list's only card.
    static bool CheckCardEliminateable(const BaseCard* card, const std::vector<NumberCard*>& list);
    static bool CheckCardNumEliminateable(int num, const std::vector<NumberCard*>& list);

    static int GetCoinReward(int x, int y, int times) { return x + times * y; }
    static int GetCoinCost(int x, int y, int z, int times);
    static int GetGameStar(int x, int y, int z, int score);
    static int GetStreakColorType(int color) { return 2 - (color & 1); }
    static LuaCardInfo GetCardInfo(const BaseCard* card);
    static int IncreaseCardNumber(int num, int add) { return (num + add) % 13; }
    static int ReduceCardNumber(int num, int reduce) {
        int r = num - reduce % 13;
        return r < 0 ? r + 13 : r;
    }
    static int IncreaseCardNumber(int num) { return num >= 12 ? 0 : num + 1; }
    static int ReduceCardNumber(int num) { return num <= 0 ? 12 : num - 1; }
    static bool IsRed(int color) { return (color & 1) != 0; }

    // Card pattern codes.
    static bool CheckCardSuitable(LuaCardInfo info, int pattern);
    static bool CheckCardColorSuitable(int cardColor, int patternColor);
    // A suit meeting a colour constraint, from the platform's random source.
    static int GetSuitableColor(int patternColor);
    static CardNumPatternType GetCardNumPattern(int pattern, int& num, ColorType& color);

    // Every shuffle of a deal: a list of n elements takes n - 1 draws.
    template <class T>
    static void Shuffle(std::vector<T>& list, Pcg::IRandom& random) {
        for (int i = 0; i < static_cast<int>(list.size()); ++i) {
            int j = random.Next(0, i + 1);
            std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
        }
    }

    // 0 without covering cards, else one more than the deepest covering card.
    static int GetParentLayerDepth(int index, const std::vector<CardData>& cardArr);
};

}  // namespace QoroGame
