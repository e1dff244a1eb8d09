/*
 * Runs one game from loading to its end. A room loads and checks its level, picks a seed,
 * registers the start-game pipeline and then tells its callback. From there ProcessRequest is the
 * way in: it finds the pipeline by request type, runs it, and passes a successful response to the
 * scripts. Winning, giving up or quitting sets the state to Over, after which requests are
 * refused. Cards are owned by AllCardsDic, while the foundation stack holds plain pointers to
 * them.
 */
#include "game/room/BattleRoom.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <utility>

#include "framework/EzDebug.h"
#include "game/GameEnv.h"
#include "game/data/GameUtil.h"
#include "game/pipeline/SamplePipline.h"
#include "game/pipeline/StartGamePipline.h"
#include "game/room/IGameApi.h"
#include "game/store/LevelDataConfig.h"
#include "game/system/BottomSystem.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/text/Format.h"

namespace QoroGame {

void BattleRoom::NewBattleRoom(int level, int difficulty, const std::vector<int>* skills,
                               LoadedCallback onLevelLoaded) {
    // The old room drops its level data even if someone else still shares ownership of it.
    if (_instance) _instance->Release();
    BaseCard::ResetCardUid();
    _instance = std::make_shared<BattleRoom>(difficulty, skills);
    // Held here: the load callback may replace the room before this returns.
    std::shared_ptr<BattleRoom> room = _instance;
    room->LoadData(level, std::move(onLevelLoaded));
}

// The result data exists from the start, so the end-of-game methods can read it without a test. A
// null skill list leaves UseSkills empty.
BattleRoom::BattleRoom(int difficulty, const std::vector<int>* skills)
    : RoomResultData(std::make_unique<QoroGame::RoomResultData>()), _difficulty(difficulty) {
    AllCardsDic.reserve(200);
    if (skills) UseSkills = *skills;
}

void BattleRoom::LoadData(int level, LoadedCallback onLevelLoaded) {
    // The callback and level number are stored before the store is asked, so they are ready even
    // if it answers at once.
    _onLevelLoaded = std::move(onLevelLoaded);
    Level = level;
    // A weak pointer keeps a pending load from holding a replaced room alive; if that room is
    // gone, its callback is not called.
    std::weak_ptr<BattleRoom> self = weak_from_this();
    LevelDataConfig::Instance().GetConfig(level, [self](const std::optional<std::string>& text) {
        if (auto room = self.lock()) room->OnLevelLoaded(text);
    });
}

namespace {
bool IsBlank(const std::optional<std::string>& text) {
    // all_of is true for an empty range, so "" counts as blank. The unsigned char matters because
    // isspace is undefined for negative values.
    return !text || std::all_of(text->begin(), text->end(), [](unsigned char c) { return std::isspace(c); });
}

// The first seed from stage k on whose text occurs nowhere in the used-seed
// text; the test is on text, so 12 counts as used once 123 is stored.
std::optional<int> PickUnusedSeed(const LevelData& level, int difficulty, const std::string& used) {
    const auto& seeds = level.Seeds;
    const auto& stages = level.SeedStage;
    auto count = static_cast<int>(stages.size());
    auto clampIndex = [&](int i) { return std::clamp(i, 0, static_cast<int>(seeds.size())); };
    // Needs at least one stage, which the caller checks, since clamp requires an upper bound of 0
    // or more. With stages {0, 3} and five seeds, difficulty 0 tries seeds 0 to 2 and then 3 to 4;
    // difficulty 7 is clamped to stage 1.
    for (int d = std::clamp(difficulty, 0, count - 1); d < count; ++d) {
        int from = clampIndex(stages[static_cast<size_t>(d)]);
        int to =
            d + 1 < count ? clampIndex(stages[static_cast<size_t>(d) + 1]) : static_cast<int>(seeds.size());
        for (int i = from; i < to; ++i) {
            int seed = seeds[static_cast<size_t>(i)];
            if (used.find(std::to_string(seed)) == std::string::npos) return seed;
        }
    }
    // With the seeds from this stage on used up, the caller keeps its clock seed and stores
    // nothing.
    return std::nullopt;
}
}  // namespace

void BattleRoom::OnLevelLoaded(const std::optional<std::string>& jsonText) {
    auto self = weak_from_this().lock();  // the callback may replace this room
    auto answer = [this](bool loaded) {
        if (_onLevelLoaded) _onLevelLoaded(loaded);
    };
    if (IsBlank(jsonText)) return answer(false);
    std::unique_ptr<QoroGame::LevelData> level;
    try {
        level = QoroGame::LevelData::FromJson(*jsonText);
    } catch (const std::exception& e) {
        EzDebug::LogException(e);
        return answer(false);
    }
    if (!level) {
        EzDebug::LogError("level {0} text holds no level record", Level);
        return answer(false);
    }
    if (std::string error = level->Validate(); !error.empty()) {
        EzDebug::LogError("level {0} is invalid: {1}", Level, error);
        return answer(false);
    }
    // Assigned only after parsing and validation, so a failed load leaves the room's level
    // untouched.
    LevelData = std::move(level);

    int seed = GameEnv::ClockSeed();
    const auto& seeds = LevelData->Seeds;
    // A difficulty above 10000 picks a seed directly and skips the used-seed list: 10001 takes
    // seeds[0] and 10003 takes seeds[2]. An index past the end keeps the clock seed.
    if (!seeds.empty() && _difficulty > 10000) {
        auto index = static_cast<size_t>(_difficulty - 10001);
        if (index < seeds.size()) seed = seeds[index];
    } else if (!seeds.empty() && _difficulty >= 0 && !LevelData->SeedStage.empty()) {
        std::string key = platform::Format("level{0}Seeds", Level);
        std::string used = platform::PlayerPrefs::GetString(key, "");
        if (auto picked = PickUnusedSeed(*LevelData, _difficulty, used)) {
            seed = *picked;
            std::string text = std::to_string(seed);
            // The list grows by commas: "7" followed by seed 12 is stored as "7,12".
            platform::PlayerPrefs::SetString(key,
                                             used.empty() ? text : platform::Format("{0},{1}", used, text));
        }
    }
    InitSeed(seed);
    AddPipline(StartGamePipline::CreatePipline(*this));
    // Comes last because the callback may send the first request at once, and that needs the
    // generators and the pipeline.
    answer(true);
}

// Neither parses nor validates, and leaves the used-seed list alone; the level is taken as given
// along with its ownership.
void BattleRoom::SetData(int level, std::unique_ptr<QoroGame::LevelData> levelData, int seed,
                         LoadedCallback onLevelLoaded) {
    Level = level;
    LevelData = std::move(levelData);
    _onLevelLoaded = std::move(onLevelLoaded);
    InitSeed(seed);
    AddPipline(StartGamePipline::CreatePipline(*this));
    if (_onLevelLoaded) _onLevelLoaded(true);
}

void BattleRoom::InitSeed(int seed) {
    EzDebug::Log("Battle room random seed is {0}", seed);
    Seed = seed;
    // Separate generators from one seed keep their draws independent: an extra streak draw does
    // not shift the table. TimeRandom uses the clock instead, so its draws are not repeated by
    // replaying the seed.
    GenTableRandom = std::make_unique<Pcg::Random>(seed);
    StreakRandom = std::make_unique<Pcg::Random>(seed);
    BottomChangeRandom = std::make_unique<Pcg::Random>(seed);
    TimeRandom = std::make_unique<Pcg::Random>(GameEnv::ClockSeed());
}

void BattleRoom::AddPipline(std::unique_ptr<IPipline> pipline) {
    int id = pipline->Id();
    // Tested before the resize, because a negative id cast to size_t would ask for an enormous
    // vector.
    if (id < 0 || id > kMaxPiplineId)
        throw std::out_of_range(platform::Format("pipline id {0} is outside 0 to {1}", id, kMaxPiplineId));
    auto index = static_cast<size_t>(id);
    // Gaps are filled with null: registering id 20 first makes 21 slots, and GetPipline(15) then
    // answers null.
    if (index >= _piplines.size()) _piplines.resize(index + 1);
    if (_piplines[index])
        throw std::logic_error(platform::Format("a pipline for request {0} is already registered", id));
    _piplines[index] = std::move(pipline);
}

IPipline* BattleRoom::GetPipline(int id) const {
    auto index = static_cast<size_t>(id);  // a negative id wraps past the end
    return index < _piplines.size() ? _piplines[index].get() : nullptr;
}

// Returns the pipeline unregistered; it serves requests only once AddPipline has taken it.
std::unique_ptr<IPipline> BattleRoom::CreateShowBottomPipline(BattleRoom& room) {
    auto p = std::make_unique<SamplePipline>(static_cast<int>(RequestType::ShowBottom), room);
    p->AddSystem(std::make_unique<BottomSystem>(room));
    return p;
}

namespace {
// The deal requests, in the one order the scripts send them; -1 for a move.
int DealStep(int type) {
    switch (static_cast<RequestType>(type)) {
        case RequestType::ShowTable:
            return 0;
        case RequestType::ShowBottom:
            return 1;
        case RequestType::DealOver:
            return 2;
        default:
            return -1;
    }
}
}  // namespace

bool BattleRoom::ProcessRequest(const RequestPtr& request) {
    // Every false answer carries an error code, so callers need only one test.
    if (State == GameState::Over) {
        request->set_IsSuccess(false);
        return false;
    }
    auto self = weak_from_this().lock();  // the scripts may start a new room from inside
    request->Context = this;
    IPipline* pipline = GetPipline(request->ReqType);
    if (!pipline) {
        EzDebug::LogError("can't find pipline to process request {0}", RequestTypeName(request->ReqType));
        request->set_IsSuccess(false);
        return false;
    }
    // Each deal step runs once and in turn: dealing the table, the pile or the
    // first card again would put cards into play twice.
    int dealStep = DealStep(request->ReqType);
    // With no step served yet, ShowBottom is step 1 against a count of 0 and is refused without
    // running its pipeline.
    if (dealStep >= 0 && dealStep != _dealSteps)
        request->set_IsSuccess(false);
    else {
        // Restored after: a script may send a request while it handles the answer to another.
        const RequestPtr* outer = std::exchange(_served, &request);
        RunPipline(*pipline, *request);
        // Reached even when a system throws, because RunPipline catches everything and turns it
        // into an error code.
        _served = outer;
    }
    // Any nonzero code is a refusal, so a pipeline can refuse with its own code, such as
    // NotEnoughTopCards.
    if (!request->IsSuccess()) {
        EzDebug::LogRefusal(platform::Format("Request {0} not success with err code {1}", request->ReqType,
                                             ResultCodeName(request->ResultCode())));
        return false;
    }
    // Only a success counts, so a refused step can be sent again. Counting must precede
    // HandleResponse, since the scripts may send the next deal request from inside it.
    if (dealStep >= 0) ++_dealSteps;
    if (auto& appended = request->AppendResponseList) {
        auto& list = request->Response->ChildOpList;
        for (ResponsePtr& op : *appended) list.push_back(std::move(op));
        // Clears the list of moved-out, now empty pointers.
        appended.reset();
    }
    if (IGameApi* api = IGameApi::Bound()) api->HandleResponse(request->Response);
    return true;
}

void BattleRoom::RunPipline(IPipline& pipline, Request& request) {
    // The rule systems refuse what they can foresee before they change
    // anything; a fault that still escapes one is a defect, kept inside the
    // room so that the scripts only see a refused request.
    try {
        pipline.Process(request);
    } catch (const std::exception& e) {
        EzDebug::LogException(e);
        request.set_IsSuccess(false);
    } catch (...) {
        EzDebug::LogError("request {0} failed with an unknown fault", RequestTypeName(request.ReqType));
        request.set_IsSuccess(false);
    }
}

// The pipeline is chosen by the old request's type: undoing a ClickCard runs Unprocess on pipeline
// 20, not 30. It receives the undo request, which leads to the old one through OldRequest.
void BattleRoom::UndoRequest(Request& undoRequest) {
    if (!undoRequest.OldRequest) return;
    int type = undoRequest.OldRequest->ReqType;
    if (IPipline* pipline = GetPipline(type))
        pipline->Unprocess(undoRequest);
    else
        EzDebug::LogError("can't find pipline to process request {0}", type);
}

BaseCard* BattleRoom::CurrentCard() const {
    if (!RoomCoreCardStack || RoomCoreCardStack->empty()) return nullptr;
    return RoomCoreCardStack->back();
}

void BattleRoom::set_CurrentCard(BaseCard* card) {
    if (!RoomCoreCardStack) {
        RoomCoreCardStack.emplace();
        RoomCoreCardStack->reserve(40);
        EzDebug::LogError("ERROR: RoomCoreCardStack must created before use");
    }
    // The size is read before the push, so it equals the card's index in the stack: the fourth
    // card gets 3.
    card->ChangePileData(PileData::CreateCorePileData(static_cast<int>(RoomCoreCardStack->size())));
    RoomCoreCardStack->push_back(card);
}

// The check comes before the removal, so a mismatch throws with the stack unchanged. The card
// stays registered in AllCardsDic and its pile data is left as it was, so placing it elsewhere is
// up to the caller.
BaseCard* BattleRoom::PopCurrentCard(int uid) {
    BaseCard* top = CurrentCard();
    if (!top || top->Uid() != uid)
        throw std::logic_error(platform::Format("card {0} is not on top of the foundation", uid));
    RoomCoreCardStack->pop_back();
    return top;
}

void BattleRoom::Finish() {
    State = GameState::Over;
    Release();
}

std::shared_ptr<QoroGameFinishedRes> BattleRoom::OnGameWin() {
    QoroGame::RoomResultData& result = *RoomResultData;
    // Copied, not referenced, and read before Finish, which drops the level data.
    Vector2Int reward = LevelData ? LevelData->remainCardsReward : Vector2Int{};
    if (RoomBottomData) {
        // The reward for the remaining pile is added before the answer is built, so it counts
        // towards both the coins and the stars.
        result.GameWon += RoomBottomData->GetRecoveryCardRewardCoin(reward);
        result.AddStarScore(RoomBottomData->GetRecoveryCardRewardScore());
    }
    EzDebug::Log("game result score {0}", result.Score());
    result.HitScoreTool.BreakHit();
    const Vector3Int& stars = result.StarScore;
    const Vector3Int& runs = result.HitScoreTool.HitReocrds;
    auto res = MakeRecord<QoroGameFinishedRes>(
        true, GameUtil::GetGameStar(stars.x, stars.y, stars.z, result.Score()), result.GameWon, 10, reward.x,
        reward.y, runs.x, runs.y, runs.z);
    Finish();
    return res;
}

// Answers with no win and zero stars, and adds no reward for the remaining pile, but still reports
// the coins in GameWon.
ResponsePtr BattleRoom::OnClickEndGame() {
    const Vector3Int& runs = RoomResultData->HitScoreTool.HitReocrds;
    auto res =
        MakeRecord<QoroGameFinishedRes>(false, 0, RoomResultData->GameWon, 0, 0, 0, runs.x, runs.y, runs.z);
    Finish();
    return res;
}

ResponsePtr BattleRoom::OnClickQuit() {
    auto res = MakeRecord<QoroCommonResponse>(OperationType::GameOp, GameEventType::QuitGame);
    Finish();
    return res;
}

// May run twice, once from Finish and again when NewBattleRoom replaces the room, so each step
// tolerates data that is already gone.
void BattleRoom::Release() {
    LevelData.reset();
    if (LevelDataAssetRef) {
        LevelDataAssetRef->Release();
        LevelDataAssetRef.reset();
    }
}

BaseCard* BattleRoom::RegisterCard(std::unique_ptr<BaseCard> card) {
    // Taken first because the move below empties card. The plain pointer stays good while
    // AllCardsDic keeps the entry, even when the map grows.
    BaseCard* raw = card.get();
    if (!AllCardsDic.emplace(raw->Uid(), std::move(card)).second)
        throw std::logic_error("card uid " + std::to_string(raw->Uid()) + " is taken");
    return raw;
}

// Answers false until the table exists, so pipelines that depend on card types have to be built
// after it.
bool BattleRoom::HasCardType(CardType type) const {
    if (!RoomTableData) return false;
    const auto& types = RoomTableData->CardTypeList;
    return std::find(types.begin(), types.end(), static_cast<int>(type)) != types.end();
}

bool BattleRoom::HasSkill(int skillId) const {
    return std::find(UseSkills.begin(), UseSkills.end(), skillId) != UseSkills.end();
}

}  // namespace QoroGame
