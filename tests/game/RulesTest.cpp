// The examples of the "Rules" section of docs/content-guide.md, played as the
// page gives them, and the page's table of card pattern codes read out of the
// page itself, so neither can drift from the engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "PlaySupport.h"
#include "game/cards/BombCard.h"
#include "game/cards/NumberCard.h"
#include "game/cards/SuperCard.h"
#include "game/data/GameUtil.h"
#include "game/data/RoomBottomData.h"
#include "game/skill/AddWindmillCard.h"
#include "game/skill/RemoveThreeCard.h"
#include "game/streak/StreakData.h"
#include "game/table/TableLock.h"

namespace {

using namespace QoroGame;
using gametest::Code;
using gametest::FaceCard;
using Rows = std::vector<gametest::Row>;

// One row of the page's pattern table: its codes, and the number and colour
// columns as written ("any", "code mod 13", "code - 52", "red" ...).
struct PatternRow {
    int from = 0, to = 0;
    std::string number, colour;
};

std::string Trim(std::string s) {
    size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// The en dash of "0–51" reads as a hyphen.
std::string Dashes(std::string s) {
    for (size_t at; (at = s.find("\xe2\x80\x93")) != std::string::npos;) s.replace(at, 3, "-");
    return s;
}

std::vector<PatternRow> GuidePatternTable() {
    std::ifstream in(QORO_SOURCE_DIR "/docs/content-guide.md");
    EXPECT_TRUE(in) << "docs/content-guide.md";
    std::vector<PatternRow> rows;
    std::string line;
    bool inSection = false;
    while (std::getline(in, line)) {
        if (line.rfind("### Card pattern codes", 0) == 0) {
            inSection = true;
            continue;
        }
        if (!inSection) continue;
        if (line.rfind("#", 0) == 0) break;
        if (line.rfind("|", 0) != 0) {
            if (!rows.empty()) break;
            continue;
        }
        std::vector<std::string> cells;
        std::stringstream cellsIn(Dashes(line.substr(1)));
        for (std::string cell; std::getline(cellsIn, cell, '|');) cells.push_back(Trim(cell));
        if (cells.size() < 3 || cells[0].empty() || !std::isdigit(static_cast<unsigned char>(cells[0][0])))
            continue;  // the head and its rule
        PatternRow row;
        size_t dash = cells[0].find('-');
        row.from = std::stoi(cells[0]);
        row.to = dash == std::string::npos ? row.from : std::stoi(cells[0].substr(dash + 1));
        row.number = cells[1];
        row.colour = cells[2].substr(0, cells[2].find(" ("));
        rows.push_back(row);
    }
    return rows;
}

// What a column says of a face under one code: "any", "red", "black",
// "code mod 13", "code div 13", "code - K".
bool ColumnHolds(const std::string& column, int code, int value, bool colour) {
    if (column == "any") return true;
    if (colour && column == "red") return value % 2 == 1;
    if (colour && column == "black") return value % 2 == 0;
    if (column == "code mod 13") return value == code % 13;
    if (column == "code div 13") return value == code / 13;
    if (column.rfind("code - ", 0) == 0) return value == code - std::stoi(column.substr(7));
    ADD_FAILURE() << "the pattern table says \"" << column << "\", which this test cannot read";
    return false;
}

TEST(RulesGuide, ThePatternTableOfTheGuideIsTheEnginesMatching) {
    std::vector<PatternRow> rows = GuidePatternTable();
    ASSERT_FALSE(rows.empty()) << "no \"### Card pattern codes\" table in docs/content-guide.md";
    int next = 0;
    for (const PatternRow& row : rows) {
        EXPECT_EQ(row.from, next) << "the rows leave out or repeat codes before " << row.from;
        next = row.to + 1;
        for (int code = row.from; code <= row.to; ++code)
            for (int color = 0; color < 4; ++color)
                for (int num = 0; num < 13; ++num) {
                    bool written = ColumnHolds(row.number, code, num, false) &&
                                   ColumnHolds(row.colour, code, color, true);
                    EXPECT_EQ(GameUtil::CheckCardSuitable({num, color}, code), written)
                        << "code " << code << ", number " << num << ", colour " << color;
                }
    }
    EXPECT_EQ(next, 97) << "the table ends before 96";
    // The page's examples.
    EXPECT_TRUE(GameUtil::CheckCardSuitable({5, 1}, 18));
    EXPECT_TRUE(GameUtil::CheckCardSuitable({0, 3}, 39));
    EXPECT_TRUE(GameUtil::CheckCardSuitable({12, 3}, 51));
    EXPECT_TRUE(GameUtil::CheckCardSuitable({5, 2}, 57));
    EXPECT_TRUE(GameUtil::CheckCardSuitable({5, 3}, 70));
    EXPECT_TRUE(GameUtil::CheckCardSuitable({5, 2}, 83));
    EXPECT_TRUE(GameUtil::CheckCardSuitable({9, 1}, 92));
}

TEST(RulesGuide, NeighbouringNumbersGoRoundTheKing) {
    struct Case {
        int foundation, card;
        bool fits;
    };
    // 5 takes 4 and 6; king (0) takes queen (12) and ace (1); queen takes jack and king.
    for (Case c : {Case{5, 4, true}, {5, 6, true}, {5, 5, false}, {5, 7, false}, {0, 12, true}, {0, 1, true},
                   {0, 2, false}, {1, 0, true}, {1, 2, true}, {12, 11, true}, {12, 0, true}, {12, 1, false}})
        EXPECT_EQ(GameUtil::CanEliminateNum(c.card, c.foundation), c.fits) << c.foundation << " " << c.card;
}

// The demo's streak fractions (constants 2, 3 and 4).
class Rules : public gametest::PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        api.floats = {{2, 0.5f}, {3, 0.6f}, {4, 0.7f}};
        StreakData::Init();
    }
    const QoroGameFinishedRes* Finished() const {
        for (const auto& op : last->Response->ChildOpList)
            if (auto* f = dynamic_cast<const QoroGameFinishedRes*>(op.get())) return f;
        return nullptr;
    }
};

