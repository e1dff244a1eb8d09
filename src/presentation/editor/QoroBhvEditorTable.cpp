/*
 * Deals a level record into layers, cards, slots, pools and locks, and reads that scene back into
 * a record. Deal checks the record before it creates objects, and places cards before pools
 * because pools look their members up in CardList. Save parses the asset again and replaces the
 * parts the scene holds: table cards first, which renumbers them, then slots and pools, which
 * refer to the new ids, then locks. PoolParent marks a dealt table for Save and the Add methods.
 * Clear must precede a second Deal, because Deal only appends to the layer and card lists.
 */
#include "presentation/editor/QoroBhvEditorTable.h"

#include <exception>
#include <stdexcept>

#include "framework/EzDebug.h"
#include "game/data/GameUtil.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Instantiate.h"
#include "platform/text/Format.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "presentation/editor/QoroBhvEditorTableLock.h"

using namespace QoroGame;
using platform::Format;
using platform::GameObject;
using platform::Ref;
using platform::Transform;

namespace {

constexpr const char* kDealFirst = "需要先发牌";

// A layer of an earlier deal that the designer deleted cannot take cards.
Transform* LayerAt(const std::vector<Ref<Transform>>& list, int index) {
    // The exception ends in the catch of Deal or Save, so saving with a deleted layer yields null
    // instead of a record that lacks that layer's cards.
    if (index < 0 || index >= static_cast<int>(list.size()) || !list[static_cast<size_t>(index)])
        throw std::logic_error(Format("editor layer {0} is missing", index));
    return list[static_cast<size_t>(index)].get();
}

// The cards of the kind T on the layer's direct children, in sibling order.
template <class T>
std::vector<T*> CardsIn(const Transform* layer) {
    // Callers depend on the child order: ids are handed out in it, and it decides which of two
    // siblings counts as the later, covering one.
    std::vector<T*> out;
    for (const auto& child : layer->gameObject()->children())
        if (!child->IsDestroyed())
            if (T* card = child->GetComponent<T>()) out.push_back(card);
    return out;
}

template <class T>
std::vector<QoroBhvEditorBaseCard*> Cleared(const std::vector<T*>& cards) {
    // CalculateDependency only adds links, so each card is cleared before it joins a pass. The
    // same table cards take part in two passes of one save.
    std::vector<QoroBhvEditorBaseCard*> out;
    for (T* c : cards) {
        c->Clear();
        out.push_back(c);
    }
    return out;
}

GameObject* NewRectObject(const char* name, Transform* parent) {
    return GameObject::CreateWith<platform::RectTransform>(name, parent);
}

}  // namespace

// --- Deal ---

void QoroBhvEditorTable::Deal() {
    if (!LevelDataAsset) {
        EzDebug::LogError("can't deal without leveldata");
        return;
    }
    try {
        // The chain stops at the first template that cannot be found, so one missing name is
        // logged per attempt.
        if (!ResolvePrefab(CardPrefab, "CardPrefab") ||
            !ResolvePrefab(SuperSkillCardPrefab, "SuperSkillCardPrefab") ||
            !ResolvePrefab(LayerPrefab, "Layer") || !ResolvePrefab(EmptyPrefab, "Empty") ||
            !ResolvePrefab(LockPrefab, "LockPrefab"))
            return;
        std::unique_ptr<LevelData> level = LevelData::FromJson(LevelDataAsset->text());
        if (!level) {
            EzDebug::LogError("can't deal: the level data is not a JSON object");
            return;
        }
        std::vector<int> depths;
        // Runs before the first Instantiate, so a refused level leaves the scene and the table's
        // fields for the level content as they were. It also fills depths, one entry per card in
        // cardArr order.
        if (!CheckDealable(*level, depths)) return;

        BottomNum = level->bottomNum;
        // A level without guide data leaves the current GuideData in place, so the pointer is not
        // replaced by null.
        if (level->GuideData) GuideData = level->GuideData;
        FlowerpotData = level->FlowerpotData();
        IsFlowerpot = FlowerpotData != nullptr;

        Transform* cardRoot = Instantiate(EmptyPrefab.get(), transform())->transform();
        cardRoot->gameObject()->set_name("CardRoot");
        Transform* superRoot = Instantiate(EmptyPrefab.get(), transform())->transform();
        superRoot->gameObject()->set_name("SkillSuperCardRoot");
        // Order 1 is the bottom layer and is appended first. The two lists grow together, so one
        // index means the same height in both.
        for (int order = 1; order <= LayerCount; ++order) {
            LayerList.emplace_back(CreateLayer(order, "Layer", cardRoot, true));
            SuperCardLayerList.emplace_back(CreateLayer(order, "SSlayer", superRoot, false));
        }
        for (size_t i = 0; i < level->cardArr.size(); ++i) CreateCard(level->cardArr[i], depths[i]);
        for (const auto& entry : level->SuperSkillCardArr) CreateSuperSkillCard(entry);

        // PoolParent is set only after the cards are placed. If a first deal throws earlier,
        // NeedsDeal still reports true and Save refuses the half-built table.
        GameObject* pools = NewRectObject("Pools", transform());
        pools->transform()->set_localScale(platform::Vector3::one());
        PoolParent = pools;
        CreateAllPool(*level);
        CreateLocks(*level);
    } catch (const std::exception& e) {
        EzDebug::LogException("can't deal", e);
    }
}

