/*
 * Builds the placement record of a table card from level data, maintains its covering lists and
 * exports it to the script record. The list of covering cards decides whether a table card can be
 * triggered, so it has to shrink as those cards leave. Position and rotation feed the bounding
 * box, which is computed on request and not refreshed when either changes.
 */
#include "game/cards/PileData.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "framework/QOROConst.h"
#include "game/level/CardData.h"
#include "game/records/LuaCardData.h"

namespace QoroGame {

std::shared_ptr<PileData> PileData::CreateTablePileData(const CardData& cardData, int parentLayerDepth) {
    auto p = Make(CardPileType::Table, cardData.id);
    p->_curFather = cardData.father;
    p->ChildList = cardData.son;
    p->Pos = cardData.cardPos;
    p->_rotate = cardData.cardRot;
    p->_dealOrder = cardData.dealOrder;
    p->_parentLayerDepth = parentLayerDepth;
    return p;
}

// Erases the first match and ignores an unknown id. An id entered twice through AddParent would
// still cover the card after one call; TryAddParent prevents such duplicates.
void PileData::DisposeParent(int index) {
    auto it = std::find(_curFather.begin(), _curFather.end(), index);
    if (it != _curFather.end()) _curFather.erase(it);
}

void PileData::TryAddParent(int index) {
    if (std::find(_curFather.begin(), _curFather.end(), index) == _curFather.end())
        _curFather.push_back(index);
}

void PileData::TryAddSon(int index) {
    if (std::find(ChildList.begin(), ChildList.end(), index) == ChildList.end()) ChildList.push_back(index);
}

void PileData::CalcuBounds() {
    const auto& corners = QOROConst::CardV4;
    float rad = _rotate * (std::numbers::pi_v<float> / 180.0f);
    float c = std::cos(rad), s = std::sin(rad);
    QoroGame::Bounds box;
    for (int i = 0; i < 4; ++i) {
        platform::Vector3 r{corners[i].x * c - corners[i].y * s, corners[i].x * s + corners[i].y * c, 0};
        // The box starts at the first rotated corner, because growing a default box would also
        // take in the origin.
        if (i == 0)
            box = QoroGame::Bounds(r, {});
        else
            box.Encapsulate(r);
    }
    // The corners were rotated about the origin, so the box gets the card's position only here.
    box.center = {Pos.x, Pos.y, 0};
    Bounds = box;
}

void PileData::GenLuaData(LuaCardData& data) const {
    data.pileType = static_cast<int>(PileType);
    data.pileIndex = PileIndex;
    // Other piles export just type and index; position, rotation and covering data apply to the
    // table.
    if (PileType != CardPileType::Table) return;
    auto extra = std::make_shared<LuaCardPileExtraData>();
    extra->CardPosX = Pos.x;
    extra->CardPosY = Pos.y;
    extra->Rotate = _rotate;
    extra->DealOrder = _dealOrder;
    extra->ParentLayerDepth = _parentLayerDepth;
    extra->ParentIndexArr = _curFather;
    data.PileExtraData = std::move(extra);
}

}  // namespace QoroGame
