// Random request sequences against rooms on generated levels: the room must
// never throw, must answer every request with success or an error code, and
// a refused request must leave everything the player can see as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "PlaySupport.h"
#include "game/cards/BombCard.h"
#include "game/data/GameUtil.h"

namespace {

using namespace QoroGame;
using RequestType = QoroGame::RequestType;

// At most 200 times 60, or 12000, requests are sent; the first fault ends the test early.
constexpr int kSequences = 200;
constexpr int kRequests = 60;

// The order matters. The first four entries are the deal in its proper sequence and are picked by
// position, both for the opening moves and for a repeated deal step. The bound 10 in the test body
// must match the number of entries.
constexpr RequestType kAllTypes[] = {
    RequestType::StartGame, RequestType::ShowTable,      RequestType::ShowBottom, RequestType::DealOver,
    RequestType::ClickCard, RequestType::SupplyCard,     RequestType::Undo,       RequestType::BuyBottomCards,
    RequestType::BuySuper,  RequestType::ActiveWindmill,
};
constexpr int kSkills[] = {200011, 200012, 200013, 200014, 200015, 200016};

// A layered table: layer 0 lies on top, each card below is covered by one or
// two cards of the layer above. Special cards, pools, a lock and guide
// switches come and go with the generator.
std::unique_ptr<LevelData> GenerateLevel(Pcg::Random& rng) {
    // The same generator later picks skills, room seed and moves. Adding, removing or reordering a
    // draw here therefore changes the whole sequence that belongs to a number, not just its level.
    auto level = std::make_unique<LevelData>();
    int layers = rng.Next(1, 4);
    int perLayer = rng.Next(2, 7);
    for (int layer = 0; layer < layers; ++layer) {
        for (int i = 0; i < perLayer; ++i) {
            // The id equals the card's position in cardArr, which the covering logic below relies
            // on.
            int id = static_cast<int>(level->cardArr.size());
            // Cards stand 120 apart and each layer is shifted by 60, so a card lies halfway
            // between the two that may cover it.
            CardData card = gametest::Card(id, -450.0f + 120.0f * static_cast<float>(i) + 60.0f * layer,
                                           150.0f - 100.0f * static_cast<float>(layer));
            card.positive = rng.Next(0, 4) == 0;
            if (layer > 0) {
                // With 4 cards per layer, card 5 lies under card 1 and perhaps under card 2 too.
                // Card 7 is the last of its layer: the next id after the card above it would be 4,
                // which belongs to its own layer, hence the check on i.
                int above = id - perLayer;
                card.father.push_back(above);
                if (i + 1 < perLayer && rng.Next(0, 2) == 0) card.father.push_back(above + 1);
                // The covering cards are already in the array, so the reverse link can be written
                // at once. Both directions have to agree.
                for (int f : card.father) level->cardArr[static_cast<size_t>(f)].son.push_back(id);
            }
            // Of 20 rolls one gives a bonus card, one a super card and three a fixed face; the
            // other 15 leave the card as it was made.
            int kind = rng.Next(0, 20);
            if (kind == 0) {
                card.cardType = CardType::Bonus;
                card.bonusNum = rng.Next(1, 4);
            } else if (kind == 1) {
                card.cardType = CardType::Super;
            } else if (kind < 5) {
                card.num = rng.Next(0, 13);
                card.colorType = rng.Next(0, 4);
            }
            level->cardArr.push_back(std::move(card));
        }
    }
    int n = static_cast<int>(level->cardArr.size());
    // About a quarter of the levels get an empty draw pile, the others 1 to 15 cards.
    level->bottomNum = rng.Next(0, 4) == 0 ? 0 : rng.Next(1, 16);
    level->eliminateReward = {1, 2};
    level->remainCardsReward = {10, 5};
    // The target is drawn from 0 to n - 1, the range of the card ids, regardless of what that card
    // already is. Values in a braced list are evaluated from left to right, so the order of the
    // draws is fixed.
    if (rng.Next(0, 2) == 0) level->BombPoolList.push_back({rng.Next(1, 6), 1, {rng.Next(0, n)}});
    if (rng.Next(0, 2) == 0) level->ChangePoolList.push_back({rng.Next(1, 3), 1, {rng.Next(0, n)}});
    if (rng.Next(0, 3) == 0)
        level->lockList.push_back({{0, 0}, {-200, 200}, {rng.Next(0, 52), rng.Next(0, 52)}});
    if (rng.Next(0, 4) == 0) {
        level->hg = true;
        level->GuideData = std::make_shared<GuideData>();
        level->GuideData->CloseStreak = rng.Next(0, 2) == 0;
    }
    return level;
}

// Everything of the room the scripts could learn from later answers.
std::string Observe(const BattleRoom& room) {
    // The text is compared before and after a refused request, so a change to something that is
    // not written here would go unnoticed. Parts of the room that do not exist yet are skipped,
    // since requests may come before the deal.
    std::ostringstream s;
    auto card = [&s](const BaseCard* c) {
        s << c->Uid() << ":" << static_cast<int>(c->CardType()) << ":"
          << static_cast<int>(c->PileData()->PileType) << ":" << c->PileData()->PileIndex << ":"
          << c->IsPositive() << ":" << c->UniqueNum() << ":" << c->PileData()->ParentCount();
        // The turns left are counter state that uid, type and position would not reveal.
        if (auto* bomb = dynamic_cast<const BombCard*>(c)) s << ":bomb" << bomb->RemainTurns;
        s << " ";
    };
    auto uids = [&s](const std::vector<int>& list) {
        for (int uid : list) s << uid << " ";
    };
    // The number of all cards also catches a card that was created but lies in none of the lists
    // below.
    s << "state " << static_cast<int>(room.State) << " cards " << room.AllCardsDic.size();
    if (const RoomTableData* table = room.RoomTableData.get()) {
        s << "\ntable ";
        for (const BaseCard* c : table->TableList) card(c);
        s << "\nin ";
        uids(table->InTableList);
        s << "out ";
        uids(table->OutTableList);
        s << "\nlocks ";
        for (const auto& lock : table->LockList)
            s << lock->Uid << ":" << lock->Conditions.size() << ":" << lock->ParentLock.size() << " ";
    }
    s << "\nfoundation ";
    if (room.RoomCoreCardStack)
        for (const BaseCard* c : *room.RoomCoreCardStack) card(c);
    s << "\npile ";
    if (room.RoomBottomData)
        for (const BaseCard* c : room.RoomBottomData->BottomList) card(c);
    if (const RoomStreakData* streaks = room.RoomStreakData.get()) {
        s << "\nstreak " << streaks->StreakTypeList.size() << " unused " << streaks->UnusedCards.size();
        if (const StreakData* current = streaks->CurrentData)
            s << " type " << current->BonusType << " num " << current->CurrentNum;
    }
    // Read without a check, so the result data must exist even in a room that has not been
    // started.
    const RoomResultData& result = *room.RoomResultData;
    s << "\nscore " << result.Score() << " coins " << result.GameWon << " run "
      << result.HitScoreTool.HitCount << " runs " << result.HitScoreTool.HitReocrds.x << "/"
      << result.HitScoreTool.HitReocrds.y << "/" << result.HitScoreTool.HitReocrds.z << "\nundo "
      << room.OperationStack.size();
    // The depth of the undo stack is part of the picture: a refused request must neither add an
    // entry nor use one up.
    return s.str();
}

class RequestSequences : public gametest::PlayTest {
protected:
    // The table index of a card that the click would take, or a random index.
    int PickClick(Pcg::Random& rng) const {
        const RoomTableData* table = room->RoomTableData.get();
        // Before the table exists the size counts as 0, and the final line picks from -2 to 1.
        int size = table ? static_cast<int>(table->TableList.size()) : 0;
        // Three times out of four a playable card is looked for, because purely random clicks
        // would mostly be refused and the game would hardly move on.
        if (table && rng.Next(0, 4) != 0) {
            std::vector<int> playable;
            for (int i = 0; i < size; ++i) {
                BaseCard* card = table->TableList[static_cast<size_t>(i)];
                // InTableList holds uids, not indexes, so each card is looked up by its uid.
                bool inView = std::find(table->InTableList.begin(), table->InTableList.end(), card->Uid()) !=
                              table->InTableList.end();
                if (inView && card->PileData()->CanTrigger() && !table->IsCardInLock(*card) &&
                    GameUtil::CanEliminateCard(card, room->CurrentCard()))
                    playable.push_back(i);
            }
            if (!playable.empty())
                return playable[static_cast<size_t>(rng.Next(0, static_cast<int>(playable.size())))];
        }
        // Also reached when no card is playable. The range goes two steps past both ends: with 4
        // cards it is -2 to 5, of which 0 to 3 exist.
        return rng.Next(-2, size + 2);
    }

