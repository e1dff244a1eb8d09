#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/records/LuaCardInfo.h"

namespace QoroGame {

// The table placement of a card, as the scripts see it.
struct LuaCardPileExtraData {
    int DealOrder = 0;
    float CardPosX = 0, CardPosY = 0;
    float Rotate = 0;  // degrees
    bool Positive = false;
    int ParentLayerDepth = 0;
    std::vector<int> ParentIndexArr;  // level ids still covering the card
};

struct LuaCardExtraData {
    int IntParam = 0;  // bomb: configured turns; change: direction; bonus: released cards
    std::optional<std::string> StringParam;
};

// A flat copy of one card, made fresh for each response.
struct LuaCardData {
    int uid = 0;
    int cardType = 0;
    bool positive = false;  // face up by configuration, not the current face
    LuaCardInfo cardInfo;
    int pileType = 0;
    int pileIndex = 0;
    std::shared_ptr<LuaCardPileExtraData> PileExtraData;  // table cards only
    std::shared_ptr<LuaCardExtraData> ExtraData;          // bomb, change and bonus cards

    static bool SortByPileIndex(const std::shared_ptr<LuaCardData>& l,
                                const std::shared_ptr<LuaCardData>& r) {
        return l->pileIndex < r->pileIndex;
    }
};

using LuaCardDataPtr = std::shared_ptr<LuaCardData>;
using CardArray = std::optional<std::vector<LuaCardDataPtr>>;

}  // namespace QoroGame
