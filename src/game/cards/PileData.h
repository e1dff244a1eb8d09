#pragma once
#include <memory>
#include <vector>

#include "game/cards/CardType.h"
#include "game/response/RecordPool.h"
#include "game/table/Bounds.h"
#include "platform/engine/Math.h"

namespace QoroGame {

struct CardData;
struct LuaCardData;

// Where a card lies. A card gets a new record when it changes pile; table
// records are kept by the table after the card leaves, for undo.
class PileData {
  public:
    CardPileType PileType = CardPileType::None;
    int PileIndex = 0;           // table: level id; draw pile and foundation: position
    std::vector<int> ChildList;  // level ids of the table cards this card covers
    platform::Vector2 Pos;       // table centre in layout units
    QoroGame::Bounds Bounds;     // the rotated card's box, for moving tables
    float Right = 0;

    static std::shared_ptr<PileData> CreateEmptyPileData() { return Make(CardPileType::None, 0); }
    static std::shared_ptr<PileData> CreateBottomPileData(int index) {
        return Make(CardPileType::Bottom, index);
    }
    static std::shared_ptr<PileData> CreateCorePileData(int index) { return Make(CardPileType::Core, index); }
    static std::shared_ptr<PileData> CareteOutScreenPileData() { return Make(CardPileType::OutScreen, 0); }
    static std::shared_ptr<PileData> CareteSuperCardPileData() { return Make(CardPileType::Super, 0); }
    static std::shared_ptr<PileData> CreateTablePileData(const CardData& cardData, int parentLayerDepth);

    // Only uncovered table cards can be clicked or turned face up.
    bool CanTrigger() const { return PileType == CardPileType::Table && _curFather.empty(); }
    bool IsInAnyPile() const { return PileType != CardPileType::None; }
    int ParentCount() const { return static_cast<int>(_curFather.size()); }
    const std::vector<int>& CurFather() const { return _curFather; }
    int ParentLayerDepth() const { return _parentLayerDepth; }
    float Rotate() const { return _rotate; }
    int DealOrder() const { return _dealOrder; }

    void DisposeParent(int index);
    void AddParent(int index) { _curFather.push_back(index); }
    void TryAddParent(int index);
    void TryAddSon(int index);

    void CalcuBounds();
    void GenLuaData(LuaCardData& luaCardData) const;

  private:
    static std::shared_ptr<PileData> Make(CardPileType type, int index) {
        auto p = MakeRecord<PileData>();
        p->PileType = type;
        p->PileIndex = index;
        return p;
    }
    std::vector<int> _curFather;  // table cards still covering this one
    int _parentLayerDepth = 0;
    float _rotate = 0;
    int _dealOrder = 0;
};

using PileDataPtr = std::shared_ptr<PileData>;

}  // namespace QoroGame