TEST_F(Rules, StreakBonusScoresWithTheDemoConstants) {
    EXPECT_EQ(StreakData::GetAddScore(0), 290);
    EXPECT_EQ(StreakData::GetAddScore(1), 481);
    EXPECT_EQ(StreakData::GetAddScore(2), 735);
}

// The guide's worked game: 6 of hearts, 7 of spades, 8 of hearts, 9 of
// spades, 10 of hearts in a row; draw pile 2 of spades, 3 of diamonds,
// 5 of clubs; eliminateReward (5, 2), remainCardsReward (10, 5), coin streaks.
TEST_F(Rules, TheWorkedGame) {
    auto level = gametest::Level({FaceCard(0, -400, 6, 1), FaceCard(1, -200, 7, 0), FaceCard(2, 0, 8, 1),
                                  FaceCard(3, 200, 9, 0), FaceCard(4, 400, 10, 1)},
                                 {Code(2, 0), Code(3, 3), Code(5, 2)});
    level->eliminateReward = {5, 2};
    level->remainCardsReward = {10, 5};
    level->streakGroup = {0, 0, 0};
    Deal(std::move(level));
    // The last code of the draw pile starts the foundation; the one before it is drawn next.
    EXPECT_EQ(GameUtil::GetCardInfo(room->CurrentCard()), LuaCardInfo(5, 2));
    EXPECT_EQ(GameUtil::GetCardInfo(room->RoomBottomData->GetLast()), LuaCardInfo(3, 3));
    EXPECT_EQ(room->RoomResultData->StarScore, (Vector3Int{176, 293, 390}));

    std::vector<int> scores, coins;
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(Send(RequestType::ClickCard, i)) << i;
        auto* take = dynamic_cast<QoroEliminateCardRes*>(last->MainOp().get());
        scores.push_back(take->RewardScore);
        coins.push_back(take->RewardCoin);
        if (i == 3) {
            auto reward = take->FirstChild<QoroRewardStreakBonus>();
            ASSERT_TRUE(reward);
            EXPECT_FALSE(reward->IsDoubleReward);
            EXPECT_EQ(reward->AddScore, 290);
            EXPECT_EQ(reward->AddCoins, 100);
        }
    }
    EXPECT_EQ(scores, (std::vector<int>{100, 130, 160, 190, 220}));
    EXPECT_EQ(coins, (std::vector<int>{7, 9, 11, 13, 15}));
    const QoroGameFinishedRes* end = Finished();
    ASSERT_TRUE(end);
    EXPECT_TRUE(end->IsWin);
    EXPECT_EQ(end->GameWon, 55 + 100 + 25);
    EXPECT_EQ(end->Star, 3);
    EXPECT_EQ(end->BaseHitRecord, 1);
    EXPECT_EQ(room->RoomResultData->Score(), 800 + 290 + 230);
}

TEST_F(Rules, SameColourStreaksPayDouble) {
    // Four hearts in a row on a coin streak.
    auto level = gametest::Level({FaceCard(0, -400, 6, 1), FaceCard(1, -200, 7, 1), FaceCard(2, 0, 8, 1),
                                  FaceCard(3, 200, 9, 1), FaceCard(4, 400, 1, 0)},
                                 {Code(5, 2)});
    level->streakGroup = {0, 0, 0};
    Deal(std::move(level));
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(Send(RequestType::ClickCard, i));
    auto reward = last->MainOp()->FirstChild<QoroRewardStreakBonus>();
    ASSERT_TRUE(reward);
    EXPECT_TRUE(reward->IsDoubleReward);
    EXPECT_EQ(reward->AddCoins, 200);
    EXPECT_EQ(reward->AddScore, 290);
}

