/*
 * Registers the data that the card game hands to Lua: cards, locks, guide and game records, and
 * then the responses that describe what an operation did. Members held by value, such as a card
 * face or a cost, go out through Copy, which gives the script an object of its own. BindRecords is
 * the entry point and works from the bottom up: small values, the records that use them, the
 * response base class, the response groups derived from it, and at the end the outer QoroResponse.
 * Responses can hold further responses in ChildOpList, so a script walks them as a tree.
 */
#include <memory>

#include "game/level/FlowerpotData.h"
#include "game/level/GuideData.h"
#include "game/level/VectorInt.h"
#include "game/records/LuaCardData.h"
#include "game/records/LuaGameData.h"
#include "game/records/LuaLockData.h"
#include "game/records/LuaStreakBonusData.h"
#include "game/response/CardResponses.h"
#include "game/response/GameResponses.h"
#include "game/response/QoroResponse.h"
#include "game/response/SkillResponses.h"
#include "game/response/StreakResponses.h"
#include "scripting/LuaBindings.h"
#include "scripting/lua/Bindings.h"
#include "scripting/lua/Box.h"

using namespace QoroGame;

namespace {

// A getter for a member held by value (a card face, a cost, an int vector):
// the scripts get a copy, as they would of any small value. A new copy each
// read, so its box skips the identity cache.
template <class T, class M>
auto Copy(M T::*member) {
    // Only the member pointer is captured; the record comes in at each read. The script's object
    // is detached from the record: changing num on a card read from cardInfo alters that copy, and
    // the next read shows the old number again. The copy may also outlive the record it came from.
    return [member](T& self) { return lua::Fresh<M>{std::make_shared<M>(self.*member)}; };
}

void BindValues(lua_State* L) {
    // Neither vector class gets a New here, so scripts receive these objects from records and
    // responses.
    lua::Class<Vector2Int>(L, "Vector2Int").Field("x", &Vector2Int::x).Field("y", &Vector2Int::y);
    lua::Class<Vector3Int>(L, "Vector3Int")
        .Field("x", &Vector3Int::x)
        .Field("y", &Vector3Int::y)
        .Field("z", &Vector3Int::z);

    // UniqueNum is distinct per face as long as num stays within 0 to 12: num 4 with color 2 gives
    // 4 + 26 = 30, and the empty card gives -1 - 13 = -14, outside the range of real cards. Empty
    // is bound as a copy, so a script that writes to it leaves the C++ constant as it was. The
    // name lists are built from the whole C++ arrays and follow their length.
    lua::Class<LuaCardInfo>(L, "LuaCardInfo")
        .Static(
            "New", [](int num, int color) { return std::make_shared<LuaCardInfo>(num, color); },
            "(num, color)")
        .Field("num", &LuaCardInfo::num)
        .Field("color", &LuaCardInfo::color)
        .Getter<&LuaCardInfo::IsEmpty>("IsEmpty", "num is -1")
        .Getter<&LuaCardInfo::UniqueNum>("UniqueNum", "num + 13 * color")
        .Getter<&LuaCardInfo::IsRed>("IsRed")
        .Getter<&LuaCardInfo::IsBlack>("IsBlack")
        .Method<&LuaCardInfo::ToString>("ToString")
        .Constant("Empty", std::make_shared<LuaCardInfo>(LuaCardInfo::Empty), "no card: num and color -1")
        .Constant(
            "CardNumStr",
            std::vector<std::string>(std::begin(LuaCardInfo::CardNumStr), std::end(LuaCardInfo::CardNumStr)),
            "the number names, num 0 first")
        .Constant("CardColorStr",
                  std::vector<std::string>(std::begin(LuaCardInfo::CardColorStr),
                                           std::end(LuaCardInfo::CardColorStr)),
                  "the colour names, color 0 first");

    // The price depends on how often the item was used: the first use costs First, the second
    // Second, and the third and later ones Final. A fifth use therefore costs the same as the
    // third.
    lua::Class<LuaConsumeData>(L, "LuaConsumeData")
        .Field("First", &LuaConsumeData::First)
        .Field("Second", &LuaConsumeData::Second)
        .Field("Final", &LuaConsumeData::Final, "coins of every use after the second");
}

void BindScriptRecords(lua_State* L) {
    // ParentIndexArr lists only what still covers the card, so an empty list means that nothing
    // lies on it any more.
    lua::Class<LuaCardPileExtraData>(L, "LuaCardPileExtraData")
        .Field("DealOrder", &LuaCardPileExtraData::DealOrder)
        .Field("CardPosX", &LuaCardPileExtraData::CardPosX)
        .Field("CardPosY", &LuaCardPileExtraData::CardPosY)
        .Field("Rotate", &LuaCardPileExtraData::Rotate, "degrees")
        .Field("Positive", &LuaCardPileExtraData::Positive)
        .Field("ParentLayerDepth", &LuaCardPileExtraData::ParentLayerDepth)
        .Field("ParentIndexArr", &LuaCardPileExtraData::ParentIndexArr, "level ids still covering the card");

    // The meaning of IntParam depends on the type of the card it belongs to: 3 is three turns on a
    // bomb but three released cards on a bonus card. Read cardType before using it.
    lua::Class<LuaCardExtraData>(L, "LuaCardExtraData")
        .Field("IntParam", &LuaCardExtraData::IntParam,
               "bomb: configured turns; change: direction; bonus: released cards")
        .Field("StringParam", &LuaCardExtraData::StringParam);

    // PileExtraData and ExtraData are filled only for the cards named in their help texts, so
    // check pileType or cardType before reaching into them. The positive field stays at the
    // configured side; the face a card shows after a flip comes from QoroFlipCardRes. There is no
    // setter for cardInfo here, and reading it yields a detached copy.
    lua::Class<LuaCardData>(L, "LuaCardData")
        .Static<&LuaCardData::SortByPileIndex>("SortByPileIndex")
        .Field("uid", &LuaCardData::uid)
        .Field("cardType", &LuaCardData::cardType)
        .Field("positive", &LuaCardData::positive, "face up by configuration, not the current face")
        .Getter("cardInfo", Copy(&LuaCardData::cardInfo), "a copy")
        .Field("pileType", &LuaCardData::pileType)
        .Field("pileIndex", &LuaCardData::pileIndex)
        .Field("PileExtraData", &LuaCardData::PileExtraData, "table cards only")
        .Field("ExtraData", &LuaCardData::ExtraData, "bomb, change and bonus cards only");

    // ConditionArr keeps patterns that are already met, so its length does not tell how many
    // remain. A newly met one is announced by UnlockId in QoroEliminateCardRes. Parents, in
    // contrast, holds only locks that are still closed, and is empty once no closed lock encloses
    // this one.
    lua::Class<LuaLockData>(L, "LuaLockData")
        .Field("Uid", &LuaLockData::Uid)
        .Field("Pos", &LuaLockData::Pos)
        .Field("LockRange", &LuaLockData::LockRange)
        .Field("ConditionArr", &LuaLockData::ConditionArr, "every configured pattern, met or not")
        .Field("Parents", &LuaLockData::Parents, "enclosing locks still closed")
        .Field("Children", &LuaLockData::Children);

    // Progress has one entry per hit, so three hits give three entries. Before the first hit it is
    // nil and not an empty list, so a script must test it before taking its length.
    lua::Class<LuaStreakBonusData>(L, "LuaStreakBonusData")
        .Field("Id", &LuaStreakBonusData::Id)
        .Field("BonusType", &LuaStreakBonusData::BonusType)
        .Field("NextBonusType", &LuaStreakBonusData::NextBonusType)
        .Field("TargetNum", &LuaStreakBonusData::TargetNum)
        .Field("CurrentNum", &LuaStreakBonusData::CurrentNum)
        .Field("Progress", &LuaStreakBonusData::Progress, "colour class per hit; nil without hits");

    lua::Class<FlowerpotTaskData>(L, "FlowerpotTaskData")
        .Field("TaskType", &FlowerpotTaskData::TaskType)
        .Field("Num", &FlowerpotTaskData::Num)
        .Field("RewardShowId", &FlowerpotTaskData::RewardShowId)
        .Field("RewardItemId", &FlowerpotTaskData::RewardItemId)
        .Field("RewardNum", &FlowerpotTaskData::RewardNum);

    // The task class is registered just before, as a pot refers to its tasks through TaskList and
    // GetTask.
    lua::Class<FlowerpotData>(L, "FlowerpotData")
        .Field("FlowerId", &FlowerpotData::FlowerId)
        .Field("TaskList", &FlowerpotData::TaskList)
        .Getter<&FlowerpotData::TaskCount>("TaskCount")
        .Method<&FlowerpotData::GetTask>("GetTask");

    // The Close flags are negative: true takes a feature away and false leaves it available.
    // CloseStreak has an effect beyond this record, since StreakBonusData in LuaGameData is nil
    // when the guide closes streaks. StarScore is read as a copy, so writing to the result does
    // not change the guide.
    lua::Class<GuideData>(L, "GuideData")
        .Field("CloseUndo", &GuideData::CloseUndo)
        .Field("CloseBuyBottomCard", &GuideData::CloseBuyBottomCard)
        .Field("CloseEndGame", &GuideData::CloseEndGame)
        .Field("CloseBuyGoldCard", &GuideData::CloseBuyGoldCard)
        .Field("CloseStreak", &GuideData::CloseStreak)
        .Field("CloseShowMenu", &GuideData::CloseShowMenu)
        .Field("TableRemain", &GuideData::TableRemain)
        .Field("ForceUndo", &GuideData::ForceUndo)
        .Getter("StarScore", Copy(&GuideData::StarScore))
        .Field("BottomList", &GuideData::BottomList, "a fixed draw pile as pattern codes");

    // The three Consume members and StarScore are read through Copy, and each access builds a new
    // object. A script that needs several parts of one should keep it in a local variable. They
    // have no setters here, so a script cannot replace them in the record.
    lua::Class<LuaGameData>(L, "LuaGameData")
        .Field("Seed", &LuaGameData::Seed)
        .Getter("BuyFiveCardConsume", Copy(&LuaGameData::BuyFiveCardConsume))
        .Getter("UndoConsume", Copy(&LuaGameData::UndoConsume))
        .Getter("BuySuperCardConsume", Copy(&LuaGameData::BuySuperCardConsume))
        .Getter("StarScore", Copy(&LuaGameData::StarScore))
        .Field("StreakBonusData", &LuaGameData::StreakBonusData, "nil when the guide closes streaks")
        .Field("CardTypes", &LuaGameData::CardTypes)
        .Field("FlowerpotData", &LuaGameData::FlowerpotData);
}

void BindGameResponses(lua_State* L) {
    // Neither of these two classes adds members to QoroBaseResponse. QoroGameOpResponse is the
    // base that the rest of this function names, so it is registered ahead of them.
    lua::Class<QoroCommonResponse, QoroBaseResponse>(L, "QoroCommonResponse");
    lua::Class<QoroGameOpResponse, QoroBaseResponse>(L, "QoroGameOpResponse");

    lua::Class<QoroRefreshGameViewRes, QoroGameOpResponse>(L, "QoroRefreshGameViewRes")
        .Field("GameData", &QoroRefreshGameViewRes::GameData)
        .Field("GuideData", &QoroRefreshGameViewRes::GuideData);
    lua::Class<QoroDealTableRes, QoroGameOpResponse>(L, "QoroDealTableRes")
        .Field("CardDataArray", &QoroDealTableRes::CardDataArray)
        .Field("LockDataArray", &QoroDealTableRes::LockDataArray)
        .Field("MoveType", &QoroDealTableRes::MoveType, "a MovementType")
        .Field("MoveParam1", &QoroDealTableRes::MoveParam1)
        .Field("MoveParam2", &QoroDealTableRes::MoveParam2);
    // WindmillCard is often the exception among the fields: it can be nil, so test it before use.
    lua::Class<QoroDealBottomRes, QoroGameOpResponse>(L, "QoroDealBottomRes")
        .Field("CardDataArray", &QoroDealBottomRes::CardDataArray)
        .Field("WindmillCard", &QoroDealBottomRes::WindmillCard, "nil without the windmill skill");
    // No fields of its own: a script has only the inherited ones to work with, ChildOpList among
    // them.
    lua::Class<QoroUndoLastRes, QoroGameOpResponse>(L, "QoroUndoLastRes");
    // PileIndex counts within a different pile depending on the response: the foundation here, the
    // draw pile in QoroUndoSupplyCardRes and the table in QoroUndoEliminateCardRes. The number
    // must not be carried from one to another.
    lua::Class<QoroSupplyCardRes, QoroGameOpResponse>(L, "QoroSupplyCardRes")
        .Field("Uid", &QoroSupplyCardRes::Uid)
        .Field("PileIndex", &QoroSupplyCardRes::PileIndex, "on the foundation")
        .Getter("CardInfo", Copy(&QoroSupplyCardRes::CardInfo));
    // A Count of 0 means there is no move left to undo.
    lua::Class<QoroCacheOpCountChangedRes, QoroGameOpResponse>(L, "QoroCacheOpCountChangedRes")
        .Field("Count", &QoroCacheOpCountChangedRes::Count, "moves that can be undone");
    // HitCount already includes this card, so the third card of a run reports 3. Check UnlockId
    // before reading UnlockIndex: 0 stands for no lock, and the index then refers to nothing.
    lua::Class<QoroEliminateCardRes, QoroGameOpResponse>(L, "QoroEliminateCardRes")
        .Field("Uid", &QoroEliminateCardRes::Uid)
        .Field("PileIndex", &QoroEliminateCardRes::PileIndex, "on the foundation")
        .Field("RewardCoin", &QoroEliminateCardRes::RewardCoin)
        .Field("RewardScore", &QoroEliminateCardRes::RewardScore)
        .Field("HitCount", &QoroEliminateCardRes::HitCount, "run length after this card")
        .Field("UnlockId", &QoroEliminateCardRes::UnlockId,
               "the lock whose condition the card met, 0 for none")
        .Field("UnlockIndex", &QoroEliminateCardRes::UnlockIndex);
    // Each pair is a centre and a width, not two edges. For example (100, 600) reaches 300 to
    // either side of 100, from -200 to 400.
    lua::Class<QoroMoveTableRes, QoroGameOpResponse>(L, "QoroMoveTableRes")
        .Field("FromPos", &QoroMoveTableRes::FromPos, "(centre x, width) before")
        .Field("ToPos", &QoroMoveTableRes::ToPos, "(centre x, width) after")
        .Field("IsEnd", &QoroMoveTableRes::IsEnd);
    lua::Class<QoroBuyBottomCardsRes, QoroGameOpResponse>(L, "QoroBuyBottomCardsRes")
        .Field("Cards", &QoroBuyBottomCardsRes::Cards);
    // Takes back a supplied card: the index is the place in the draw pile to which it returns.
    lua::Class<QoroUndoSupplyCardRes, QoroGameOpResponse>(L, "QoroUndoSupplyCardRes")
        .Field("Uid", &QoroUndoSupplyCardRes::Uid)
        .Field("PileIndex", &QoroUndoSupplyCardRes::PileIndex, "in the draw pile");
    // Counterpart of QoroEliminateCardRes with a smaller set of fields: it names the score and the
    // lock to take back, but has no field for coins or hit count.
    lua::Class<QoroUndoEliminateCardRes, QoroGameOpResponse>(L, "QoroUndoEliminateCardRes")
        .Field("Uid", &QoroUndoEliminateCardRes::Uid)
        .Field("PileIndex", &QoroUndoEliminateCardRes::PileIndex, "table index")
        .Field("ReduceScore", &QoroUndoEliminateCardRes::ReduceScore)
        .Field("RevertLockId", &QoroUndoEliminateCardRes::RevertLockId)
        .Field("RevertLockIndex", &QoroUndoEliminateCardRes::RevertLockIndex);
    lua::Class<QoroBuySuperCardRes, QoroGameOpResponse>(L, "QoroBuySuperCardRes")
        .Field("Uid", &QoroBuySuperCardRes::Uid);
    // GameWon is an amount of coins and not a flag; whether the player won is in IsWin.
    lua::Class<QoroGameFinishedRes, QoroGameOpResponse>(L, "QoroGameFinishedRes")
        .Field("IsWin", &QoroGameFinishedRes::IsWin)
        .Field("Star", &QoroGameFinishedRes::Star)
        .Field("GameWon", &QoroGameFinishedRes::GameWon, "coins of the game")
        .Field("PassWon", &QoroGameFinishedRes::PassWon)
        .Field("BottomRewardStart", &QoroGameFinishedRes::BottomRewardStart)
        .Field("BottomRewardIncrement", &QoroGameFinishedRes::BottomRewardIncrement)
        .Field("BestHitRecord", &QoroGameFinishedRes::BestHitRecord)
        .Field("CommonHitRecord", &QoroGameFinishedRes::CommonHitRecord)
        .Field("BaseHitRecord", &QoroGameFinishedRes::BaseHitRecord);
    lua::Class<QoroRemoveBombsRes, QoroGameOpResponse>(L, "QoroRemoveBombsRes");
    lua::Class<QoroRemoveChangesRes, QoroGameOpResponse>(L, "QoroRemoveChangesRes");
    // EliminateList and EliminateRewardList run in parallel: the second reward belongs to the
    // second card, so sorting or filtering one list alone breaks the pairing. The score, in
    // contrast, is a single value for the whole move. StreakResList has to be handled explicitly,
    // because a script that only walks ChildOpList does not come across those responses.
    lua::Class<QoroActiveWindmillCardRes, QoroGameOpResponse>(L, "QoroActiveWindmillCardRes")
        .Field("Uid", &QoroActiveWindmillCardRes::Uid)
        .Field("PileIndex", &QoroActiveWindmillCardRes::PileIndex, "in the draw pile")
        .Field("EliminateList", &QoroActiveWindmillCardRes::EliminateList)
        .Field("EliminateRewardList", &QoroActiveWindmillCardRes::EliminateRewardList,
               "coins per taken card, in the order of EliminateList")
        .Field("AllEliminateRewardScore", &QoroActiveWindmillCardRes::AllEliminateRewardScore)
        .Field("EliminateLocks", &QoroActiveWindmillCardRes::EliminateLocks)
        .Field("StreakResList", &QoroActiveWindmillCardRes::StreakResList, "held only here, not as children");
    // One response takes back the whole windmill move, so cards and locks come as lists where
    // QoroUndoEliminateCardRes has single ids.
    lua::Class<QoroUndoActiveWindmillCardRes, QoroGameOpResponse>(L, "QoroUndoActiveWindmillCardRes")
        .Field("Uid", &QoroUndoActiveWindmillCardRes::Uid)
        .Field("EliminateList", &QoroUndoActiveWindmillCardRes::EliminateList)
        .Field("ReduceScore", &QoroUndoActiveWindmillCardRes::ReduceScore)
        .Field("RevertLockIds", &QoroUndoActiveWindmillCardRes::RevertLockIds)
        .Field("UndoStreakResList", &QoroUndoActiveWindmillCardRes::UndoStreakResList);
}

void BindCardResponses(lua_State* L) {
    // Uid is bound once on this base; the classes below inherit it and list only what they add.
    lua::Class<QoroCardResponse, QoroBaseResponse>(L, "QoroCardResponse")
        .Field("Uid", &QoroCardResponse::Uid);
    // IsPositive is the resulting side and not a request to toggle, so applying the same response
    // twice leaves the card as it was after the first time.
    lua::Class<QoroFlipCardRes, QoroCardResponse>(L, "QoroFlipCardRes")
        .Field("IsPositive", &QoroFlipCardRes::IsPositive, "the new face state");
    // The flip delivers the added cards, while its undo below lists only their uids, enough to
    // find the cards again and remove them. The streak reward and its undo use the same split.
    lua::Class<QoroFlipBonusCardRes, QoroCardResponse>(L, "QoroFlipBonusCardRes")
        .Field("AddCards", &QoroFlipBonusCardRes::AddCards);
    lua::Class<QoroUndoFlipBonusCardRes, QoroCardResponse>(L, "QoroUndoFlipBonusCardRes")
        .Field("AddCardUids", &QoroUndoFlipBonusCardRes::AddCardUids);
    // A bomb's configured turns stay in IntParam of its extra data; this response brings the count
    // that is left.
    lua::Class<QoroChangeBombTurnsRes, QoroCardResponse>(L, "QoroChangeBombTurnsRes")
        .Field("RemainTurns", &QoroChangeBombTurnsRes::RemainTurns);
    lua::Class<QoroRemoveBombFeaturesRes, QoroCardResponse>(L, "QoroRemoveBombFeaturesRes");
    // Num replaces the card's number outright; it is not a step to add to the old one.
    lua::Class<QoroChangeChangeChangeCardNumRes, QoroCardResponse>(L, "QoroChangeChangeChangeCardNumRes")
        .Field("Num", &QoroChangeChangeChangeCardNumRes::Num, "the new number");
    lua::Class<QoroRemoveChangeFeaturesRes, QoroCardResponse>(L, "QoroRemoveChangeFeaturesRes");
    lua::Class<QoroFlipSuperCardRes, QoroCardResponse>(L, "QoroFlipSuperCardRes")
        .Field("TargetPileType", &QoroFlipSuperCardRes::TargetPileType, "a CardPileType")
        .Field("Index", &QoroFlipSuperCardRes::Index, "table index");
    lua::Class<QoroUndoFlipSuperCardRes, QoroCardResponse>(L, "QoroUndoFlipSuperCardRes")
        .Field("Index", &QoroUndoFlipSuperCardRes::Index);
}

void BindSkillAndStreakResponses(lua_State* L) {
    // Adds nothing to QoroBaseResponse, but serves as the common base of the skill responses that
    // follow.
    lua::Class<QoroSkillResponse, QoroBaseResponse>(L, "QoroSkillResponse");
    lua::Class<QoroPlaySuperSkillRes, QoroSkillResponse>(L, "QoroPlaySuperSkillRes")
        .Field("Cards", &QoroPlaySuperSkillRes::Cards);
    lua::Class<QoroPlayWindmillSkillRes, QoroSkillResponse>(L, "QoroPlayWindmillSkillRes")
        .Field("Card", &QoroPlayWindmillSkillRes::Card);
    lua::Class<QoroPlayRemoveCardsSkillRes, QoroSkillResponse>(L, "QoroPlayRemoveCardsSkillRes")
        .Field("Uids", &QoroPlayRemoveCardsSkillRes::Uids);
    // Has no fields of its own, unlike QoroPlayRemoveCardsSkillRes above, which names the cards in
    // Uids.
    lua::Class<QoroPlayRemoveLockRes, QoroSkillResponse>(L, "QoroPlayRemoveLockRes");

    // Common base of the streak responses. The derived classes whose names end in Data are
    // responses as well, not plain records, and so also have OpType, EventType and ChildOpList.
    lua::Class<QoroStreakResponse, QoroBaseResponse>(L, "QoroStreakResponse");
    // Undoing a break needs the streak state in LuaStreakData, while QoroBreakStreakData has no
    // fields of its own.
    lua::Class<QoroUndoBreakStreakData, QoroStreakResponse>(L, "QoroUndoBreakStreakData")
        .Field("LuaStreakData", &QoroUndoBreakStreakData::LuaStreakData);
    lua::Class<QoroUpdateStreakData, QoroStreakResponse>(L, "QoroUpdateStreakData")
        .Field("Index", &QoroUpdateStreakData::Index)
        .Field("StreakCardType", &QoroUpdateStreakData::StreakCardType);
    lua::Class<QoroBreakStreakData, QoroStreakResponse>(L, "QoroBreakStreakData");
    // One reward can carry score, coins and cards together, so a script should look at each of the
    // three and not stop at the first.
    lua::Class<QoroRewardStreakBonus, QoroStreakResponse>(L, "QoroRewardStreakBonus")
        .Field("StreakCardType", &QoroRewardStreakBonus::StreakCardType)
        .Field("IsDoubleReward", &QoroRewardStreakBonus::IsDoubleReward)
        .Field("AddScore", &QoroRewardStreakBonus::AddScore)
        .Field("AddCoins", &QoroRewardStreakBonus::AddCoins)
        .Field("AddCards", &QoroRewardStreakBonus::AddCards)
        .Field("NextBonus", &QoroRewardStreakBonus::NextBonus);
    // Holds what is needed to take a reward back: the score to subtract, the uids of the cards it
    // added and the streak data. It has no field for coins.
    lua::Class<QoroUndoRewardStreakData, QoroStreakResponse>(L, "QoroUndoRewardStreakData")
        .Field("ReduceScore", &QoroUndoRewardStreakData::ReduceScore)
        .Field("AddCardUids", &QoroUndoRewardStreakData::AddCardUids)
        .Field("LuaStreakData", &QoroUndoRewardStreakData::LuaStreakData);
}

}  // namespace

