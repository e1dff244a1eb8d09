/*
 * Drives the `LuaUtility.Request...` functions from Lua chunks and checks what comes back: an
 * error text, a callback answer, or a response handed to the `GameApi` table. Tests that need a
 * room load levels with UseLevels first, then create, start and stop the game from script.
 * Responses travel from the room through the bound LuaGameApi into Lua, where a recording handler
 * can keep them for later chunks. The last test uses no room: it builds a response tree in C++ and
 * reads it back field by field from Lua.
 */
#include "FacadeTest.h"
#include "game/response/CardResponses.h"
#include "game/response/StreakResponses.h"
#include "scripting/LuaGameApi.h"

namespace {

using hosttest::FacadeTest;
using namespace QoroGame;

// Owns the script-backed game interface of a test. IGameApi::Bind gets only a raw pointer, so the
// binding has to be undone while `api` still holds the object.
struct FacadeGameTest : FacadeTest {
    std::unique_ptr<LuaGameApi> api;
    // Binds a script game interface that keeps every response in `responses`.
    void BindRecordingApi() {
        // The table must exist before the next line fetches it by name. HandleResponse looks up
        // the global `responses` at call time, so a test may assign a fresh `{}` and recording
        // goes on in the new list.
        Run("responses = {} GameApi = {HandleResponse = function(self, r) responses[#responses + 1] = r end}");
        api = std::make_unique<LuaGameApi>(lua->Global<lua::Table>("GameApi"));
        IGameApi::Bind(api.get());
    }
    void TearDown() override {
        // Order matters: unbind first so nothing reaches the object through IGameApi, destroy it
        // next, and only then let the base class tear down, because the object was built from a
        // table of the fixture's Lua state. Tests that never bound an api pass through here too;
        // resetting an empty unique_ptr does nothing.
        IGameApi::Bind(nullptr);
        api.reset();
        FacadeTest::TearDown();
    }
};

TEST_F(FacadeGameTest, RequestsWithoutARoomRaiseNoGameRoom) {
    // No room is created in this test, so plausible arguments such as card 3 make no difference.
    // The check looks for a part of the message, which leaves room for other text around it.
    for (const char* call : {"RequestStartGame()", "RequestShowTable()", "RequestShowBottom()", "RequestShowFinish()",
                             "RequestClickCard(3)", "RequestClickSupply()", "RequestUndo()", "RequestAddFiveCard()",
                             "RequestAddSuperCard()", "RequestUseWindmillCard()", "RequestStopGame(true)"}) {
        EXPECT_NE(ErrorIn(std::string("LuaUtility.") + call).find("no game room"), std::string::npos) << call;
    }
    // RequestGameWin is the exception: without a room it raises nothing, and ErrorIn then yields
    // an empty string.
    EXPECT_EQ(ErrorIn("LuaUtility.RequestGameWin(3)"), "");
}

TEST_F(FacadeGameTest, CreateGameAnswersWhetherTheLevelLoaded) {
    UseLevels({{1, hosttest::PyramidLevel()}});
    // Both callbacks append to one list, so the answers stand in the order they arrive. Level 1
    // was given to UseLevels and answers true; level 9 was not and answers false.
    Run("answers = {} "
        "LuaUtility.RequestCreateGame(1, 10002, {4, 5}, function(ok) answers[#answers + 1] = ok end) "
        "LuaUtility.RequestCreateGame(9, 0, nil, function(ok) answers[#answers + 1] = ok end)");
    EXPECT_TRUE(Value<bool>("answers[1] == true and answers[2] == false"));
    // The last room is the level that does not exist; start over with level 1.
    Run("LuaUtility.RequestCreateGame(1, 10002, {4, 5}, nil)");
    // The room is there although the last request passed nil as its callback. The null check is an
    // ASSERT because the lines below dereference the pointer.
    BattleRoom* room = BattleRoom::Instance();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->Seed, 7002);  // difficulty 10002: the second seed
    EXPECT_EQ(room->UseSkills, (std::vector<int>{4, 5}));
}