bool QoroBhvEditorTable::ResolvePrefab(Ref<GameObject>& prefab, const char* path) {
    if (prefab) return true;
    // A template found here is stored in the reference passed in, so later deals skip the lookup
    // while it stays alive.
    if (Transform* parent = transform()->parent())
        if (Transform* found = parent->Find(path)) prefab = found->gameObject();
    if (!prefab) EzDebug::LogError("can't find {0}", path);
    return static_cast<bool>(prefab);
}

// Level content is untrusted: a bad covering list would make the depths
// meaningless, and a depth or slot layer past the last layer has nowhere to go.
bool QoroBhvEditorTable::CheckDealable(const LevelData& level, std::vector<int>& depths) const {
    // An empty string means no problem was found. This has to pass before the depth loop below,
    // which follows the covering lists.
    if (std::string problem = level.Validate(LevelData::Purpose::Edit); !problem.empty()) {
        EzDebug::LogError("can't deal: {0}", problem);
        return false;
    }
    for (size_t i = 0; i < level.cardArr.size(); ++i) {
        int depth = GameUtil::GetParentLayerDepth(static_cast<int>(i), level.cardArr);
        // With 15 layers the deepest allowed depth is 14, which lands on index 0; depth 15 would
        // give index -1.
        if (depth >= LayerCount) {
            EzDebug::LogError("can't deal: card {0} lies {1} layers deep, past the last layer", i, depth);
            return false;
        }
        depths.push_back(depth);
    }
    for (const auto& entry : level.SuperSkillCardArr)
        if (entry.Layer < 0 || entry.Layer >= LayerCount) {
            EzDebug::LogError("can't deal: super card {0} is on layer {1}", entry.Id, entry.Layer);
            return false;
        }
    return true;
}

Transform* QoroBhvEditorTable::CreateLayer(int order, const std::string& prefix, Transform* parent,
                                           bool cardLayer) {
    // The name counts from the top and the sorting order from the bottom. Order 1 gives Layer_14
    // with sorting order 2 and SSlayer_14 with 1; order 15 gives Layer_0 with 30 and SSlayer_0
    // with 29. Slots thus sort just below the table cards of their own layer and above the cards
    // of the next lower one.
    GameObject* layer = Instantiate(LayerPrefab.get(), parent);
    layer->set_name(Format("{0}_{1}", prefix, LayerCount - order));
    if (auto* canvas = layer->GetComponent<platform::Canvas>())
        canvas->set_sortingOrder(cardLayer ? 2 * order : 2 * order - 1);
    return layer->transform();
}

void QoroBhvEditorTable::CreateCard(const CardData& entry, int depth) {
    // Depth counts from the top while LayerList starts at the bottom, hence the inversion: depth 0
    // goes to index 14 (Layer_0), depth 3 to index 11 (Layer_3).
    GameObject* go = Instantiate(CardPrefab.get(), LayerAt(LayerList, LayerCount - 1 - depth));
    go->set_name(Format("card_{0}", entry.id));
    auto* card = go->GetComponent<QoroBhvEditorCard>();
    if (!card) {
        EzDebug::LogError("can't find QoroBhvEditorCard bhv in card prefab");
        // The object already hangs in its layer, so it is destroyed at once; the remaining cards
        // are still dealt.
        platform::Engine::Current()->DestroyImmediate(go);
        return;
    }
    card->SetData(entry);
    CardList.emplace_back(card);
    card->Deal();
}

void QoroBhvEditorTable::CreateSuperSkillCard(const SuperSkillCardData& entry) {
    GameObject* go =
        Instantiate(SuperSkillCardPrefab.get(), LayerAt(SuperCardLayerList, LayerCount - 1 - entry.Layer));
    go->set_name(Format("SCard_{0}", entry.Id));
    auto* card = go->GetComponent<QoroBhvEditorSuperSkillCard>();
    if (!card) {
        EzDebug::LogError("can't find QoroBhvEditorSuperSkillCard bhv in super card prefab");
        platform::Engine::Current()->DestroyImmediate(go);
        return;
    }
    // The data goes in first because the slot's Deal reads position and rotation from it.
    card->SetData(entry);
    SuperCardList.emplace_back(card);
    card->Deal();
}

