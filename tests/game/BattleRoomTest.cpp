/*
 * Drives whole battle rooms through their requests, from loading a level and choosing its seed to
 * the final result. Store puts level texts into the shared config, New creates the room that
 * becomes BattleRoom::Instance, and Send passes a request to it and keeps that request for
 * inspection. The room's answers reach the tests through a recording game api, and its complaints
 * through the log of the base fixture. A level must be stored before New, and StartGame must
 * succeed before the other requests have pipelines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "GameTestSupport.h"
#include "game/cards/NumberCard.h"
#include "game/pipeline/SamplePipline.h"
#include "game/response/GameResponses.h"
#include "game/store/LevelStoreWriter.h"

namespace {

using namespace QoroGame;
using gametest::MemoryStore;

class Room : public gametest::GameTest {
  protected:
    // The base set-up runs first, so this recording api is the last one bound when a test body
    // starts.
    void SetUp() override {
        GameTest::SetUp();
        IGameApi::Bind(&api);
    }

    // Serves these level texts from an in-memory store.
    void Store(const std::vector<std::pair<int, std::string>>& levels) {
        LevelStoreWriter writer;
        for (const auto& [level, json] : levels) writer.AddRaw(level, json);
        auto& config = LevelDataConfig::Instance();
        // The reset has to precede the new source: SeedChoiceCases calls Store once per case, with
        // a different text for the same level 1.
        config.ResetForTests();
        config.SetSource(std::make_unique<MemoryStore>(writer.Build(false)));
    }
    // Starts a room on level 1 and answers the load callback's verdict.
    bool New(int difficulty, std::vector<int> skills = {}, int level = 1) {
        // Empty until the callback runs, which tells a missing answer from a negative one. The
        // callback writes to this local, so it has to be answered before NewBattleRoom returns.
        std::optional<bool> loaded;
        BattleRoom::NewBattleRoom(level, difficulty, &skills, [&](bool ok) { loaded = ok; });
        EXPECT_TRUE(loaded.has_value()) << "the load callback is always answered";
        return loaded.value_or(false);
    }
    // Looks the room up afresh on each call, because New puts another one in its place.
    BattleRoom& R() { return *BattleRoom::Instance(); }
    bool Send(RequestType type, int pi0 = 0) {
        auto request = Request::CreateRequest(type);
        request->PI0 = pi0;
        // Kept so that a test can read the response and the result code after the request has been
        // processed, including after a refusal.
        last = request;
        return R().ProcessRequest(request);
    }
    // Each entry of stages is the index in seeds at which that stage begins, so {0, 2} splits four
    // seeds into two pairs.
    static std::string SeededLevel(std::vector<int> seeds, std::vector<int> stages) {
        auto level = gametest::FlatLevel(3);
        level->Seeds = std::move(seeds);
        level->SeedStage = std::move(stages);
        return level->ToJson();
    }
    // The default text tells a key that was not written from one that holds an empty string.
    static std::string Used() { return platform::PlayerPrefs::GetString("level1Seeds", "<unset>"); }

    gametest::RecordingGameApi api;
    RequestPtr last;
};

TEST_F(Room, SeedsAreTakenStageByStageAndRemembered) {
    Store({{1, SeededLevel({5, 12, 123, 7}, {0, 2})}});
    std::vector<int> seeds;
    std::vector<std::string> stored;
    // Games one and two use up stage 0 (5 and 12), games three and four stage 1 (123 and 7). The
    // fifth finds no unused seed, takes the clock's and leaves the stored list as it was.
    for (int game = 0; game < 5; ++game) {
        ASSERT_TRUE(New(0));
        seeds.push_back(R().Seed);
        stored.push_back(Used());
    }
    EXPECT_EQ(seeds, (std::vector<int>{5, 12, 123, 7, ClockSeed()}));
    EXPECT_EQ(stored, (std::vector<std::string>{"5", "5,12", "5,12,123", "5,12,123,7", "5,12,123,7"}));
    EXPECT_TRUE(log.Has("Battle room random seed is 123"));
}

TEST_F(Room, SeedChoiceCases) {
    // One row is one new room. A difficulty above 10000 names a seed by its position counted from
    // one, so 10002 is the second seed, and such a choice is not written to the used list. A small
    // difficulty is the stage to start from; one beyond the last stage uses the last, which is why
    // 9 gives 123.
    struct Case {
        const char* name;
        std::vector<int> seeds, stages;
        int difficulty;
        std::string usedBefore;
        int seed;  // -1: the clock seed
        std::string usedAfter;
    };
    const Case cases[] = {
        {"a stored 123 hides 12", {123, 12}, {0}, 0, "123", -1, "123"},
        {"10002 takes the second seed", {5, 12, 123, 7}, {0, 2}, 10002, "", 12, "<unset>"},
        {"past the seed list", {5, 12}, {0}, 10003, "", -1, "<unset>"},
        {"difficulty 1 starts in stage 1", {5, 12, 123, 7}, {0, 2}, 1, "", 123, "123"},
        {"and never falls back", {5, 12, 123, 7}, {0, 2}, 1, "123,7", -1, "123,7"},
        {"difficulty above the stages", {5, 12, 123, 7}, {0, 2}, 9, "", 123, "123"},
        {"no seeds", {}, {}, 0, "", -1, "<unset>"},
        {"no seeds, by index", {}, {}, 10001, "", -1, "<unset>"},
        {"seeds without stages", {5}, {}, 0, "", -1, "<unset>"},
        {"negative difficulty", {5}, {0}, -1, "", -1, "<unset>"},
    };
    for (const Case& c : cases) {
        // Every row starts from empty preferences, so the seeds remembered by the row before
        // cannot affect its choice.
        platform::PlayerPrefs::Reset();
        // An empty usedBefore leaves the key unwritten instead of storing an empty text.
        if (!c.usedBefore.empty()) platform::PlayerPrefs::SetString("level1Seeds", c.usedBefore);
        Store({{1, SeededLevel(c.seeds, c.stages)}});
        ASSERT_TRUE(New(c.difficulty)) << c.name;
        EXPECT_EQ(R().Seed, c.seed < 0 ? ClockSeed() : c.seed) << c.name;
        EXPECT_EQ(Used(), c.usedAfter) << c.name;
    }
}

TEST_F(Room, ALevelThatDoesNotLoadLeavesTheRoomWithoutPipelines) {
    auto bad = gametest::FlatLevel(2);
    // The card at index 1 names itself as its father. The text parses, so the refusal has to come
    // from checking the level's content.
    bad->cardArr[1].father = {1};
    // Level 7 is left out on purpose: the loop below asks for it too and covers a level the store
    // does not hold.
    const std::pair<int, std::string> texts[] = {{1, ""},
                                                 {2, "  \n\t"},
                                                 {3, "{\"cardArr\":"},
                                                 {4, "null"},
                                                 {5, bad->ToJson()},
                                                 {6, R"({"bottomNum":"x"})"},
                                                 {8, R"({"bottomNum":5})"}};
    Store({std::begin(texts), std::end(texts)});
    for (int level : {1, 2, 3, 4, 5, 6, 7, 8}) EXPECT_FALSE(New(0, {}, level)) << level;
    EXPECT_TRUE(log.Has("is invalid"));
    EXPECT_TRUE(log.Has("level 8 is invalid: the level has no table cards"));
    // The room exists even after a failed load, so the request gets a logged refusal and not a
    // null instance.
    EXPECT_FALSE(Send(RequestType::StartGame));
    EXPECT_TRUE(log.Has("can't find pipline to process request StartGame"));
    EXPECT_EQ(R().State, GameState::ToBegin);
}

TEST_F(Room, StartGameDealsTheTableAndOpensTheGame) {
    Store({{1, gametest::Fixture("level2.json")}});
    ASSERT_TRUE(New(0, {200015}));
    EXPECT_FALSE(Send(RequestType::ShowTable));  // only the start is registered yet
    EXPECT_TRUE(log.Has("can't find pipline to process request ShowTable"));

    // Starting the game registers the remaining pipelines, which the loop over request types below
    // confirms.
    ASSERT_TRUE(Send(RequestType::StartGame));
    BattleRoom& room = R();
    EXPECT_EQ(room.State, GameState::InGame);
    EXPECT_EQ(room.Seed, 42);
    ASSERT_TRUE(room.RoomCoreCardStack);
    EXPECT_TRUE(room.RoomCoreCardStack->empty());
    ASSERT_TRUE(room.CardGroup && room.RoomTableData && room.RoomStreakData);
    // Table list and card dictionary have the same size, so at this point the table cards are the
    // only ones registered.
    EXPECT_EQ(room.RoomTableData->TableList.size(), 12u);
    EXPECT_EQ(room.AllCardsDic.size(), 12u);
    EXPECT_EQ(room.RoomTableData->MovementType, MovementType::Horizontal);
    EXPECT_EQ(room.RoomTableData->LockList.size(), 1u);
    for (int type : {5, 10, 15, 20, 25, 30, 35, 40, 45}) EXPECT_TRUE(room.GetPipline(type)) << type;

    // The whole opening arrives as one response, whose main operation carries the game data.
    ASSERT_EQ(api.responses.size(), 1u);
    auto view = std::dynamic_pointer_cast<QoroRefreshGameViewRes>(api.responses[0]->MainOp());
    ASSERT_TRUE(view && view->GameData);
    const LuaGameData& data = *view->GameData;
    EXPECT_EQ(data.Seed, 42);
    EXPECT_EQ(data.BuyFiveCardConsume.Final, 400);
    EXPECT_EQ(data.UndoConsume.Second, 20);
    EXPECT_EQ(data.StarScore, room.RoomResultData->StarScore);
    EXPECT_NE(room.RoomResultData->StarScore.z, 10000);
    ASSERT_TRUE(data.StreakBonusData);
    EXPECT_EQ(data.StreakBonusData->BonusType, 0);
    // The table's types in order of first appearance, then the windmill.
    ASSERT_EQ(data.CardTypes.size(), 4u);
    EXPECT_EQ(std::vector<int>(data.CardTypes.begin(), data.CardTypes.begin() + 3),
              room.RoomTableData->CardTypeList);
    EXPECT_EQ(data.CardTypes.back(), 6);
    // Sorted in a copy, because the table keeps its types in order of appearance and this check is
    // about which types occur.
    auto types = room.RoomTableData->CardTypeList;
    std::sort(types.begin(), types.end());
    EXPECT_EQ(types, (std::vector<int>{0, 1, 4}));
    ASSERT_TRUE(data.FlowerpotData);
    EXPECT_EQ(data.FlowerpotData->FlowerId, 2);
    EXPECT_FALSE(view->GuideData);
}

TEST_F(Room, ASecondStartIsRefusedAndChangesNothing) {
    Store({{1, gametest::Fixture("level1.json")}});
    ASSERT_TRUE(New(0));
    ASSERT_TRUE(Send(RequestType::StartGame));
    // Taken before the second start: dealing again would register more cards.
    size_t cards = R().AllCardsDic.size();
    EXPECT_FALSE(Send(RequestType::StartGame));
    EXPECT_TRUE(log.Has("Request 1 not success with err code Error"));
    EXPECT_FALSE(last->MainOp());
    EXPECT_EQ(R().AllCardsDic.size(), cards);
    EXPECT_EQ(R().State, GameState::InGame);
    // A refused request sends nothing to the scripts, so the answer to the first start remains the
    // only one.
    EXPECT_EQ(api.responses.size(), 1u);
}

TEST_F(Room, UndoWithNothingRecordedIsRefused) {
    Store({{1, gametest::Fixture("level1.json")}});
    ASSERT_TRUE(New(0));
    ASSERT_TRUE(Send(RequestType::StartGame));
    EXPECT_FALSE(Send(RequestType::Undo));
    EXPECT_TRUE(log.Has("Request 30 not success with err code Error"));
    // A refusal leaves the request without a main operation.
    EXPECT_FALSE(last->MainOp());
    EXPECT_FALSE(last->OldRequest);
}

TEST_F(Room, GuardedRequestsSucceedWithAnEmptyAnswer) {
    Store({{1, gametest::Fixture("level1.json")}});
    ASSERT_TRUE(New(0));
    ASSERT_TRUE(Send(RequestType::StartGame));
    // No draw pile and no foundation card yet: the pipeline's own checks refuse.
    EXPECT_TRUE(Send(RequestType::SupplyCard));
    EXPECT_TRUE(last->Response->ChildOpList.empty());
    EXPECT_TRUE(R().OperationStack.empty());
    EXPECT_EQ(api.responses.size(), 2u);
    EXPECT_FALSE(Send(RequestType::ActiveWindmill));  // no windmill skill, no pipeline
    EXPECT_TRUE(log.Has("can't find pipline to process request ActiveWindmill"));
}

TEST_F(Room, BuyingASuperCard) {
    Store({{1, gametest::Fixture("level1.json")}});
    ASSERT_TRUE(New(0));
    ASSERT_TRUE(Send(RequestType::StartGame));
    // With no current card there is nothing to turn into a super card.
    EXPECT_FALSE(Send(RequestType::BuySuper));  // no foundation card
    BattleRoom& room = R();
    BaseCard* card =
        room.RegisterCard(std::make_unique<NumberCard>(LuaCardInfo{3, 1}, PileData::CreateEmptyPileData()));
    // Setting the current card also moves it to the Core pile, though it was registered with empty
    // pile data.
    room.set_CurrentCard(card);
    EXPECT_EQ(card->PileData()->PileType, CardPileType::Core);
    // A placeholder operation, so that the purchase has something to clear; an already empty stack
    // would prove nothing.
    room.OperationStack.push_back(Request::CreateRequest(RequestType::SupplyCard));

    ASSERT_TRUE(Send(RequestType::BuySuper));
    EXPECT_EQ(card->CardType(), CardType::Super);
    EXPECT_TRUE(room.OperationStack.empty());
    auto main = std::dynamic_pointer_cast<QoroBuySuperCardRes>(last->MainOp());
    ASSERT_TRUE(main && main->ChildOpList);
    EXPECT_EQ(main->Uid, card->Uid());
    // The cleared stack is also reported to the scripts, as a count of 0 attached to the main
    // operation.
    auto count = std::dynamic_pointer_cast<QoroCacheOpCountChangedRes>(main->ChildOpList->front());
    ASSERT_TRUE(count);
    EXPECT_EQ(count->Count, 0);

    EXPECT_FALSE(Send(RequestType::BuySuper));  // already super
    EXPECT_EQ(last->ResultCode(), static_cast<int>(QoroResResultCode::Error));
}

TEST_F(Room, TheGameEndsInAWinAndRefusesEverythingAfter) {
    auto small = gametest::FlatLevel(3);
    small->remainCardsReward = {10, 5};
    Store({{1, small->ToJson()}});
    ASSERT_TRUE(New(0, {200014}));
    ASSERT_TRUE(Send(RequestType::StartGame));
    // An arbitrary amount, set by hand to follow it into both the win and the later end-game
    // answer.
    R().RoomResultData->GameWon = 7;
    // The three requests follow the order of the deal; the last one lets the remover act, and the
    // three cards of this level are all it needs.
    ASSERT_TRUE(Send(RequestType::ShowTable));
    ASSERT_TRUE(Send(RequestType::ShowBottom));
    ASSERT_TRUE(Send(RequestType::DealOver));  // the three-card remover clears the table
    // The closing result comes after the remover's own operation, in the same response.
    ASSERT_EQ(last->Response->ChildOpList.size(), 2u);
    auto won = std::dynamic_pointer_cast<QoroGameFinishedRes>(last->Response->ChildOpList.back());
    ASSERT_TRUE(won);
    EXPECT_TRUE(won->IsWin);
    EXPECT_EQ(won->PassWon, 10);
    EXPECT_EQ(won->GameWon, 7);
    EXPECT_EQ(won->BottomRewardStart, 10);
    EXPECT_EQ(won->BottomRewardIncrement, 5);
    EXPECT_EQ(won->Star, 1);  // the remover scores nothing
    EXPECT_TRUE(log.Has("game result score 0"));
    EXPECT_EQ(R().State, GameState::Over);
    // The room lets go of its level data when the game is over.
    EXPECT_FALSE(R().LevelData);

    // Taken before the late request, to show that it adds neither a response nor an error line.
    size_t answered = api.responses.size();
    int errors = log.Errors();
    EXPECT_FALSE(Send(RequestType::ClickCard));
    EXPECT_EQ(api.responses.size(), answered);
    EXPECT_EQ(log.Errors(), errors);  // refused silently

    // Quitting and ending the game do not go through ProcessRequest, so they still answer once the
    // room is over.
    auto quit = std::dynamic_pointer_cast<QoroCommonResponse>(R().OnClickQuit());
    ASSERT_TRUE(quit);
    EXPECT_EQ(quit->EventType, static_cast<int>(GameEventType::QuitGame));
    // Ending by hand is reported as a loss with no stars, even after the win, but the amount won
    // is kept.
    auto lost = std::dynamic_pointer_cast<QoroGameFinishedRes>(R().OnClickEndGame());
    EXPECT_FALSE(lost->IsWin);
    EXPECT_EQ(lost->GameWon, 7);
    EXPECT_EQ(lost->Star, 0);
}

TEST_F(Room, AFaultInsideARequestIsLoggedAndRefused) {
    Store({{1, gametest::Fixture("level1.json")}});
    ASSERT_TRUE(New(0));
    ASSERT_TRUE(Send(RequestType::StartGame));
    auto broken = std::make_unique<SamplePipline>(99, R());
    // The middleware stands in for any rule that throws while a request is being processed.
    broken->AddMiddleware([](BattleRoom&, Request&) { throw std::runtime_error("a broken rule"); }, nullptr);
    // The room takes ownership, so the local pointer is empty from here on.
    R().AddPipline(std::move(broken));
    size_t answered = api.responses.size();

    // Starts as true, so that the false below must come from ProcessRequest itself.
    bool answer = true;
    EXPECT_NO_THROW(answer = R().ProcessRequest(Request::CreateRequest(99)));
    EXPECT_FALSE(answer);
    // The exception is logged once under its own type, and the ordinary refusal follows; the room
    // stays in play.
    EXPECT_EQ(log.Count("a broken rule", LogType::Exception), 1);
    EXPECT_TRUE(log.Has("Request 99 not success with err code Error"));
    EXPECT_EQ(api.responses.size(), answered);
    EXPECT_EQ(R().State, GameState::InGame);
}

TEST_F(Room, PipelinesAreFoundByTheirRequestTypeOnly) {
    // Built directly and not through NewBattleRoom, so no pipeline is registered except those
    // added here.
    BattleRoom room(0, nullptr);
    room.AddPipline(std::make_unique<SamplePipline>(0, room));
    // Both ends of the range are valid ids, 0 and kMaxPiplineId itself.
    room.AddPipline(std::make_unique<SamplePipline>(BattleRoom::kMaxPiplineId, room));
    EXPECT_TRUE(room.GetPipline(0));
    EXPECT_TRUE(room.GetPipline(BattleRoom::kMaxPiplineId));
    // Looking up an id that is free or out of range finds nothing and does not throw. Adding is
    // stricter: a taken id and one out of range raise different exceptions.
    for (int id : {-1, 1, BattleRoom::kMaxPiplineId - 1, BattleRoom::kMaxPiplineId + 1})
        EXPECT_FALSE(room.GetPipline(id)) << id;
    EXPECT_THROW(room.AddPipline(std::make_unique<SamplePipline>(0, room)), std::logic_error);
    for (int id : {-1, BattleRoom::kMaxPiplineId + 1})
        EXPECT_THROW(room.AddPipline(std::make_unique<SamplePipline>(id, room)), std::out_of_range) << id;
}

TEST_F(Room, AFoundationCardBeforeTheStartIsLogged) {
    // This room has not processed StartGame, so its core card stack does not exist yet.
    auto room = std::make_shared<BattleRoom>(0, nullptr);
    EXPECT_EQ(room->CurrentCard(), nullptr);
    BaseCard* card =
        room->RegisterCard(std::make_unique<NumberCard>(LuaCardInfo{3, 1}, PileData::CreateEmptyPileData()));
    room->set_CurrentCard(card);
    // The setter logs the missing stack and still carries on: the card becomes the current one, at
    // index 0 of its pile.
    EXPECT_TRUE(log.Has("ERROR: RoomCoreCardStack must created before use"));
    EXPECT_EQ(room->CurrentCard(), card);
    EXPECT_EQ(card->PileData()->PileIndex, 0);
}

TEST_F(Room, TheScriptsMayStartTheNextGameFromInsideAResponse) {
    Store({{1, gametest::Fixture("level1.json")}});
    // Replaces the room from inside HandleResponse, while the old room is still working on the
    // request that caused the response.
    struct Restarter : gametest::RecordingGameApi {
        void HandleResponse(const std::shared_ptr<QoroResponse>& r) override {
            RecordingGameApi::HandleResponse(r);
            // The response is recorded before this test, so a size of 1 means the first one; later
            // responses do not restart the game again.
            if (responses.size() == 1) BattleRoom::NewBattleRoom(1, 0, nullptr, [](bool) {});
        }
    } restarter;
    IGameApi::Bind(&restarter);
    ASSERT_TRUE(New(0));
    // Used for comparing addresses and not dereferenced, since the old room may be gone once Send
    // returns.
    BattleRoom* first = BattleRoom::Instance();
    ASSERT_TRUE(Send(RequestType::StartGame));  // replaced while its request is on the stack
    EXPECT_NE(BattleRoom::Instance(), first);
    // The replacement has not been started, so the end of the old request did not carry its state
    // over.
    EXPECT_EQ(BattleRoom::Instance()->State, GameState::ToBegin);
}

}  // namespace
