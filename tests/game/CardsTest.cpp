/*
 * Checks the card classes on their own, with no room or dealt level around them: creation through
 * BaseCard::CreateCard, turning, the records handed to scripts, and the pile data that holds a
 * card's covers and bounds. Covering lives in the pile, so a test uncovers a card by editing the
 * pile's parents and then calling TryFlip. Plain TEST is used without the shared fixture, so the
 * class-wide uid counter runs on from one test to the next, and a test that expects exact uids has
 * to reset it first.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "GameTestSupport.h"
#include "game/cards/BombCard.h"
#include "game/cards/BonusCard.h"
#include "game/cards/ChangeCard.h"
#include "game/cards/NumberCard.h"
#include "game/cards/SkillSuperCard.h"
#include "game/cards/SuperCard.h"
#include "game/cards/WindmillCard.h"
#include "game/data/GameUtil.h"

namespace {

using namespace QoroGame;
using gametest::Card;

// The layer depth is fixed at 0; a test that reads the depth back builds its own pile.
PileDataPtr TablePile(const CardData& c) {
    return PileData::CreateTablePileData(c, 0);
}

TEST(Cards, UidsRestartAndAFailedCreateTakesNone) {
    BaseCard::ResetCardUid();
    CardData windmill = Card(3, 0, 0);
    windmill.cardType = CardType::Windmill;
    try {
        BaseCard::CreateCard(windmill, {}, TablePile(windmill));
        // Reached only if nothing was thrown. FAIL returns from the test, so the uid checks below
        // do not run after it.
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Create Card Error with cardType Windmill cardId 3");
    }
    CardData plain = Card(0, 0, 0);
    // The first uid after a reset is 2, so getting 2 here shows that the failed windmill used none
    // up.
    EXPECT_EQ(BaseCard::CreateCard(plain, {1, 1}, TablePile(plain))->Uid(), 2);
    EXPECT_EQ(BaseCard::CreateCard(plain, {1, 1}, TablePile(plain))->Uid(), 3);
}

TEST(Cards, FactoryMakesTheKindOfTheLevelCard) {
    struct Case {
        CardType type;
        int uniqueNum;
        bool doubleValue;
    };
    // The face is {1, 1} in each case, so the number cards report 1 * 13 + 1 = 14, while bonus and
    // super cards report 100 and 101 instead of a code made from the face.
    for (Case c : {Case{CardType::Normal, 14, false},
                   {CardType::Change, 14, false},
                   {CardType::Bomb, 14, false},
                   {CardType::Bonus, 100, false},
                   {CardType::Super, 101, true},
                   {CardType::SkillSuper, 101, true}}) {
        CardData data = Card(0, 0, 0);
        data.cardType = c.type;
        auto card = BaseCard::CreateCard(data, {1, 1}, TablePile(data));
        EXPECT_EQ(card->CardType(), c.type);
        EXPECT_EQ(card->UniqueNum(), c.uniqueNum);
        EXPECT_EQ(card->IsDoubleBottomRecallPrice(), c.doubleValue);
        EXPECT_EQ(card->IsSuperCard(), c.type == CardType::Super || c.type == CardType::SkillSuper);
    }
    // The factory throws for a windmill, so this one is built directly.
    EXPECT_TRUE(WindmillCard(PileData::CreateBottomPileData(0)).IsDoubleBottomRecallPrice());
}

TEST(Cards, ACardKeepsItsClassWhenItsTypeChanges) {
    struct Case {
        CardType type;
        bool number, bonus, super;
    };
    for (Case c : {Case{CardType::Normal, true, false, false},
                   {CardType::Change, true, false, false},
                   {CardType::Bomb, true, false, false},
                   {CardType::Bonus, false, true, false},
                   {CardType::Super, false, false, true},
                   {CardType::SkillSuper, false, false, true}}) {
        CardData data = Card(0, 0, 0);
        data.cardType = c.type;
        std::unique_ptr<BaseCard> card = BaseCard::CreateCard(data, {1, 1}, TablePile(data));
        // As goes by the C++ class and not by the card type, which is why change and bomb cards
        // count as number cards here.
        EXPECT_EQ(card->As<NumberCard>() != nullptr, c.number) << CardTypeName(c.type);
        EXPECT_EQ(card->As<BonusCard>() != nullptr, c.bonus) << CardTypeName(c.type);
        EXPECT_EQ(card->As<SuperCard>() != nullptr, c.super) << CardTypeName(c.type);
        EXPECT_EQ(card->As<WindmillCard>(), nullptr);
    }
    WindmillCard windmill(PileData::CreateBottomPileData(0));
    EXPECT_EQ(windmill.As<WindmillCard>(), &windmill);
    // A bought super card plays as super but stays a number card.
    NumberCard bought(LuaCardInfo{3, 1}, PileData::CreateCorePileData(0));
    // Only the type changes. Code that looks for super cards with As<SuperCard> misses a bought
    // one, so it has to ask IsSuperCard.
    bought.ChangeCardToSuperCard();
    EXPECT_TRUE(bought.IsSuperCard());
    EXPECT_EQ(bought.As<NumberCard>(), &bought);
    EXPECT_EQ(bought.As<SuperCard>(), nullptr);
}

TEST(Cards, NumberCardsTurnWithTheirCover) {
    CardData covered = Card(1, 0, 0, {0});
    NumberCard card(covered, {5, 0}, TablePile(covered));
    // Card 0 in the father list covers this one, so it starts face down and TryFlip(true) refuses
    // until that parent is disposed of.
    EXPECT_FALSE(card.IsPositive());
    EXPECT_FALSE(card.TryFlip(true));  // still covered
    card.PileData()->DisposeParent(0);
    EXPECT_TRUE(card.TryFlip(true));
    EXPECT_TRUE(card.IsPositive());
    card.PileData()->AddParent(0);  // undo puts the cover back
    EXPECT_TRUE(card.TryFlip(false));
    EXPECT_FALSE(card.IsPositive());

    // A card configured as positive is face up even while covered, and it refuses to turn down.
    covered.positive = true;
    NumberCard configured(covered, {5, 0}, TablePile(covered));
    EXPECT_TRUE(configured.IsPositive());
    EXPECT_FALSE(configured.TryFlip(false));
    EXPECT_TRUE(configured.IsPositive());
}

TEST(Cards, SpecialCardsAnswerWhetherTheyAreFree) {
    CardData data = Card(2, 0, 0, {0, 1});
    data.cardType = CardType::Bonus;
    BonusCard bonus(data, TablePile(data));
    EXPECT_TRUE(bonus.IsPositive());
    // The card is face up from the start, so the result does not tell of a turn but of whether the
    // last cover is gone: false with parents 0 and 1, false with 1 alone, true with none.
    EXPECT_FALSE(bonus.TryFlip(true));
    bonus.PileData()->DisposeParent(0);
    EXPECT_FALSE(bonus.TryFlip(true));
    bonus.PileData()->DisposeParent(1);
    EXPECT_TRUE(bonus.TryFlip(true));
    EXPECT_FALSE(bonus.TryFlip(false));
    EXPECT_TRUE(bonus.IsPositive());
}

TEST(Cards, ChangeAndBombCards) {
    CardData data = Card(0, 0, 0);
    data.ChangeCardType = ChangeCardType::Up;
    ChangeCard up(data, {12, 1}, TablePile(data));
    // Numbers run from 0 to 12 and wrap while the suit stays: up from 12 gives 0, and further
    // below down from 0 gives 12.
    up.ChangeCardNumber();
    EXPECT_EQ(up.CardInfo(), LuaCardInfo(0, 1));
    up.UndoChangeCardNumber();
    EXPECT_EQ(up.CardInfo().num, 12);
    data.ChangeCardType = ChangeCardType::Down;
    ChangeCard down(data, {0, 2}, TablePile(data));
    down.ChangeCardNumber();
    EXPECT_EQ(down.CardInfo(), LuaCardInfo(12, 2));
    EXPECT_EQ(down.GetLuaCardData()->ExtraData->IntParam, 2);

    data.BombTurns = 4;
    BombCard bomb(data, {3, 3}, TablePile(data));
    // Both calls return the turns left after the change: 4 becomes 3, then 4 again.
    EXPECT_EQ(bomb.ReduceTurns(), 3);
    EXPECT_EQ(bomb.GetLuaCardData()->ExtraData->IntParam, 4);  // configured, not left
    EXPECT_EQ(bomb.IncreaseTurns(), 4);
}

TEST(Cards, ScriptRecords) {
    CardData data = Card(3, -12.5f, 40, {0, 1});
    data.cardRot = 30;
    data.dealOrder = 7;
    // The depth of 2 is handed in and copied to ParentLayerDepth; it is not worked out from the
    // father list.
    NumberCard faceDown(data, {1, 1}, PileData::CreateTablePileData(data, 2));
    auto lua = faceDown.GetLuaCardData();
    EXPECT_FALSE(lua->positive);
    EXPECT_EQ(lua->pileType, static_cast<int>(CardPileType::Table));
    EXPECT_EQ(lua->pileIndex, 3);
    EXPECT_EQ(lua->cardInfo, LuaCardInfo(1, 1));
    ASSERT_TRUE(lua->PileExtraData);
    EXPECT_EQ(lua->PileExtraData->ParentIndexArr, (std::vector<int>{0, 1}));
    EXPECT_EQ(lua->PileExtraData->ParentLayerDepth, 2);
    EXPECT_EQ(lua->PileExtraData->DealOrder, 7);
    EXPECT_FLOAT_EQ(lua->PileExtraData->CardPosX, -12.5f);
    EXPECT_FLOAT_EQ(lua->PileExtraData->Rotate, 30);
    EXPECT_FALSE(lua->PileExtraData->Positive);
    EXPECT_FALSE(lua->ExtraData);
    // The uid depends on the cards made before this one, so the text is built from Uid(). In "1a"
    // the suit comes first, then the ace, which is number 1.
    EXPECT_EQ(faceDown.ToString(), "Normal uid " + std::to_string(faceDown.Uid()) + " info 1a");

    SuperCard super(PileData::CareteSuperCardPileData());
    auto s = super.GetLuaCardData();
    EXPECT_EQ(s->pileType, 4);
    EXPECT_EQ(s->pileIndex, 0);
    EXPECT_TRUE(s->positive);
    EXPECT_FALSE(s->PileExtraData);
    EXPECT_EQ(s->cardInfo, LuaCardInfo(0, 0));

    EXPECT_TRUE(LuaCardInfo::Empty.IsEmpty());
    // The code is suit times 13 plus number: 3 * 13 + 12 = 51, the highest of a 52-card deck.
    // Number 12 prints as the queen and 0 as the king.
    EXPECT_EQ(LuaCardInfo(12, 3).UniqueNum(), 51);
    EXPECT_TRUE(LuaCardInfo(12, 3).IsRed());
    EXPECT_EQ(LuaCardInfo(12, 2).ToString(), "2q");
    EXPECT_EQ(LuaCardInfo(0, 1).ToString(), "1k");
}

TEST(Cards, LayerDepthAndCoverLists) {
    std::vector<CardData> cards{Card(0, 0, 0), Card(1, 0, 0), Card(2, 0, 0, {0, 1}), Card(3, 0, 0, {2, 0})};
    EXPECT_EQ(GameUtil::GetParentLayerDepth(0, cards), 0);
    EXPECT_EQ(GameUtil::GetParentLayerDepth(2, cards), 1);
    // Depth is one more than that of the deepest cover: card 3 lies under card 2 (depth 1) and
    // card 0 (depth 0), so it gets 2.
    EXPECT_EQ(GameUtil::GetParentLayerDepth(3, cards), 2);

    PileData pile;
    pile.TryAddParent(4);
    pile.TryAddParent(4);
    pile.AddParent(4);  // undo may add a duplicate
    EXPECT_EQ(pile.ParentCount(), 2);
    pile.DisposeParent(4);
    pile.DisposeParent(9);
    // DisposeParent takes out one copy at a time and ignores the absent 9, so a parent added twice
    // has to be disposed of twice before the card is free.
    EXPECT_EQ(pile.ParentCount(), 1);
    pile.TryAddSon(1);
    pile.TryAddSon(1);
    EXPECT_EQ(pile.ChildList.size(), 1u);
    EXPECT_FALSE(pile.IsInAnyPile());
}

TEST(Cards, BoundsOfARotatedCard) {
    CardData data = Card(0, 100, -20);
    auto flat = PileData::CreateTablePileData(data, 0);
    flat->CalcuBounds();
    EXPECT_FLOAT_EQ(flat->Bounds.size().x, 98);
    EXPECT_FLOAT_EQ(flat->Bounds.size().y, 150);
    EXPECT_FLOAT_EQ(flat->Bounds.center.x, 100);
    data.cardRot = 90;
    auto turned = PileData::CreateTablePileData(data, 0);
    turned->CalcuBounds();
    // A quarter turn swaps width and height about the same centre: 98 by 150 becomes 150 by 98.
    // The sizes come from rotated floats, hence the tolerance.
    EXPECT_NEAR(turned->Bounds.size().x, 150, 1e-3);
    EXPECT_NEAR(turned->Bounds.size().y, 98, 1e-3);
    EXPECT_FLOAT_EQ(turned->Bounds.center.y, -20);
}

}  // namespace
