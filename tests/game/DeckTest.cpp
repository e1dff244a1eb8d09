/*
 * Checks how a room's deck is shuffled, reserved, dealt and refilled. A test puts a finished
 * LevelData in a seeded BattleRoom and then builds a CardGroup on it; the constructor already
 * shuffles, applies the level's pools and reserves faces, so level and seed have to be in place
 * before it. SeedCtrlTableGenerator then gives the table cards their faces. Some expected faces
 * come from replaying the same draws on a second generator with the same seed, so the order and
 * number of the game's draws are part of what is tested.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "GameTestSupport.h"
#include "game/cards/NumberCard.h"
#include "game/data/GameUtil.h"
#include "game/deck/CardGroup.h"
#include "game/deck/SeedCtrlTableGenerator.h"

namespace {

using namespace QoroGame;

class Deck : public gametest::GameTest {
protected:
    // The default seed of 21 is repeated in the replays, so the two have to change together. The
    // caller builds the CardGroup.
    std::shared_ptr<BattleRoom> Room(std::unique_ptr<LevelData> level, int seed = 21) {
        auto room = std::make_shared<BattleRoom>(0, nullptr);
        room->LevelData = std::move(level);
        room->InitSeed(seed);
        return room;
    }
    // The group in use as the room's generator shuffles it; top last.
    static std::vector<LuaCardInfo> ShuffledDeck(Pcg::Random& random) {
        std::vector<LuaCardInfo> deck;
        for (int c = 0; c < 4; ++c)
            for (int n = 0; n < 13; ++n) deck.emplace_back(n, c);
        // The order before the shuffle, suit by suit, matters as much as the seed. Each call also
        // moves the generator on, so a second call gives a different deck.
        GameUtil::Shuffle(deck, random);
        return deck;
    }
};

TEST_F(Deck, PlainCardsTakeTheTopOfTheShuffledGroupInOrder) {
    auto room = Room(gametest::FlatLevel(6));
    room->CardGroup = std::make_unique<CardGroup>(*room);
    auto faces = SeedCtrlTableGenerator().GenerateTableCard(*room);

    Pcg::Random replay(21);
    // The group in use is shuffled before anything else is drawn, so one replayed shuffle is
    // enough to know it.
    auto deck = ShuffledDeck(replay);
    for (int id = 0; id < 6; ++id) {
        EXPECT_EQ(faces.at(id), deck.back()) << id;
        deck.pop_back();
    }
}

TEST_F(Deck, TheSameSeedDealsTheSameTable) {
    auto deal = [this](int seed) {
        auto level = gametest::FlatLevel(30);
        level->BombPoolList.push_back({3, 2, {0, 1, 2, 3, 4}});
        level->ChangePoolList.push_back({2, 2, {5, 6, 7}});
        level->CardPoolList.push_back({{57, 91, 95}, {10, 11, 12, 13}});
        level->cardArr[20].num = 4;
        level->cardArr[21].colorType = 6;
        auto room = Room(std::move(level), seed);
        room->CardGroup = std::make_unique<CardGroup>(*room);
        std::vector<int> out;
        for (auto& [id, face] : SeedCtrlTableGenerator().GenerateTableCard(*room))
            out.push_back(face.UniqueNum());
        // Pools change card types as well as faces, so the types join the result and a different
        // pick of bombs shows up too.
        for (const CardData& c : room->LevelData->cardArr) out.push_back(static_cast<int>(c.cardType));
        return out;
    };
    EXPECT_EQ(deal(3), deal(3));
    EXPECT_NE(deal(3), deal(4));
}

TEST_F(Deck, PoolsTurnPlainCardsIntoBombsAndChangeCards) {
    auto level = gametest::FlatLevel(6);
    level->cardArr[1].cardType = CardType::Bonus;
    level->BombPoolList.push_back({4, 2, {0, 1, 2}});
    level->ChangePoolList.push_back({2, 5, {3, 4}});
    auto room = Room(std::move(level));
    // The constructor applies the pools: no table is generated in this test. The bomb pool wants
    // two of ids 0, 1 and 2 and passes over the bonus card, which leaves 0 and 2; the change pool
    // asks for five but lists only 3 and 4, so both turn.
    room->CardGroup = std::make_unique<CardGroup>(*room);
    const auto& cards = room->LevelData->cardArr;
    EXPECT_EQ(cards[1].cardType, CardType::Bonus);  // only plain cards turn
    for (int id : {0, 2}) {
        EXPECT_EQ(cards[static_cast<size_t>(id)].cardType, CardType::Bomb);
        EXPECT_EQ(cards[static_cast<size_t>(id)].BombTurns, 4);
    }
    for (int id : {3, 4}) {
        EXPECT_EQ(cards[static_cast<size_t>(id)].cardType, CardType::Change);
        EXPECT_EQ(cards[static_cast<size_t>(id)].ChangeCardType, ChangeCardType::Down);
    }
}

TEST_F(Deck, NumberGroupsShareOneNumber) {
    auto level = gametest::FlatLevel(20);
    level->RandomGroupPool.GroupList = {{0, 1}, {}, {2, 3, 4}};
    // Ids 5 to 15 get a group each. With {0, 1} and {2, 3, 4} that makes thirteen groups that hold
    // cards, one for each number.
    for (int g = 0; g < 11; ++g) level->RandomGroupPool.GroupList.push_back({5 + g});
    level->RandomGroupPool.GroupList.push_back({18});  // the fourteenth group
    auto room = Room(std::move(level));
    room->CardGroup = std::make_unique<CardGroup>(*room);
    auto faces = SeedCtrlTableGenerator().GenerateTableCard(*room);

    Pcg::Random replay(21);
    // The group in use and the reserve are both shuffled before the numbers, so two decks are
    // replayed and dropped; with one left out, the later draws would not match.
    ShuffledDeck(replay);
    ShuffledDeck(replay);
    std::vector<int> numbers(13);
    for (int i = 0; i < 13; ++i) numbers[static_cast<size_t>(i)] = i;
    GameUtil::Shuffle(numbers, replay);
    // The thirteen numbers are used up by now, so the last group draws its own and may repeat one.
    int drawn = replay.Next(13);
    EXPECT_EQ(faces.at(0).num, numbers[0]);
    EXPECT_EQ(faces.at(1).num, numbers[0]);
    for (int id : {2, 3, 4}) EXPECT_EQ(faces.at(id).num, numbers[1]);  // the empty group takes no number
    EXPECT_EQ(faces.at(15).num, numbers[12]);
    EXPECT_EQ(faces.at(18).num, drawn);
}

TEST_F(Deck, AConstrainedCardReservesItsFaceOrFallsBack) {
    auto level = gametest::FlatLevel(3);
    for (auto& c : level->cardArr) {
        c.num = 5;
        c.colorType = static_cast<int>(ColorType::Red);
    }
    auto room = Room(std::move(level));
    room->CardGroup = std::make_unique<CardGroup>(*room);
    CardGroup& deck = *room->CardGroup;
    LuaCardInfo a, b, c;
    // A deck holds two red fives, so the first two cards use them up and the third has to make do
    // with a face that keeps the number and the colour.
    ASSERT_TRUE(deck.TryGetAssignCard(0, a) && deck.TryGetAssignCard(1, b) && deck.TryGetAssignCard(2, c));
    EXPECT_EQ(a.num, 5);
    EXPECT_TRUE(a.IsRed() && b.IsRed() && c.IsRed());
    EXPECT_NE(a, b);
    EXPECT_EQ(deck.XGroup().size(), 50u);  // the third found no red five left and took none
    EXPECT_EQ(c.num, 5);
    EXPECT_FALSE(platformDraws.empty());  // its suit came from the platform
}

TEST_F(Deck, ACardPoolMetByReservedFacesReservesNothingMore) {
    auto level = gametest::FlatLevel(3);
    level->cardArr[0].num = 5;
    level->CardPoolList.push_back({{57}, {0}});
    auto room = Room(std::move(level));
    room->CardGroup = std::make_unique<CardGroup>(*room);
    // Card 0's own five already meets pattern 57, so one face leaves the group and not two: 52 - 1
    // = 51.
    EXPECT_EQ(room->CardGroup->XGroup().size(), 51u);

    auto pooled = gametest::FlatLevel(3);
    pooled->CardPoolList.push_back({{57, 18}, {1, 2}});
    auto room2 = Room(std::move(pooled));
    room2->CardGroup = std::make_unique<CardGroup>(*room2);
    LuaCardInfo f1, f2;
    ASSERT_TRUE(room2->CardGroup->TryGetAssignCard(1, f1) && room2->CardGroup->TryGetAssignCard(2, f2));
    // The test leaves open which card gets which pattern, so both pairings pass. 18 is suit 1,
    // number 5: 1 * 13 + 5.
    EXPECT_TRUE((f1.UniqueNum() == 18 && f2.num == 5) || (f2.UniqueNum() == 18 && f1.num == 5));
}

TEST_F(Deck, ShortGroupsRefillFromTheReserveThenANewDeck) {
    auto room = Room(gametest::FlatLevel(1));
    room->CardGroup = std::make_unique<CardGroup>(*room);
    CardGroup& deck = *room->CardGroup;
    std::vector<int> seen(52);
    for (int i = 0; i < 104; ++i) ++seen[static_cast<size_t>(deck.GetCard().UniqueNum())];
    EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](int n) { return n == 2; }));
    EXPECT_TRUE(log.Has(">>>X不够了：Y补牌 1"));
    EXPECT_FALSE(log.Has(">>>Y不够了 生成一副新牌"));
    // Y is empty after draw 104 but is renewed only when a card is needed: draw 105 makes a deck
    // of 52 and passes one card on, leaving 51.
    deck.GetCard();
    EXPECT_TRUE(log.Has(">>>Y不够了 生成一副新牌"));
    EXPECT_EQ(deck.YGroup().size(), 51u);
}

TEST_F(Deck, APurchaseHoldsAPlayableFaceAndTheTopOfTheGroup) {
    struct Case {
        const char* name;
        std::vector<int> tops;  // the numbers of the free table cards
        size_t playable;        // faces taken from the group for them
    };
    const Case cases[] = {
        {"one top card", {7}, 1},
        {"two top cards", {7, 2}, 2},
        {"three top cards", {7, 2, 10}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto room = Room(gametest::FlatLevel(1));
        room->CardGroup = std::make_unique<CardGroup>(*room);
        CardGroup& deck = *room->CardGroup;
        CardData data = gametest::Card(0, 0, 0);
        std::vector<std::unique_ptr<NumberCard>> cards;
        std::vector<NumberCard*> top;
        for (int num : c.tops) {
            cards.push_back(
                std::make_unique<NumberCard>(LuaCardInfo{num, 0}, PileData::CreateTablePileData(data, 0)));
            // The vector above owns the cards. When it grows it moves the unique_ptrs and not the
            // cards, so these pointers stay valid.
            top.push_back(cards.back().get());
        }
        // No top is 0 or 12, where numbers wrap, so a plain difference of one is enough.
        auto plays = [&c](const LuaCardInfo& f) {
            return std::any_of(c.tops.begin(), c.tops.end(),
                               [&f](int t) { return std::abs(f.num - t) == 1; });
        };

        // The playable faces nearest the top of the group, then the top of what is left.
        std::vector<LuaCardInfo> x = deck.XGroup();
        std::vector<LuaCardInfo> wanted;
        while (wanted.size() < c.playable) {
            auto playable = std::find_if(x.rbegin(), x.rend(), plays);
            ASSERT_NE(playable, x.rend());
            wanted.push_back(*playable);
            // base() points one past the element of a reverse iterator, so std::next is needed to
            // erase the face just found. Erasing it keeps the next search from wanting it twice.
            x.erase(std::next(playable).base());
        }
        size_t rest = 5 - c.playable;
        // With one playable face, rest is 4: the top four of what is left are taken, and the
        // deepest of them has to come first in the result. The order of the other faces is left
        // open.
        LuaCardInfo first = x[x.size() - rest];
        std::vector<LuaCardInfo> others(x.end() - static_cast<std::ptrdiff_t>(rest) + 1, x.end());

        auto faces = deck.GenerateMoreBottomCards(top);
        ASSERT_EQ(faces.size(), 5u);
        EXPECT_EQ(faces.front(), first);
        for (const auto& f : wanted) EXPECT_NE(std::find(faces.begin(), faces.end(), f), faces.end());
        for (const auto& f : others) EXPECT_NE(std::find(faces.begin(), faces.end(), f), faces.end());
        EXPECT_EQ(deck.XGroup().size(), 47u);
        EXPECT_EQ(deck.GenMoreFiveTimes, 1);
    }
}

TEST_F(Deck, AConfiguredDrawPileFollowsItsPatterns) {
    auto room = Room(gametest::FlatLevel(1));
    room->CardGroup = std::make_unique<CardGroup>(*room);
    // A pattern is looked for in the group in use, then in the reserve, and is made from its code
    // when neither has it.
    auto faces = room->CardGroup->GenBottomCardByCfg({18, 57, 92, 18, 18});
    ASSERT_EQ(faces.size(), 5u);
    EXPECT_EQ(faces[0].UniqueNum(), 18);
    EXPECT_EQ(faces[1].num, 5);
    EXPECT_EQ(faces[2].color, 1);
    EXPECT_EQ(faces[3].UniqueNum(), 18);  // the reserve's copy
    EXPECT_EQ(faces[4].UniqueNum(), 18);  // none left: made from the code
}

}  // namespace