    RequestType PickMove(Pcg::Random& rng) const {
        // Out of 100 rolls, 45 click, 15 supply, 16 undo, 5 buy bottom cards, 4 buy a super card,
        // 6 use the windmill and 9 repeat a deal step.
        int roll = rng.Next(0, 100);
        if (roll < 45) return RequestType::ClickCard;
        if (roll < 60) return RequestType::SupplyCard;
        if (roll < 76) return RequestType::Undo;
        if (roll < 81) return RequestType::BuyBottomCards;
        if (roll < 85) return RequestType::BuySuper;
        if (roll < 91) return RequestType::ActiveWindmill;
        return kAllTypes[rng.Next(0, 4)];  // a deal step again
    }

    // Sends one request and checks the room's answer; false on the first fault.
    bool Step(RequestType type, int pi0, const std::string& trace) {
        // The picture and both counts have to be taken before the request is sent, as the checks
        // below compare against them.
        std::string before = Observe(*room);
        size_t answered = api.responses.size();
        size_t logged = log.lines.size();
        auto request = Request::CreateRequest(type);
        request->PI0 = pi0;
        // Stays false if the call throws, so the request is then also held to the rules for a
        // refusal.
        bool ok = false;
        EXPECT_NO_THROW(ok = room->ProcessRequest(request)) << trace;
        // An exception that the room catches and logs itself would escape the check above, so the
        // lines logged during this request are searched as well.
        for (size_t i = logged; i < log.lines.size(); ++i)
            EXPECT_NE(log.lines[i].type, LogType::Exception) << trace << "\n" << log.lines[i].text;
        if (ok) {
            EXPECT_EQ(request->ResultCode(), 0) << trace;
        } else {
            EXPECT_NE(request->ResultCode(), 0) << trace;
            EXPECT_EQ(Observe(*room), before) << trace;
            EXPECT_EQ(api.responses.size(), answered) << trace;
        }
        // Looks at the whole test, not just this step, and so turns false as soon as anything has
        // failed.
        return !HasFailure();
    }
};

TEST_F(RequestSequences, NothingThrowsAndARefusalChangesNothing) {
    // Generated levels and the three fixture levels (locks, bombs, change cards, sliding tables).
    std::vector<std::string> fixtures = {gametest::Fixture("level1.json"), gametest::Fixture("level2.json"),
                                         gametest::Fixture("level3.json")};
    for (int sequence = 0; sequence < kSequences; ++sequence) {
        // Each sequence has a seed of its own, so its draws do not depend on how many the earlier
        // ones made.
        Pcg::Random rng(1000 + sequence);
        // Three of every five sequences use a generated level, 120 of the 200. The rest take a
        // fixture by number: sequence 3 the first, 4 the second, 8 the third.
        std::unique_ptr<LevelData> level =
            sequence % 5 < 3 ? GenerateLevel(rng) : LevelData::FromJson(fixtures[sequence % 3]);
        // A level that breaks the rules would say nothing about the room, so the test stops here.
        ASSERT_EQ(level->Validate(), "") << "sequence " << sequence;
        std::vector<int> skills;
        for (int skill : kSkills)
            if (rng.Next(0, 3) == 0) skills.push_back(skill);
        // Reset before the room is opened, so that card uids do not depend on the sequences
        // already played.
        BaseCard::ResetCardUid();
        Open(std::move(level), skills, rng.Next(0, 65536));

        // Most sequences begin with the deal as the scripts send it; the rest
        // send anything from the start.
        bool dealFirst = sequence % 4 != 0;
        // The trace names every request sent so far, with the index of each click, so a failure
        // message shows the path that led to it.
        std::ostringstream trace;
        trace << "sequence " << sequence << ":";
        for (int i = 0; i < kRequests; ++i) {
            RequestType type = dealFirst && i < 4 ? kAllTypes[i]
                               : dealFirst        ? PickMove(rng)
                                                  : kAllTypes[rng.Next(0, 10)];
            // Chosen just before sending, because which cards can be played depends on the moves
            // made so far.
            int pi0 = type == RequestType::ClickCard ? PickClick(rng) : 0;
            trace << " " << RequestTypeName(static_cast<int>(type));
            if (type == RequestType::ClickCard) trace << "(" << pi0 << ")";
            // Ends the whole test at the first fault, since a damaged room would only produce
            // follow-up failures.
            if (!Step(type, pi0, trace.str())) return;
        }
    }
}

}  // namespace