TEST_F(Rules, StarThresholdsAndTheFinalStars) {
    auto level = gametest::FlatLevel(10);
    level->streakGroup = {0, 0, 0};
    level->starScoreScale = {0.1f, 0.2f};  // read, but it changes nothing
    Open(std::move(level));
    ASSERT_TRUE(Send(RequestType::StartGame));
    const Vector3Int& t = room->RoomResultData->StarScore;
    EXPECT_EQ(t, (Vector3Int{495, 825, 1100}));
    EXPECT_EQ(GameUtil::GetGameStar(t.x, t.y, t.z, 824), 1);
    EXPECT_EQ(GameUtil::GetGameStar(t.x, t.y, t.z, 825), 2);
    EXPECT_EQ(GameUtil::GetGameStar(t.x, t.y, t.z, 1100), 3);
    EXPECT_EQ(GameUtil::GetGameStar(t.x, t.y, t.z, 0), 1);
}

TEST_F(Rules, CardsLeftInTheDrawPileAtAWin) {
    RoomBottomData pile;
    NumberCard number({4, 0}, PileData::CreateEmptyPileData());
    SuperCard super(PileData::CreateEmptyPileData());
    pile.AddBottomCard(&number);
    pile.AddBottomCard(&super);
    EXPECT_EQ(pile.GetRecoveryCardRewardCoin({10, 5}), 40);
    EXPECT_EQ(pile.GetRecoveryCardRewardScore(), 360);
}

// Locks as a level text writes them: ranges in tenths.
TEST_F(Rules, LockRangesAndConditions) {
    auto level = LevelData::FromJson(R"({"cardArr": [{"id": 0}], "lockList": [
        {"_p": {"x": 2000, "y": 0}, "_lr": {"x": 1000, "y": 200000}, "_uc": [18, 57]},
        {"_p": {"x": 0, "y": 0}, "_lr": {"x": 1000, "y": -20000}, "_uc": []},
        {"_p": {"x": 2000, "y": 0}, "_lr": {"x": 3000, "y": 1000}, "_uc": []},
        {"_p": {"x": 2000, "y": 0}, "_lr": {"x": 1000, "y": 3000}, "_uc": []},
        {"_p": {"x": 2000, "y": 0}, "_lr": {"x": 1000, "y": 1000}, "_uc": []},
        {"_p": {"x": 2000, "y": 0}, "_lr": {"x": 1000, "y": 128000}, "_uc": []}]})");
    ASSERT_TRUE(level);
    auto lock = [&](size_t i) { return TableLock(static_cast<int>(i) + 1, level->lockList.at(i)); };
    struct Case {
        size_t lock;
        float x;
        bool holds;
    };
    for (Case c : {Case{0, 100.5f, true}, {0, 100, false}, {0, 99999, true}, {1, 99.5f, true},
                   {1, 100, false}, {1, -99999, true}, {2, 200, true}, {2, 100, false}, {2, 300, false},
                   {3, 200, true}, {3, 350, false}, {4, 100, false}, {5, 12799, true}, {5, 12800, false}})
        EXPECT_EQ(lock(c.lock).LockAreaCover(c.x), c.holds) << c.lock << " at " << c.x;

    // [18, 57]: a five of spades meets "any 5" (index 1) first, then only the
    // five of hearts opens the lock; a five of hearts first meets index 0.
    NumberCard fiveOfSpades({5, 0}, PileData::CreateEmptyPileData());
    NumberCard fiveOfHearts({5, 1}, PileData::CreateEmptyPileData());
    TableLock a = lock(0);
    int index = -1;
    EXPECT_TRUE(a.TryFinishCondition(&fiveOfSpades, index));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(a.TryFinishCondition(&fiveOfSpades, index));
    EXPECT_TRUE(a.TryFinishCondition(&fiveOfHearts, index));
    EXPECT_EQ(index, 0);
    EXPECT_TRUE(a.IsUnlocked());
    TableLock b = lock(0);
    EXPECT_TRUE(b.TryFinishCondition(&fiveOfHearts, index));
    EXPECT_EQ(index, 0);
}

TEST_F(Rules, CoveringNeedsBothLists) {
    // 0 covers 1 through 1's f only; 2 names 3 in its s only; 4 and 5 name each other.
    auto level = gametest::Level({FaceCard(0, -400, 6, 1), FaceCard(1, -300, 7, 0, {0}),
                                  FaceCard(2, -100, 9, 1, {}, {3}), FaceCard(3, 0, 4, 3),
                                  FaceCard(4, 200, 8, 0, {}, {5}), FaceCard(5, 300, 10, 2, {4})},
                                 {Code(5, 2)});
    Deal(std::move(level));
    EXPECT_TRUE(Table(3)->PileData()->CanTrigger());  // an s entry alone covers nothing
    EXPECT_FALSE(Table(5)->PileData()->CanTrigger());
    ASSERT_TRUE(Send(RequestType::ClickCard, 0));  // 6 on the 5
    EXPECT_FALSE(Table(1)->PileData()->CanTrigger());  // an f entry alone is never freed
    EXPECT_FALSE(Table(1)->IsPositive());
    EXPECT_FALSE(Send(RequestType::ClickCard, 1));
}