// Values and records come first because the responses refer to them, for example a card face in
// QoroSupplyCardRes.
void LuaBindings::BindRecords(lua_State* L) {
    BindValues(L);
    BindScriptRecords(L);

    // Registered between the records and the response groups, since each group starts from a class
    // that names this one as its base. OpType and EventType are bound here once for the whole
    // family.
    lua::Class<QoroBaseResponse>(L, "QoroBaseResponse")
        .Field("OpType", &QoroBaseResponse::OpType)
        .Field("EventType", &QoroBaseResponse::EventType)
        .Field("ChildOpList", &QoroBaseResponse::ChildOpList)
        .Method<&QoroBaseResponse::ClassName>("ClassName")
        .Method<&QoroBaseResponse::ToString>("ToString");
    // The three groups build on QoroBaseResponse but name no base class from one another.
    BindGameResponses(L);
    BindCardResponses(L);
    BindSkillAndStreakResponses(L);

    // The outer envelope names no base, so it has no OpType or EventType of its own; a script
    // finds those on the operations in its ChildOpList. ResultCode exists only at this level and
    // not on the single operations.
    lua::Class<QoroResponse>(L, "QoroResponse")
        .Field("ResultCode", &QoroResponse::ResultCode)
        .Field("ChildOpList", &QoroResponse::ChildOpList)
        .Getter<&QoroResponse::MainOp>("MainOp");
}