void QoroBhvEditorTable::CreateAllPool(const LevelData& level) {
    for (const auto& p : level.CardPoolList) CreateCardPool(&p);
    for (const auto& p : level.BombPoolList) CreateBombPool(&p);
    for (const auto& p : level.ChangePoolList) CreateChangePool(&p);
}

// Null data makes an empty pool with its default values; this is how AddCardPool uses it. The bomb
// and change pools work the same way.
void QoroBhvEditorTable::CreateCardPool(const CardPoolData* data) {
    auto* pool = NewRectObject("cardPool", PoolParent->transform())->AddComponent<QoroBhvEditorCardPool>();
    if (!data) return;
    pool->Content = data->content;
    SetCardObjList(pool->Cards, data->CardList);
}

void QoroBhvEditorTable::CreateBombPool(const BombPoolData* data) {
    auto* pool = NewRectObject("BombPool", PoolParent->transform())->AddComponent<QoroBhvEditorBombPool>();
    if (!data) return;
    pool->Turns = data->Turns;
    pool->Count = data->Count;
    SetCardObjList(pool->Cards, data->CardList);
}

void QoroBhvEditorTable::CreateChangePool(const ChangePoolData* data) {
    auto* pool =
        NewRectObject("ChangePool", PoolParent->transform())->AddComponent<QoroBhvEditorChangePool>();
    if (!data) return;
    pool->ChangeType = static_cast<ChangeCardType>(data->ChangeType);
    pool->Count = data->Count;
    SetCardObjList(pool->Cards, data->CardList);
}

void QoroBhvEditorTable::SetCardObjList(std::vector<Ref<QoroBhvEditorCard>>& cards,
                                        const std::vector<int>& ids) const {
    // Members keep the order of the id list. An id without a live card in CardList is skipped, and
    // the inner break takes the first match, so each listed id adds at most one card.
    for (int id : ids)
        for (const auto& card : CardList)
            if (card && card->id == id) {
                cards.push_back(card);
                break;
            }
}

void QoroBhvEditorTable::CreateLocks(const LevelData& level) {
    for (const auto& entry : level.lockList) {
        GameObject* go = Instantiate(LockPrefab.get(), transform());
        go->SetActive(true);
        auto* lock = go->GetComponent<QoroBhvEditorTableLock>();
        if (!lock) {
            EzDebug::LogError("can't find QoroBhvEditorTableLock bhv in lock prefab");
            platform::Engine::Current()->DestroyImmediate(go);
            // A template without the component costs this lock only; the loop goes on with the
            // next entry.
            continue;
        }
        lock->OnCreate(entry);
    }
}

// --- Editing ---

void QoroBhvEditorTable::Clear() {
    // Deal appends to these lists. Left-over entries would keep the low indexes, and LayerAt would
    // then pick layers of the previous deal.
    LayerList.clear();
    SuperCardLayerList.clear();
    CardList.clear();
    SuperCardList.clear();
    // References are collected first so that destruction does not happen while the child list is
    // being walked. Each one is tested again before use, in case it went away with an earlier one.
    // PoolParent needs no reset: its object is among these children, and its reference tests false
    // once that is destroyed.
    std::vector<Ref<GameObject>> children;
    for (const auto& c : gameObject()->children()) children.emplace_back(c.get());
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (*it) platform::Engine::Current()->DestroyImmediate(it->get());
    IsFlowerpot = false;
}

// Logs the reason itself, so callers just return when it is true.
bool QoroBhvEditorTable::NeedsDeal() const {
    if (PoolParent) return false;
    EzDebug::LogError(kDealFirst);
    return true;
}

void QoroBhvEditorTable::AddCardPool() {
    if (!NeedsDeal()) CreateCardPool(nullptr);
}

void QoroBhvEditorTable::AddBombPool() {
    if (!NeedsDeal()) CreateBombPool(nullptr);
}

void QoroBhvEditorTable::AddChangePool() {
    if (!NeedsDeal()) CreateChangePool(nullptr);
}

// --- Save ---

