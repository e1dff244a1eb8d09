#pragma once
#include <functional>
#include <map>
#include <vector>

#include "game/pcg/Random.h"
#include "game/records/LuaCardInfo.h"

namespace QoroGame {

class BattleRoom;
class LevelData;
class NumberCard;

// The deck of one room: a group of 52 faces in use and a reserve group (the
// last element of each is its top), and the faces reserved for constrained
// level cards. Built when the table is generated; every draw that shapes the
// deal comes from the room's level-seeded generator.
class CardGroup {
public:
    static constexpr int BUY_CARD_COUNT = 5;
    using FaceTest = std::function<bool(const LuaCardInfo&)>;

    // Builds both groups, then applies the level's pools and reservations.
    explicit CardGroup(BattleRoom& room);

    LuaCardInfo GetCard();
    LuaCardInfo GetCardByColor(int color);
    bool TryGetAssignCard(int cardId, LuaCardInfo& cardInfo) const;
    bool TryAssignedPoolCard(int cardId, int pattern,
                             const std::function<bool(const LuaCardInfo&, int)>& test);
    void TryAssignedPoolCardOutGroup(int cardId, int pattern);
    // The first face in combined order (group in use from its top, then the
    // reserve from its top) that passes; nothing is removed.
    bool GetCardByFunc(const FaceTest& test, int& index, LuaCardInfo& cardInfo) const;
    void ExchangeCard(int index, int num, int color);
    std::vector<LuaCardInfo> GenBottomCardByCfg(const std::vector<int>& bottomArr);
    // Five faces for a purchase, at least one of them playable on the table.
    std::vector<LuaCardInfo> GenerateMoreBottomCards(std::vector<NumberCard*> tableTopCards);

    int GenMoreFiveTimes = 0;

    // For tests and tools: the two groups, top last.
    const std::vector<LuaCardInfo>& XGroup() const { return _xGroup; }
    const std::vector<LuaCardInfo>& YGroup() const { return _yGroup; }

private:
    void MakeSureEnoughCards(int needCount);
    LuaCardInfo GetAssignNum(int num);
    LuaCardInfo GetAsignNumAndColor(int num, int color);
    void RemoveCardAt(int index);
    LuaCardInfo& CardAt(int index);
    void Reserve(int cardId, LuaCardInfo face);
    static void FillDeck(std::vector<LuaCardInfo>& group);

    LevelData* _levelData;
    Pcg::IRandom* _genTableRandom;
    Pcg::IRandom* _buyCardRandom;
    std::vector<LuaCardInfo> _xGroup;
    std::vector<LuaCardInfo> _yGroup;
    std::map<int, LuaCardInfo> _assignCard;
};

}  // namespace QoroGame
