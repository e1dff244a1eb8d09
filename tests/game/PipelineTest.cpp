/*
 * Checks how a pipeline runs its links, and then which links a room puts into each of its
 * pipelines. The first half builds chains by hand from probe links that append to one shared
 * trace, so that call order, refusals, undo and sealing can be compared as lists of strings. The
 * second half starts a real room, fetches the pipeline of a request type and turns its links into
 * short names by dynamic type or function address. Order counts in those lists too, because a link
 * acts around the links after it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "game/pipeline/BaseSystem.h"
#include "game/pipeline/SamplePipline.h"
#include "game/skill/AddSuperCard.h"
#include "game/skill/RemoveBombCard.h"
#include "game/skill/RemoveChangeCard.h"
#include "game/skill/RemoveLock.h"
#include "game/skill/RemoveThreeCard.h"
#include "game/system/AutoFlipCardSystem.h"
#include "game/system/BombSystem.h"
#include "game/system/BottomSystem.h"
#include "game/system/CacheOperationSystem.h"
#include "game/system/ChangeCardSystem.h"
#include "game/system/StreakSystem.h"
#include "game/system/TableSystem.h"

namespace {

using namespace QoroGame;

constexpr int kType = static_cast<int>(RequestType::ClickCard);

// A rule system that writes what it does; it refuses when told to.
class Probe : public BaseSystem {
  public:
    Probe(BattleRoom& room, std::string name, std::vector<std::string>& trace, bool refuse = false)
        : BaseSystem(room), name_(std::move(name)), trace_(trace), refuse_(refuse) {
        // Handlers are registered for one request type only, which lets a request of another type
        // show how a link without a handler behaves.
        On(RequestType::ClickCard, &Probe::Click);
        OnUndo(RequestType::ClickCard, &Probe::UndoClick);
    }

  private:
    void Click(Request& r) {
        trace_.push_back(name_ + " before");
        // Leaving before Next is what stops the chain: the links further on get no call, and this
        // one writes no second line.
        if (refuse_) return r.set_IsSuccess(false);
        Next(r);
        trace_.push_back(name_ + (r.IsSuccess() ? " after" : " after failure"));
    }
    void UndoClick(Request& r) {
        // The rest of the chain is undone first, so the last link writes its line first and the
        // first link writes last.
        NextUndo(r);
        trace_.push_back(name_ + " undo");
    }

    std::string name_;
    // Refers to the fixture's list, so every probe of a test writes into the same trace. The
    // fixture outlives the pipelines, which are locals of the test bodies.
    std::vector<std::string>& trace_;
    bool refuse_;
};

class Pipelines : public gametest::GameTest {
  protected:
    std::shared_ptr<BattleRoom> room = std::make_shared<BattleRoom>(0, nullptr);
    std::vector<std::string> trace;

    MiddlewareAction Mark(const std::string& text) {
        // The text is captured by copy because the action runs long after the argument of Mark is
        // gone; the trace is reached through the fixture.
        return [this, text](BattleRoom&, Request&) { trace.push_back(text); };
    }
};

TEST_F(Pipelines, LinksActAroundTheRestOfTheChainAndUndoWalksBack) {
    BasePipline p(kType, *room);
    p.AddSystem(std::make_unique<Probe>(*room, "A", trace));
    p.AddMiddleware(Mark("left"), Mark("right"));
    p.AddSystem(std::make_unique<Probe>(*room, "C", trace));
    // A middleware pair takes up one link, so the chain is A, pair, C at this point and index 2
    // puts B between the pair and C.
    p.InsertSystem(2, std::make_unique<Probe>(*room, "B", trace));
    Request request(kType);
    EXPECT_TRUE(p.Process(request));
    EXPECT_EQ(trace, (std::vector<std::string>{"A before", "left", "B before", "C before", "C after",
                                               "B after", "right", "A after"}));

    trace.clear();
    Request undo(static_cast<int>(RequestType::Undo));
    // The undo request has its own type; the ClickCard being taken back travels in OldRequest. The
    // middleware leaves no mark on the way back, as the expected trace shows.
    undo.OldRequest = std::make_shared<Request>(kType);
    p.Unprocess(undo);
    EXPECT_EQ(trace, (std::vector<std::string>{"C undo", "B undo", "A undo"}));
}

TEST_F(Pipelines, ARefusalStopsTheChain) {
    BasePipline p(kType, *room);
    p.AddSystem(std::make_unique<Probe>(*room, "A", trace));
    p.AddSystem(std::make_unique<Probe>(*room, "B", trace, true));
    p.AddSystem(std::make_unique<Probe>(*room, "C", trace));
    Request request(kType);
    p.Process(request);
    // B refuses before calling Next, so C writes nothing. Control still returns to A, which finds
    // the request failed.
    EXPECT_EQ(trace, (std::vector<std::string>{"A before", "B before", "A after failure"}));
    // The probe only clears the success flag; the general error code must follow from that alone.
    EXPECT_EQ(request.ResultCode(), static_cast<int>(QoroResResultCode::Error));

    trace.clear();
    Request other(static_cast<int>(RequestType::SupplyCard));  // no handler: every link passes on
    p.Process(other);
    EXPECT_TRUE(trace.empty());
}

TEST_F(Pipelines, APipelineIsSealedByItsFirstUse) {
    // Processing and unprocessing must both close the chain, so each pass builds a new pipeline
    // and uses it in one of the two ways.
    for (bool undo : {false, true}) {
        BasePipline p(kType, *room);
        p.AddMiddleware(nullptr, nullptr);
        Request request(kType);
        request.OldRequest = std::make_shared<Request>(kType);
        // Both arms of a conditional need a common type. Unprocess returns nothing, so the result
        // of Process is cast to void.
        undo ? p.Unprocess(request) : (void)p.Process(request);
        try {
            p.AddSystem(std::make_unique<Probe>(*room, "late", trace));
            FAIL();
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), "Pipline had already invoked");
        }
        EXPECT_THROW(p.InsertSystem(0, std::make_unique<Probe>(*room, "late", trace)), std::logic_error);
        EXPECT_THROW(p.AddMiddleware(nullptr, nullptr), std::logic_error);
        EXPECT_THROW(p.InsertMiddleware(0, nullptr, nullptr), std::logic_error);
        // The pair without actions still counts as a link, and the refused calls have left nothing
        // behind.
        EXPECT_EQ(p.Systems().size(), 1u);
    }
    BasePipline empty(kType, *room);
    Request request(kType);
    // With no links there is nobody to refuse, so the request succeeds.
    EXPECT_TRUE(empty.Process(request));
}

TEST_F(Pipelines, SampleChecksBothRun) {
    // The left check answers false, yet the rest of the chain and the right check still run. The
    // later true does not bring the success back. Each lambda uses the comma operator to write its
    // line and then return its answer.
    SamplePipline p(
        kType, *room, [this](BattleRoom&, Request&) { return trace.push_back("left check"), false; },
        [this](BattleRoom&, Request&) { return trace.push_back("right check"), true; });
    p.AddMiddleware(Mark("left only"), nullptr);
    Request request(kType);
    EXPECT_FALSE(p.Process(request));
    EXPECT_EQ(trace, (std::vector<std::string>{"left check", "left only", "right check"}));
    SamplePipline plain(kType, *room);
    // The same request has just failed in the other pipeline; that result must not carry over into
    // a new run.
    EXPECT_TRUE(plain.Process(request));
}

// The links of a room's pipeline, by name.
std::vector<std::string> Links(const BattleRoom& room, RequestType type) {
    auto* p = dynamic_cast<BasePipline*>(room.GetPipline(static_cast<int>(type)));
    if (!p) return {"<none>"};
    using Fn = void (*)(BattleRoom&, Request&);
    auto name = [](const MiddlewareAction& a) -> std::string {
        if (!a) return "";
        // target yields a pointer only when the action wraps exactly this function pointer type. A
        // lambda gives null and shows up as "?".
        const Fn* f = a.target<Fn>();
        if (!f) return "?";
        struct Known {
            Fn fn;
            const char* name;
        };
        // Functions are recognised by address. A middleware that is new to the room has to be
        // entered here, or its link is named "?".
        for (Known k : {Known{TableSystem::GenTable, "GenTable"},
                        {TableSystem::DealTable, "DealTable"},
                        {RemoveBombCard::OnDealOver, "bombs.deal"},
                        {RemoveBombCard::OnClickCard, "bombs.click"},
                        {RemoveBombCard::OnActiveWindmillCard, "bombs.windmill"},
                        {RemoveChangeCard::OnDealOver, "changes.deal"},
                        {RemoveChangeCard::OnClickCard, "changes.click"},
                        {RemoveChangeCard::OnActiveWindmillCard, "changes.windmill"},
                        {RemoveLock::OnDealOver, "locks.deal"}})
            if (*f == k.fn) return k.name;
        return "?";
    };
    std::vector<std::string> out;
    for (const auto& link : p->Systems()) {
        ISystem* s = link.get();
        // The casts are tried in order and also match derived classes, so a class derived from one
        // listed here must be tested before its base. A delegate with both sides would be shown by
        // its left one only.
        if (auto* d = dynamic_cast<DelegateSystem*>(s))
            out.push_back(d->Left() ? "before " + name(d->Left()) : "after " + name(d->Right()));
        else if (dynamic_cast<CacheOperationSystem*>(s))
            out.push_back("Cache");
        else if (dynamic_cast<TableSystem*>(s))
            out.push_back("Table");
        else if (dynamic_cast<BottomSystem*>(s))
            out.push_back("Bottom");
        else if (dynamic_cast<BombSystem*>(s))
            out.push_back("Bomb");
        else if (dynamic_cast<ChangeCardSystem*>(s))
            out.push_back("Change");
        else if (dynamic_cast<AutoFlipCardSystem*>(s))
            out.push_back("Flip");
        else if (dynamic_cast<StreakSystem*>(s))
            out.push_back("Streak");
        else if (dynamic_cast<RemoveThreeCard*>(s))
            out.push_back("RemoveThree");
        else if (dynamic_cast<AddSuperCard*>(s))
            out.push_back("AddSuper");
        else
            out.push_back("?");
    }
    return out;
}

class RoomPipelines : public gametest::GameTest {
  protected:
    std::shared_ptr<BattleRoom> Start(std::vector<int> skills, bool specialCards, bool closeStreak) {
        auto level = gametest::FlatLevel(4);
        // Cards 1 and 2 get the special types so that the links for bombs and change cards have a
        // reason to be present.
        if (specialCards) {
            level->cardArr[1].cardType = CardType::Bomb;
            level->cardArr[2].cardType = CardType::Change;
        }
        if (closeStreak) {
            level->hg = true;
            level->GuideData = std::make_shared<GuideData>();
            level->GuideData->CloseStreak = true;
        }
        auto room = std::make_shared<BattleRoom>(0, &skills);
        room->SetData(3, std::move(level), 11, nullptr);
        // The pipelines are read only after this request has gone through, so the lists describe a
        // started room.
        EXPECT_TRUE(room->ProcessRequest(Request::CreateRequest(RequestType::StartGame)));
        return room;
    }
    using Names = std::vector<std::string>;
};

TEST_F(RoomPipelines, APlainLevelHoldsOnlyTheCoreLinks) {
    auto room = Start({}, false, false);
    EXPECT_EQ(Links(*room, RequestType::ClickCard), (Names{"Cache", "Table", "Streak", "Flip"}));
    EXPECT_EQ(Links(*room, RequestType::ShowTable), (Names{"before DealTable"}));
    EXPECT_EQ(Links(*room, RequestType::ShowBottom), (Names{"Bottom"}));
    EXPECT_EQ(Links(*room, RequestType::DealOver), (Names{"Bottom"}));
    EXPECT_EQ(Links(*room, RequestType::SupplyCard), (Names{"Cache", "Bottom", "Streak"}));
    // An empty list here means the pipeline exists but holds no link, unlike ActiveWindmill below,
    // which has no pipeline at all on this level.
    EXPECT_EQ(Links(*room, RequestType::Undo), Names{});
    EXPECT_EQ(Links(*room, RequestType::BuyBottomCards), (Names{"Bottom"}));
    EXPECT_EQ(Links(*room, RequestType::BuySuper), Names{});
    EXPECT_EQ(Links(*room, RequestType::ActiveWindmill), (Names{"<none>"}));
    EXPECT_EQ(Links(*room, RequestType::StartGame), (Names{"before GenTable", "Streak"}));
}

TEST_F(RoomPipelines, SpecialCardsAndEverySkill) {
    auto room = Start({200011, 200012, 200013, 200014, 200015, 200016}, true, false);
    // The chain of the plain level is still there in its old order. Each stripping action comes
    // directly after the system for its kind of card, and both pairs stand before Table.
    EXPECT_EQ(Links(*room, RequestType::ClickCard),
              (Names{"Cache", "Bomb", "after bombs.click", "Change", "after changes.click", "Table", "Streak",
                     "Flip"}));
    EXPECT_EQ(Links(*room, RequestType::ShowTable), (Names{"before DealTable", "Bomb", "Change"}));
    EXPECT_EQ(Links(*room, RequestType::DealOver),
              (Names{"Bottom", "RemoveThree", "AddSuper", "after bombs.deal", "after changes.deal",
                     "after locks.deal"}));
    EXPECT_EQ(Links(*room, RequestType::SupplyCard), (Names{"Cache", "Bottom", "Streak", "Bomb", "Change"}));
    EXPECT_EQ(Links(*room, RequestType::ActiveWindmill),
              (Names{"Cache", "Bottom", "Table", "Streak", "Flip", "after bombs.windmill",
                     "after changes.windmill"}));
}

TEST_F(RoomPipelines, StripperSkillsNeedTheirCardsAndClosedStreaksDropTheStreakSystem) {
    // The skills are the first three of the full set, but the level has no bomb or change card. Of
    // the stripping actions on DealOver only the one for locks remains, and Streak is gone from
    // the three chains that hold it on a plain level.
    auto room = Start({200011, 200012, 200013}, false, true);
    EXPECT_EQ(Links(*room, RequestType::StartGame), (Names{"before GenTable"}));
    EXPECT_EQ(Links(*room, RequestType::ClickCard), (Names{"Cache", "Table", "Flip"}));
    EXPECT_EQ(Links(*room, RequestType::SupplyCard), (Names{"Cache", "Bottom"}));
    EXPECT_EQ(Links(*room, RequestType::DealOver), (Names{"Bottom", "after locks.deal"}));
}

}  // namespace
