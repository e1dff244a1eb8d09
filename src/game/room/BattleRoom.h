#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "assets/EzTextAsset.h"
#include "game/cards/BaseCard.h"
#include "game/data/RoomBombData.h"
#include "game/data/RoomBottomData.h"
#include "game/data/RoomChangeData.h"
#include "game/data/RoomResultData.h"
#include "game/deck/CardGroup.h"
#include "game/level/LevelData.h"
#include "game/pcg/Random.h"
#include "game/pipeline/IPipline.h"
#include "game/response/CardResponses.h"
#include "game/response/GameResponses.h"
#include "game/response/Request.h"
#include "game/room/GameState.h"
#include "game/streak/RoomStreakData.h"
#include "game/table/RoomTableData.h"

namespace QoroGame {

// The one live game: the level, the seeded generators, every card and the
// records of table, piles, streaks and results, the pipelines serving the
// requests and the moves that can be undone. Everything happens inside the
// scripts' calls, on the main thread.
class BattleRoom : public std::enable_shared_from_this<BattleRoom> {
  public:
    using LoadedCallback = std::function<void(bool)>;

    static BattleRoom* Instance() { return _instance.get(); }
    // Replaces the current room and asks the level store for the level.
    static void NewBattleRoom(int level, int difficulty, const std::vector<int>* skills,
                              LoadedCallback onLevelLoaded);
    static void ResetForTests() { _instance.reset(); }

    BattleRoom(int difficulty, const std::vector<int>* skills);

    void LoadData(int level, LoadedCallback onLevelLoaded);
    // Parses the level, chooses the seed and registers the start-game pipeline.
    void OnLevelLoaded(const std::optional<std::string>& jsonText);
    // Bypasses the level store.
    void SetData(int level, std::unique_ptr<QoroGame::LevelData> levelData, int seed,
                 LoadedCallback onLevelLoaded);
    void InitSeed(int seed);
    // Pipeline ids are request types.
    static constexpr int kMaxPiplineId = 255;
    void AddPipline(std::unique_ptr<IPipline> pipline);
    IPipline* GetPipline(int id) const;
    static std::unique_ptr<IPipline> CreateShowBottomPipline(BattleRoom& room);

    // Runs the request through its pipeline; a success reaches the scripts.
    // Never throws: a refused request answers false with an error code.
    bool ProcessRequest(const RequestPtr& request);
    // The owner of the request ProcessRequest is serving, or null for a
    // request not served that way.
    RequestPtr ServedRequest(const Request& request) const {
        return _served && _served->get() == &request ? *_served : nullptr;
    }
    void UndoRequest(Request& undoRequest);

    // The top of the foundation pile, or null.
    BaseCard* CurrentCard() const;
    void set_CurrentCard(BaseCard* card);
    // Takes the top card off the foundation for an undo; it must be the card
    // with that uid.
    BaseCard* PopCurrentCard(int uid);

    std::shared_ptr<QoroGameFinishedRes> OnGameWin();
    ResponsePtr OnClickEndGame();
    ResponsePtr OnClickQuit();
    void Release();

    // Takes ownership of a new card of the room.
    BaseCard* RegisterCard(std::unique_ptr<BaseCard> card);

    // What decides the links of the pipelines.
    bool HasCardType(CardType type) const;
    bool HasSkill(int skillId) const;
    bool StreaksOn() const {
        return !LevelData || !LevelData->GuideData || !LevelData->GuideData->CloseStreak;
    }

    int Level = 0;
    std::unique_ptr<EzTextAsset> LevelDataAssetRef;  // released by Release; the level store does not use it
    std::unique_ptr<QoroGame::LevelData> LevelData;  // dropped at the end of the game
    GameState State = GameState::ToBegin;
    int Seed = 0;
    std::unique_ptr<Pcg::Random> GenTableRandom, StreakRandom, BottomChangeRandom, TimeRandom;
    std::unique_ptr<QoroGame::CardGroup> CardGroup;
    std::unordered_map<int, std::unique_ptr<BaseCard>> AllCardsDic;
    std::unique_ptr<QoroGame::RoomTableData> RoomTableData;
    std::unique_ptr<QoroGame::RoomBottomData> RoomBottomData;
    std::optional<std::vector<BaseCard*>> RoomCoreCardStack;  // the foundation; top last
    std::unique_ptr<QoroGame::RoomStreakData> RoomStreakData;
    std::vector<RequestPtr> OperationStack;  // newest last
    std::unique_ptr<QoroGame::RoomResultData> RoomResultData;
    std::unique_ptr<QoroGame::RoomBombData> RoomBombData;
    std::unique_ptr<QoroGame::RoomChangeData> RoomChangeData;
    std::vector<int> UseSkills;

  private:
    void Finish();
    void RunPipline(IPipline& pipline, Request& request);

    static inline std::shared_ptr<BattleRoom> _instance;
    // By request type, which is a small number: found without a search on every request.
    std::vector<std::unique_ptr<IPipline>> _piplines;
    int _difficulty;
    int _dealSteps = 0;                   // deal requests served so far, of ShowTable, ShowBottom, DealOver
    const RequestPtr* _served = nullptr;  // set while ProcessRequest runs a pipeline
    LoadedCallback _onLevelLoaded;
};

}  // namespace QoroGame