TEST_F(FacadeGameTest, StopGameAnswersThroughTheGameInterfaceBeforeReturning) {
    UseLevels({{1, hosttest::PyramidLevel()}});
    BindRecordingApi();
    // One way to stop a game: `quit` is the argument of RequestStopGame, `check` a Lua condition
    // on `r`, the newest recorded response.
    struct Case {
        bool quit;
        const char* check;  // on the response handed over during the call
    };
    // Quitting answers with a common response of EventType 45. Stopping without quitting answers
    // with a finished result whose IsWin is false.
    for (Case c : {Case{true, "r.MainOp.EventType == 45 and r.MainOp:ClassName() == 'QoroCommonResponse'"},
                   Case{false, "r.MainOp:ClassName() == 'QoroGameFinishedRes' and r.MainOp.IsWin == false"}}) {
        // `before` is taken after RequestStartGame, so responses recorded while starting are not
        // counted. `r` is read in the same chunk, so the one extra response must already be there
        // when RequestStopGame returns. Each pass creates a new game and does not inherit the one
        // ended by the pass before.
        Run("responses = {} LuaUtility.RequestCreateGame(1, 10001, {}, nil) LuaUtility.RequestStartGame() "
            "before = #responses "
            "result = LuaUtility.RequestStopGame(" + std::string(c.quit ? "true" : "false") + ") "
            "r = responses[#responses]");
        EXPECT_TRUE(Value<bool>("result == nil and #responses == before + 1")) << c.quit;
        EXPECT_TRUE(Value<bool>(c.check)) << c.check;
        // The main operation is also the first entry of ChildOpList, so a script that walks only
        // the list meets it as well.
        EXPECT_TRUE(Value<bool>("r.ChildOpList[1] == r.MainOp and r.ResultCode == 0"));
        // The game is over: moves are refused, stopping still answers.
        EXPECT_FALSE(Value<bool>("LuaUtility.RequestClickCard(0)"));
        Run("LuaUtility.RequestStopGame(true)");
        EXPECT_TRUE(Value<bool>("responses[#responses].MainOp.EventType == 45"));
    }
}

TEST_F(FacadeGameTest, AnErrorInHandleResponseReachesTheScriptThatSentTheRequest) {
    UseLevels({{1, hosttest::PyramidLevel()}});
    // TearDown serves this failing handler too, because the interface built from it is stored in
    // `api`.
    Run("GameApi = {HandleResponse = function() error('handler broke') end}");
    api = std::make_unique<LuaGameApi>(lua->Global<lua::Table>("GameApi"));
    IGameApi::Bind(api.get());
    Run("LuaUtility.RequestCreateGame(1, 10001, {}, nil)");
    // The error starts in the Lua handler, passes through the C++ side and comes out in the chunk
    // that called RequestStartGame.
    EXPECT_NE(ErrorIn("LuaUtility.RequestStartGame()").find("handler broke"), std::string::npos);
    EXPECT_EQ(BattleRoom::Instance()->State, GameState::InGame);  // the room went on regardless
}