TEST_F(Rules, BombsCountWhileTheyShowTheirFace) {
    // Bombs with 3 turns: 1 marked face up under 0, 3 face down under 2, 4
    // free; 5 is written as a bomb outside any pool.
    auto level = gametest::Level({FaceCard(0, -400, 6, 1, {}, {1}), FaceCard(1, -300, 7, 0, {0}),
                                  FaceCard(2, -100, 9, 1, {}, {3}), FaceCard(3, 0, 4, 3, {2}),
                                  FaceCard(4, 200, 8, 0), FaceCard(5, 300, 11, 0)},
                                 {Code(1, 0), Code(2, 0), Code(5, 2)});
    level->cardArr[1].positive = true;
    level->cardArr[5].cardType = CardType::Bomb;
    level->BombPoolList = {{3, 3, {1, 3, 4}}};
    Deal(std::move(level));
    auto turns = [&](int i) { return static_cast<BombCard*>(Table(i))->RemainTurns; };
    for (int draw = 1; draw <= 2; ++draw) {
        ASSERT_TRUE(Send(RequestType::SupplyCard));
        EXPECT_EQ(turns(1), 3 - draw);
        EXPECT_EQ(turns(3), 3);
        EXPECT_EQ(turns(4), 3 - draw);
        EXPECT_EQ(turns(5), -draw);  // below zero, without a record, and never goes off
    }
    Rows rows = gametest::Rows(*last->Response);
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(),
                            [](const gametest::Row& r) { return r.record == "CardOp ChangeBombTurns"; }),
              2);
    EXPECT_EQ(room->State, GameState::InGame);
}

TEST_F(Rules, AFreeBonusCardIsNeverTakenByAClick) {
    auto level = gametest::Level({FaceCard(0, -400, 6, 1), FaceCard(1, 0, 0, 0)}, {Code(5, 2)});
    level->cardArr[1].cardType = CardType::Bonus;
    level->cardArr[1].bonusNum = 2;
    Deal(std::move(level));
    EXPECT_TRUE(Table(1)->IsPositive());
    EXPECT_FALSE(Send(RequestType::ClickCard, 1));
    ASSERT_TRUE(Send(RequestType::ClickCard, 0));
    EXPECT_EQ(room->State, GameState::InGame);  // the bonus card keeps the table from being cleared
}

TEST_F(Rules, TheThreeCardRemoverTakesLockedCardsToo) {
    // Three free cards, two of them in a shut lock.
    auto level = gametest::Level({FaceCard(0, -400, 6, 1), FaceCard(1, 200, 9, 0), FaceCard(2, 400, 11, 2)},
                                 {Code(5, 2)});
    level->lockList = {{{300, 0}, {100, 600}, {52}}};
    Deal(std::move(level), {RemoveThreeCard::SkillId});
    auto removed = last->MainOp()->FirstChild<QoroPlayRemoveCardsSkillRes>()->Uids.value();
    std::sort(removed.begin(), removed.end());
    EXPECT_EQ(removed, (std::vector<int>{Uid(0), Uid(1), Uid(2)}));
    EXPECT_EQ(room->RoomResultData->Score(), 0);
    EXPECT_EQ(room->RoomResultData->HitScoreTool.HitCount, 0);
}

TEST_F(Rules, ADrawnWindmillCardTakesNothing) {
    // Pile [3 of spades, windmill, 5 of clubs]: the deal turns the 5.
    Deal(gametest::Level({FaceCard(0, -400, 6, 1), FaceCard(1, 0, 4, 0)}, {Code(3, 0), Code(5, 2)}),
         {AddWindmillCard::SkillId});
    ASSERT_EQ(room->RoomBottomData->GetLast()->CardType(), CardType::Windmill);
    ASSERT_TRUE(Send(RequestType::SupplyCard));
    EXPECT_EQ(room->CurrentCard()->CardType(), CardType::Windmill);
    EXPECT_FALSE(Send(RequestType::ClickCard, 0));
    EXPECT_FALSE(Send(RequestType::ClickCard, 1));
    EXPECT_FALSE(Send(RequestType::ActiveWindmill));
    ASSERT_TRUE(Send(RequestType::SupplyCard));
    EXPECT_TRUE(Send(RequestType::ClickCard, 1));  // the 4 on the 3
}

}  // namespace