std::unique_ptr<LevelData> QoroBhvEditorTable::Save() {
    if (NeedsDeal()) return nullptr;
    if (!LevelDataAsset) {
        EzDebug::LogError("can't save without leveldata");
        return nullptr;
    }
    try {
        // Whatever the editor does not write keeps the asset's value.
        std::unique_ptr<LevelData> level = LevelData::FromJson(LevelDataAsset->text());
        if (!level) {
            EzDebug::LogError("can't save: the level data is not a JSON object");
            return nullptr;
        }
        level->bottomNum = BottomNum;
        // Must run before the slot and pool steps: it assigns the table card ids both of them
        // write, and fills savedCards_, without which SetCardIdList would drop every pool member.
        SaveAllCards(*level);
        SaveAllSuperSkillCards(*level);
        SaveAllPool(*level);
        SaveAllLock(*level);
        // The saved list holds one goal or none, depending on IsFlowerpot. Turning the flag off
        // removes the goal from the record but keeps FlowerpotData, so turning it on again before
        // the next deal restores it.
        level->FlowerpotList.clear();
        if (IsFlowerpot) {
            // A goal switched on in the editor starts empty.
            if (!FlowerpotData) FlowerpotData = std::make_shared<QoroGame::FlowerpotData>();
            level->FlowerpotList.push_back(FlowerpotData);
        }
        // The set holds raw pointers that mean something only during this save, so both the normal
        // and the failing exit empty it.
        savedCards_.clear();
        return level;
    } catch (const std::exception& e) {
        savedCards_.clear();
        EzDebug::LogException("can't save", e);
        return nullptr;
    }
}

void QoroBhvEditorTable::SaveAllCards(LevelData& level) {
    Layers layers;
    // Runs from the top layer down and drops empty layers, so neighbours in `layers` are the
    // nearest layers that hold cards. An empty layer therefore adds no depth.
    for (int i = LayerCount - 1; i >= 0; --i) {
        auto cards = CardsIn<QoroBhvEditorCard>(LayerAt(LayerList, i));
        if (!cards.empty()) layers.push_back(Cleared(cards));
    }
    // Numbering follows the same order in which cardArr is filled below, so a card's id equals its
    // index there.
    RegenCardId(layers);
    CalculateDependency<QoroBhvEditorCard>(layers);
    level.cardArr.clear();
    savedCards_.clear();
    for (const auto& layer : layers)
        for (QoroBhvEditorBaseCard* c : layer) {
            auto* card = static_cast<QoroBhvEditorCard*>(c);
            level.cardArr.push_back(card->GetCardData());
            savedCards_.insert(card);
        }
}

void QoroBhvEditorTable::RegenCardId(const Layers& layers) {
    // Numbers run on across layers: two cards on top get 0 and 1, three in the next layer get 2, 3
    // and 4. Ids from the previous deal are overwritten.
    int next = 0;
    for (const auto& layer : layers)
        for (QoroBhvEditorBaseCard* c : layer)
            if (auto* card = dynamic_cast<QoroBhvEditorCard*>(c)) card->id = next++;
}

// Layers top first. A card is covered by later siblings of its own layer and
// by the cards of every layer above; nearer layers are tried first and a card
// already covering through a chain is skipped, so only direct links remain.
template <class K>
void QoroBhvEditorTable::CalculateDependency(const Layers& layers) {
    for (size_t i = 1; i < layers.size(); ++i) {
        const auto& layer = layers[i];
        // Going from the last sibling to the first gives later siblings their links before earlier
        // ones are tested. Say 0, 1 and 2 of a layer handled here all overlap: 1 is linked under
        // 2, then 0 under 1, and 2 is skipped for 0 because it already covers it through 1. In the
        // other direction 0 could be linked to both.
        for (size_t j = layer.size(); j-- > 0;) {
            QoroBhvEditorBaseCard* c = layer[j];
            auto tryCover = [c](QoroBhvEditorBaseCard* p) {
                if (c->IsCross(*p) && !p->IsParent(c)) p->AddChild(c);
            };
            for (size_t k = j + 1; k < layer.size(); ++k) tryCover(layer[k]);
            for (size_t m = i; m-- > 0;)
                for (QoroBhvEditorBaseCard* p : layers[m]) tryCover(p);
        }
    }
    // Writing waits until all links exist, because a card gains children while the layers below it
    // are handled. K restricts writing to one kind: the slot pass links table cards as well but
    // leaves their saved entries alone.
    for (const auto& layer : layers)
        for (QoroBhvEditorBaseCard* c : layer)
            if (dynamic_cast<K*>(c)) c->SaveDependency();
}