// Records read by their field names, as the scripts read them.
TEST_F(FacadeGameTest, RecordsExposeTheirFieldsByName) {
    auto card = std::make_shared<LuaCardData>();
    // cardInfo is {num, color}, read back as 12 and 3. Lua lists start at 1, so num 12 belongs to
    // CardNumStr[13], which is 'q'.
    card->uid = 9, card->cardType = 4, card->positive = true, card->cardInfo = {12, 3}, card->pileType = 2;
    card->pileIndex = 6;
    // The extra records hang off shared pointers and must be created before their fields are set.
    // Members left unset, such as StringParam here or StreakBonusData in the game record, read as
    // nil.
    card->PileExtraData = std::make_shared<LuaCardPileExtraData>();
    card->PileExtraData->CardPosX = 1.5f, card->PileExtraData->ParentIndexArr = {1, 2};
    card->ExtraData = std::make_shared<LuaCardExtraData>();
    card->ExtraData->IntParam = 5;
    auto lock = std::make_shared<LuaLockData>();
    lock->Uid = 3, lock->Pos = {1, 2}, lock->ConditionArr = {18, 57};
    auto streak = std::make_shared<LuaStreakBonusData>();
    streak->BonusType = 2, streak->TargetNum = 6, streak->CurrentNum = 1, streak->Progress = std::vector<int>{1};
    auto game = std::make_shared<LuaGameData>();
    // Final is the third component: {100, 200, 300} reads back as 300.
    game->Seed = 77, game->BuyFiveCardConsume = LuaConsumeData(Vector3Int{100, 200, 300});
    game->StarScore = {10, 20, 30}, game->CardTypes = {0, 6};
    game->FlowerpotData = std::make_shared<FlowerpotData>();
    game->FlowerpotData->FlowerId = 4;
    // One task makes TaskCount 1. GetTask counts from 0, unlike the list fields: GetTask(0) is
    // this task, with its last value 5 as RewardNum, and GetTask(1) is past the end and gives nil.
    game->FlowerpotData->TaskList = {std::make_shared<FlowerpotTaskData>(FlowerpotTaskData{1, 2, 3, 4, 5})};
    auto guide = std::make_shared<GuideData>();
    guide->CloseUndo = true, guide->StarScore = {1, 2, 3}, guide->BottomList = {7};

    auto deal = std::make_shared<QoroDealTableRes>(CardArray{{card}}, LockArray{{lock}}, 1, 2, 3);
    auto flip = std::make_shared<QoroFlipCardRes>(9, true);
    deal->AddChildOp(flip);
    // The constructor already puts `deal` into ChildOpList, so the seven pushes below make eight
    // entries. Their order fixes the indexes used in the checks: refresh is 2, eliminate 3, streak
    // 4, table move 5, windmill 6, finish 7, supply 8. An entry inserted in between would shift
    // the later ones.
    auto response = std::make_shared<QoroResponse>(deal);
    response->ChildOpList.push_back(std::make_shared<QoroRefreshGameViewRes>(game, guide));
    response->ChildOpList.push_back(std::make_shared<QoroEliminateCardRes>(9, 3, 5, 130, 2, 8, 1));
    // The empty `CardArray{}` reads as nil in AddCards, while the untouched Parents list of the
    // lock reads as a table of length 0. Scripts have to tell these two apart.
    response->ChildOpList.push_back(std::make_shared<QoroRewardStreakBonus>(1, true, 40, 6, CardArray{}, streak));
    response->ChildOpList.push_back(std::make_shared<QoroMoveTableRes>(platform::Vector2{-10, 20}, platform::Vector2{5, 6}, true));
    response->ChildOpList.push_back(std::make_shared<QoroActiveWindmillCardRes>(
        1, 2, UidArray{{4, 5}}, UidArray{{10, 20}}, 300, UidArray{}, RecordArray{{std::make_shared<QoroBreakStreakData>()}}));
    response->ChildOpList.push_back(std::make_shared<QoroGameFinishedRes>(true, 3, 120, 10, 10, 5, 1, 2, 3));
    response->ChildOpList.push_back(std::make_shared<QoroSupplyCardRes>(11, 4, LuaCardInfo{1, 0}));
    lua->SetGlobal("resp", response);

    // Each entry is a Lua expression that must be true. The one wrapped in a function sets `num`
    // to 1 on a fetched cardInfo and still reads 12 from the card, so changing a fetched cardInfo
    // does not change the card.
    for (const char* check : {
             "resp.ResultCode == 0 and #resp.ChildOpList == 8 and resp.MainOp == resp.ChildOpList[1]",
             "resp.MainOp:ClassName() == 'QoroDealTableRes' and resp.MainOp.OpType == 2 and resp.MainOp.EventType == 2",
             "resp.MainOp.MoveType == 1 and resp.MainOp.MoveParam1 == 2 and resp.MainOp.MoveParam2 == 3",
             "resp.MainOp.ChildOpList[1].Uid == 9 and resp.MainOp.ChildOpList[1].IsPositive",
             "resp.MainOp.ChildOpList[1].OpType == 4",
             "resp.ChildOpList[2].ChildOpList == nil",
             // script records
             "resp.MainOp.CardDataArray[1].uid == 9 and resp.MainOp.CardDataArray[1].cardType == 4",
             "resp.MainOp.CardDataArray[1].positive and resp.MainOp.CardDataArray[1].pileType == 2",
             "resp.MainOp.CardDataArray[1].pileIndex == 6",
             "resp.MainOp.CardDataArray[1].cardInfo.num == 12 and resp.MainOp.CardDataArray[1].cardInfo.color == 3",
             "resp.MainOp.CardDataArray[1].cardInfo.UniqueNum == 51 and resp.MainOp.CardDataArray[1].cardInfo.IsRed",
             "resp.MainOp.CardDataArray[1].PileExtraData.CardPosX == 1.5",
             "resp.MainOp.CardDataArray[1].PileExtraData.ParentIndexArr[2] == 2",
             "resp.MainOp.CardDataArray[1].ExtraData.IntParam == 5 and resp.MainOp.CardDataArray[1].ExtraData.StringParam == nil",
             "resp.MainOp.LockDataArray[1].Uid == 3 and resp.MainOp.LockDataArray[1].Pos.y == 2",
             "resp.MainOp.LockDataArray[1].ConditionArr[2] == 57 and #resp.MainOp.LockDataArray[1].Parents == 0",
             "resp.ChildOpList[2].GameData.Seed == 77 and resp.ChildOpList[2].GameData.BuyFiveCardConsume.Final == 300",
             "resp.ChildOpList[2].GameData.StarScore.z == 30 and resp.ChildOpList[2].GameData.CardTypes[2] == 6",
             "resp.ChildOpList[2].GameData.StreakBonusData == nil",
             "resp.ChildOpList[2].GameData.FlowerpotData.FlowerId == 4 and resp.ChildOpList[2].GameData.FlowerpotData.TaskCount == 1",
             "resp.ChildOpList[2].GameData.FlowerpotData:GetTask(0).RewardNum == 5",
             "resp.ChildOpList[2].GameData.FlowerpotData:GetTask(1) == nil",
             "resp.ChildOpList[2].GuideData.CloseUndo and resp.ChildOpList[2].GuideData.StarScore.y == 2",
             "resp.ChildOpList[2].GuideData.BottomList[1] == 7",
             // responses
             "resp.ChildOpList[3].RewardScore == 130 and resp.ChildOpList[3].HitCount == 2 and resp.ChildOpList[3].UnlockId == 8",
             "resp.ChildOpList[4].IsDoubleReward and resp.ChildOpList[4].AddScore == 40 and resp.ChildOpList[4].AddCards == nil",
             "resp.ChildOpList[4].NextBonus.TargetNum == 6 and resp.ChildOpList[4].NextBonus.Progress[1] == 1",
             "resp.ChildOpList[4].OpType == 3 and resp.ChildOpList[4].EventType == 58",
             "resp.ChildOpList[5].FromPos.x == -10 and resp.ChildOpList[5].ToPos.y == 6 and resp.ChildOpList[5].IsEnd",
             "resp.ChildOpList[6].EliminateList[2] == 5 and resp.ChildOpList[6].EliminateRewardList[1] == 10",
             "resp.ChildOpList[6].AllEliminateRewardScore == 300 and resp.ChildOpList[6].EliminateLocks == nil",
             "resp.ChildOpList[6].StreakResList[1]:ClassName() == 'QoroBreakStreakData'",
             "resp.ChildOpList[7].IsWin and resp.ChildOpList[7].Star == 3 and resp.ChildOpList[7].GameWon == 120",
             "resp.ChildOpList[7].PassWon == 10 and resp.ChildOpList[7].BottomRewardIncrement == 5",
             "resp.ChildOpList[7].BestHitRecord + resp.ChildOpList[7].CommonHitRecord + resp.ChildOpList[7].BaseHitRecord == 6",
             "resp.ChildOpList[8].Uid == 11 and resp.ChildOpList[8].PileIndex == 4 and resp.ChildOpList[8].CardInfo.num == 1",
             // small values are copies
             "(function() local i = resp.MainOp.CardDataArray[1].cardInfo i.num = 1 "
             "return resp.MainOp.CardDataArray[1].cardInfo.num == 12 end)()",
             "LuaCardInfo.Empty.IsEmpty and LuaCardInfo.CardNumStr[13] == 'q' and #LuaCardInfo.CardColorStr == 4",
             "LuaCardInfo.New(12, 2):ToString() == '2q' and LuaCardInfo.New(12, 2).IsBlack",
         }) {
        EXPECT_TRUE(Value<bool>(check)) << check;
    }
    // Assigning to an unknown name raises an error, where a plain Lua table would silently take it
    // as a new key.
    EXPECT_NE(ErrorIn("resp.MainOp.NoSuchField = 1").find("no writable field"), std::string::npos);
}

}  // namespace
