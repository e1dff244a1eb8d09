#pragma once
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "game/level/LevelData.h"
#include "platform/addressables/TextAsset.h"
#include "platform/engine/GameObject.h"
#include "presentation/editor/QoroBhvEditorBombPool.h"
#include "presentation/editor/QoroBhvEditorCard.h"
#include "presentation/editor/QoroBhvEditorCardPool.h"
#include "presentation/editor/QoroBhvEditorChangePool.h"
#include "presentation/editor/QoroBhvEditorSuperSkillCard.h"

// The level editor's table: deals a level record into scene objects the
// designer can move, add and delete, and turns the scene back into a record,
// finding from the placed cards which card covers which. Writing the record
// is the caller's job.
//
// A table card's layer is its covering depth, so it is never stored: after a
// save and a new deal each card sits in the layer its covering chain gives it.
class QoroBhvEditorTable : public platform::Behaviour {
  public:
    static constexpr int LayerCount = 15;

    // Templates; unset ones are looked up by name among the table's siblings.
    platform::Ref<platform::GameObject> CardPrefab;
    platform::Ref<platform::GameObject> SuperSkillCardPrefab;
    platform::Ref<platform::GameObject> LayerPrefab;
    platform::Ref<platform::GameObject> EmptyPrefab;
    platform::Ref<platform::GameObject> LockPrefab;

    platform::Ref<platform::TextAsset> LevelDataAsset;  // the level's JSON
    int BottomNum = 0;
    // Bottom layer first: index 0 is Layer_14, index 14 is Layer_0.
    std::vector<platform::Ref<platform::Transform>> LayerList;
    std::vector<platform::Ref<platform::Transform>> SuperCardLayerList;
    std::vector<platform::Ref<QoroBhvEditorCard>> CardList;
    std::vector<platform::Ref<QoroBhvEditorSuperSkillCard>> SuperCardList;
    bool IsFlowerpot = false;
    std::shared_ptr<QoroGame::FlowerpotData> FlowerpotData;
    platform::Ref<platform::GameObject> PoolParent;  // "Pools", once dealt
    QoroGame::GuideDataPtr GuideData = std::make_shared<QoroGame::GuideData>();

    void Deal();
    // The record of what the scene shows; null, with the reason logged, when
    // nothing was dealt or the level asset cannot be read.
    std::unique_ptr<QoroGame::LevelData> Save();
    void Clear();
    void AddCardPool();
    void AddBombPool();
    void AddChangePool();

  private:
    using Layers = std::vector<std::vector<QoroBhvEditorBaseCard*>>;

    bool ResolvePrefab(platform::Ref<platform::GameObject>& prefab, const char* path);
    bool CheckDealable(const QoroGame::LevelData& level, std::vector<int>& depths) const;
    platform::Transform* CreateLayer(int order, const std::string& prefix, platform::Transform* parent,
                                     bool cardLayer);
    void CreateCard(const QoroGame::CardData& entry, int depth);
    void CreateSuperSkillCard(const QoroGame::SuperSkillCardData& entry);
    void CreateAllPool(const QoroGame::LevelData& level);
    void CreateLocks(const QoroGame::LevelData& level);
    void CreateCardPool(const QoroGame::CardPoolData* data);
    void CreateBombPool(const QoroGame::BombPoolData* data);
    void CreateChangePool(const QoroGame::ChangePoolData* data);
    bool NeedsDeal() const;

    void SaveAllCards(QoroGame::LevelData& level);
    void SaveAllSuperSkillCards(QoroGame::LevelData& level);
    void SaveAllPool(QoroGame::LevelData& level) const;
    void SaveAllLock(QoroGame::LevelData& level) const;
    QoroGame::CardPoolData SaveCardPool(const QoroBhvEditorCardPool& pool) const;
    QoroGame::BombPoolData SaveBombPool(const QoroBhvEditorBombPool& pool) const;
    QoroGame::ChangePoolData SaveChangePool(const QoroBhvEditorChangePool& pool) const;
    void SetCardObjList(std::vector<platform::Ref<QoroBhvEditorCard>>& cards,
                        const std::vector<int>& ids) const;
    void SetCardIdList(std::vector<int>& ids,
                       const std::vector<platform::Ref<QoroBhvEditorCard>>& cards) const;
    static void RegenCardId(const Layers& layers);
    template <class K>
    static void CalculateDependency(const Layers& layers);
    static std::vector<QoroBhvEditorSuperSkillCard*> GenSuperCardDataArr(
        const std::vector<std::vector<QoroBhvEditorSuperSkillCard*>>& superLayers);

    // The table cards written by the save in progress; pools name no others.
    std::unordered_set<const QoroBhvEditorCard*> savedCards_;
};