void QoroBhvEditorTable::SaveAllSuperSkillCards(LevelData& level) {
    // Both kinds are linked together here, since a slot can be covered by table cards and by other
    // slots. At each height the table cards go in ahead of the slots, matching the sorting orders
    // set by CreateLayer, so a card can cover a slot of its own layer but not the reverse.
    Layers combined;
    std::vector<std::vector<QoroBhvEditorSuperSkillCard*>> superLayers;
    for (int i = LayerCount - 1; i >= 0; --i) {
        auto cards = CardsIn<QoroBhvEditorCard>(LayerAt(LayerList, i));
        if (!cards.empty()) combined.push_back(Cleared(cards));
        auto supers = CardsIn<QoroBhvEditorSuperSkillCard>(LayerAt(SuperCardLayerList, i));
        if (!supers.empty()) combined.push_back(Cleared(supers));
        // Empty slot layers are kept here, unlike in `combined`, because GenSuperCardDataArr takes
        // the position in this list as the layer number.
        superLayers.push_back(std::move(supers));
    }
    // Slots need their new ids before the dependency pass, which writes those ids into other
    // slots' lists. The entries are copied out only after that pass, as it fills their parent and
    // child lists.
    std::vector<QoroBhvEditorSuperSkillCard*> saved = GenSuperCardDataArr(superLayers);
    CalculateDependency<QoroBhvEditorSuperSkillCard>(combined);
    level.SuperSkillCardArr.clear();
    for (const auto* card : saved) level.SuperSkillCardArr.push_back(card->CardData);
}

std::vector<QoroBhvEditorSuperSkillCard*> QoroBhvEditorTable::GenSuperCardDataArr(
    const std::vector<std::vector<QoroBhvEditorSuperSkillCard*>>& superLayers) {
    std::vector<QoroBhvEditorSuperSkillCard*> out;
    int next = 0;
    for (size_t layer = 0; layer < superLayers.size(); ++layer)
        for (QoroBhvEditorSuperSkillCard* card : superLayers[layer]) {
            card->CardData.Id = next++;
            // Layer 0 is the top, the same count CreateSuperSkillCard inverts: a slot at list
            // index 12 is saved as layer 2, and 15 - 1 - 2 leads back to 12.
            card->CardData.Layer = static_cast<int>(layer);
            card->SaveLocation();
            out.push_back(card);
        }
    return out;
}

void QoroBhvEditorTable::SaveAllPool(LevelData& level) const {
    // The lists are rebuilt from the components under PoolParent, so a pool deleted in the scene
    // disappears from the record and an added one joins it.
    level.CardPoolList.clear();
    level.BombPoolList.clear();
    level.ChangePoolList.clear();
    for (const auto* p : PoolParent->GetComponentsInChildren<QoroBhvEditorCardPool>())
        level.CardPoolList.push_back(SaveCardPool(*p));
    for (const auto* p : PoolParent->GetComponentsInChildren<QoroBhvEditorBombPool>())
        level.BombPoolList.push_back(SaveBombPool(*p));
    for (const auto* p : PoolParent->GetComponentsInChildren<QoroBhvEditorChangePool>())
        level.ChangePoolList.push_back(SaveChangePool(*p));
}

CardPoolData QoroBhvEditorTable::SaveCardPool(const QoroBhvEditorCardPool& pool) const {
    CardPoolData data;
    data.content = pool.Content;
    SetCardIdList(data.CardList, pool.Cards);
    return data;
}

BombPoolData QoroBhvEditorTable::SaveBombPool(const QoroBhvEditorBombPool& pool) const {
    BombPoolData data;
    data.Turns = pool.Turns;
    data.Count = pool.Count;
    SetCardIdList(data.CardList, pool.Cards);
    return data;
}

ChangePoolData QoroBhvEditorTable::SaveChangePool(const QoroBhvEditorChangePool& pool) const {
    ChangePoolData data;
    data.ChangeType = static_cast<int>(pool.ChangeType);
    data.Count = pool.Count;
    SetCardIdList(data.CardList, pool.Cards);
    return data;
}

// A member deleted from the table, or moved out of its layers, has no id in
// this save; naming it would point the pool at another card or at none.
void QoroBhvEditorTable::SetCardIdList(std::vector<int>& ids,
                                       const std::vector<Ref<QoroBhvEditorCard>>& cards) const {
    for (const auto& card : cards)
        if (card && savedCards_.count(card.get())) ids.push_back(card->id);
}

void QoroBhvEditorTable::SaveAllLock(LevelData& level) const {
    level.lockList.clear();
    // A lock whose Save returns nothing, because it has no condition icons, is left out of the
    // record.
    for (const auto* lock : gameObject()->GetComponentsInChildren<QoroBhvEditorTableLock>())
        if (auto data = lock->Save()) level.lockList.push_back(std::move(*data));
}
