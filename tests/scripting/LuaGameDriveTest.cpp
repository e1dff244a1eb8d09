// One game driven through the scripting facade from Lua, against the same
// game driven from C++: the responses must match record for record.
#include <sstream>

#include "FacadeTest.h"
#include "game/response/CardResponses.h"
#include "game/response/SkillResponses.h"
#include "game/response/StreakResponses.h"
#include "scripting/LuaGameApi.h"

namespace {

using hosttest::FacadeTest;
using namespace QoroGame;

// An absent array prints nothing while an empty one prints its name with an empty pair of
// brackets, so the comparison tells the two apart.
void DumpCards(std::ostream& out, const char* name, const CardArray& cards) {
    if (!cards) return;
    out << " " << name << "[";
    for (const auto& c : *cards) {
        out << "(" << c->uid << " t" << c->cardType << " " << c->cardInfo.ToString() << " p" << c->pileType << ":"
            << c->pileIndex;
        // Optional parts appear only when present: layer depth 2 with parent indices 4 and 5
        // prints as "d2 under 4 5". A part filled in one run and absent in the other therefore
        // shows as a difference.
        if (c->PileExtraData) {
            out << " d" << c->PileExtraData->ParentLayerDepth << " under";
            for (int p : c->PileExtraData->ParentIndexArr) out << " " << p;
        }
        if (c->ExtraData) out << " x" << c->ExtraData->IntParam;
        out << ")";
    }
    out << "]";
}

// Same rule as DumpCards for an absent list. The comma after each value is harmless here, as the
// text is only compared: {1, 2} under "types" gives " types[1,2,]".
void DumpInts(std::ostream& out, const char* name, const std::optional<std::vector<int>>& list) {
    if (!list) return;
    out << " " << name << "[";
    for (int v : *list) out << v << ",";
    out << "]";
}

// Every record of the tree, with the fields the game has filled so far.
void Dump(std::ostream& out, const ResponsePtr& r, int depth) {
    // Two spaces per level put the record's place in the tree into the text, so the same records
    // nested differently do not compare equal.
    out << std::string(static_cast<size_t>(depth) * 2, ' ') << r->ToString();
    // These casts are separate ifs, not an else chain: a record that matches several of the types
    // gets the suffix of each. A type matched by none still leaves its ToString text.
    if (auto* x = dynamic_cast<const QoroCardResponse*>(r.get())) out << " uid " << x->Uid;
    if (auto* x = dynamic_cast<const QoroRefreshGameViewRes*>(r.get()); x && x->GameData) {
        const LuaGameData& g = *x->GameData;
        out << " seed " << g.Seed << " stars " << g.StarScore.x << "/" << g.StarScore.y << "/" << g.StarScore.z;
        DumpInts(out, "types", g.CardTypes);
        if (g.StreakBonusData) out << " streak " << g.StreakBonusData->BonusType << "/" << g.StreakBonusData->TargetNum;
    }
    if (auto* x = dynamic_cast<const QoroDealTableRes*>(r.get())) DumpCards(out, "table", x->CardDataArray);
    if (auto* x = dynamic_cast<const QoroDealBottomRes*>(r.get())) DumpCards(out, "bottom", x->CardDataArray);
    if (auto* x = dynamic_cast<const QoroSupplyCardRes*>(r.get()))
        out << " supply " << x->Uid << " at " << x->PileIndex << " " << x->CardInfo.ToString();
    if (auto* x = dynamic_cast<const QoroEliminateCardRes*>(r.get()))
        out << " take " << x->Uid << " at " << x->PileIndex << " coin " << x->RewardCoin << " score " << x->RewardScore
            << " hit " << x->HitCount;
    if (auto* x = dynamic_cast<const QoroUndoSupplyCardRes*>(r.get())) out << " back " << x->Uid << " to " << x->PileIndex;
    if (auto* x = dynamic_cast<const QoroUndoEliminateCardRes*>(r.get()))
        out << " back " << x->Uid << " to " << x->PileIndex << " less " << x->ReduceScore;
    if (auto* x = dynamic_cast<const QoroCacheOpCountChangedRes*>(r.get())) out << " count " << x->Count;
    if (auto* x = dynamic_cast<const QoroGameFinishedRes*>(r.get()))
        out << " win " << x->IsWin << " star " << x->Star << " coins " << x->GameWon;
    out << "\n";
    // The child list may be null, which ends the recursion here. Children follow their parent in
    // list order, so a change of order is a mismatch too.
    if (r->ChildOpList)
        for (const auto& child : *r->ChildOpList) Dump(out, child, depth + 1);
}

// Flattens a whole response to one string. The result code heads it, and the top records start at
// depth 1 so that they sit indented beneath it.
std::string Dump(const QoroResponse& response) {
    std::ostringstream out;
    out << "result " << response.ResultCode << "\n";
    for (const auto& op : response.ChildOpList) Dump(out, op, 1);
    return out.str();
}

// What one run leaves: the answer of every request, then every response.
struct Recording {
    // The load result comes first, then one answer per move: 16 entries for the 15 moves.
    std::vector<std::string> answers;
    std::vector<std::string> responses;
};

// The moves after the deal: a table index to click, -1 to draw, -2 to undo.
const std::vector<int> kMoves = {0, 1, -1, 3, -2, 2, -1, -1, -2, 4, 5, 6, -1, -2, -1};

// The C++ twin of the GameApi table that FromLua defines in script. Both must give the same
// constants, or the two games would score differently and the dumps would part.
class RecordingApi : public IGameApi {
public:
    explicit RecordingApi(Recording& into) : into_(into) {}
    void HandleResponse(const std::shared_ptr<QoroResponse>& r) override { into_.responses.push_back(Dump(*r)); }
    // Id 8 gives 3 and any other id ten times itself, so id 6 gives 60.
    std::optional<int> GetConstInt(int id) override { return id == 8 ? 3 : id * 10; }
    // A quarter of a small integer is exact in binary, so float here and Lua's double agree: id 3
    // gives 0.75 in both.
    std::optional<float> GetConstFloat(int id) override { return 0.25f * static_cast<float>(id); }
    std::string GetConstString(int) override { return {}; }

private:
    // Held by reference, so the recording has to outlive this object; FromCpp declares it first
    // for that reason.
    Recording& into_;
};

struct LuaGameDriveTest : FacadeTest {
    void SetUp() override {
        FacadeTest::SetUp();
        UseLevels({{1, hosttest::PyramidLevel()}});
    }
    // Both runs start from the same class-wide state.
    void Fresh() {
        // Card uids are printed in the dumps, so the counter has to restart for the second run;
        // otherwise equal games would print different uids. Scores, streak and stored preferences
        // are cleared for the same reason.
        BattleRoom::ResetForTests();
        BaseCard::ResetCardUid();
        HitScoreTool::ResetForTests();
        StreakData::ResetForTests();
        platform::PlayerPrefs::Reset();
    }

    Recording FromCpp() {
        Fresh();
        Recording rec;
        RecordingApi api(rec);
        // Bound before the two Init calls, because they read their constants through the bound
        // interface.
        IGameApi::Bind(&api);
        HitScoreTool::Init();
        StreakData::Init();
        bool loaded = false;
        std::vector<int> skills;
        // The flag is read right after the call, so the callback has to run within it for "loaded"
        // to be recorded.
        BattleRoom::NewBattleRoom(1, 10001, &skills, [&](bool ok) { loaded = ok; });
        rec.answers.push_back(loaded ? "loaded" : "not loaded");
        // PI0 carries the table index of a click and stays 0 for the other requests. The return
        // value is only the answer; the response itself arrives through
        // RecordingApi::HandleResponse.
        auto send = [&](RequestType type, int pi0 = 0) {
            auto request = Request::CreateRequest(type);
            request->PI0 = pi0;
            return BattleRoom::Instance()->ProcessRequest(request);
        };
        // The opening requests go out in the same order as in the Lua run. Neither run records
        // their answers, so only their responses are compared.
        for (RequestType t : {RequestType::StartGame, RequestType::ShowTable, RequestType::ShowBottom,
                              RequestType::DealOver})
            send(t);
        for (int move : kMoves) {
            // A move of 3 clicks table index 3, -1 draws and any other negative value undoes; the
            // Lua loop branches the same way.
            bool ok = move >= 0 ? send(RequestType::ClickCard, move)
                      : move == -1 ? send(RequestType::SupplyCard)
                                   : send(RequestType::Undo);
            // Spelled as Lua's tostring spells a boolean, so the answer lists can be compared as
            // text.
            rec.answers.push_back(ok ? "true" : "false");
        }
        // OnClickEndGame returns its response instead of delivering it, so it is passed on by hand
        // to stand last in the list, where RequestStopGame puts it in the Lua run.
        api.HandleResponse(std::make_shared<QoroResponse>(BattleRoom::Instance()->OnClickEndGame()));
        // The interface object is a local, so it is unbound before it goes out of scope.
        IGameApi::Bind(nullptr);
        return rec;
    }

    Recording FromLua() {
        Fresh();
        Recording rec;
        // Turned into text on arrival, so the recording keeps what the response held at that
        // moment.
        lua::Def(lua->L(), "Record", [&](const std::shared_ptr<QoroResponse>& r) { rec.responses.push_back(Dump(*r)); });
        lua::Def(lua->L(), "Answer", [&](const std::string& a) { rec.answers.push_back(a); });
        // The values cross unchanged: ipairs counts from 1, but a move is still a table index that
        // starts at 0.
        lua->SetGlobal("moves", kMoves);
        Run(R"(
GameApi = {
  HandleResponse = function(self, r) Record(r) end,
  GetConstInt = function(self, id) if id == 8 then return 3 end return id * 10 end,
  GetConstFloat = function(self, id) return 0.25 * id end,
}
)");
        // Wraps the table defined by the script above, which therefore has to run first.
        LuaGameApi api(lua->Global<lua::Table>("GameApi"));
        IGameApi::Bind(&api);
        HitScoreTool::Init();
        StreakData::Init();
        Run(R"(
LuaUtility.RequestCreateGame(1, 10001, {}, function(ok) Answer(ok and 'loaded' or 'not loaded') end)
LuaUtility.RequestStartGame()
LuaUtility.RequestShowTable()
LuaUtility.RequestShowBottom()
LuaUtility.RequestShowFinish()
for _, move in ipairs(moves) do
  local ok
  if move >= 0 then ok = LuaUtility.RequestClickCard(move)
  elseif move == -1 then ok = LuaUtility.RequestClickSupply()
  else ok = LuaUtility.RequestUndo() end
  Answer(tostring(ok))
end
LuaUtility.RequestStopGame(false)
)");
        IGameApi::Bind(nullptr);
        return rec;
    }
};

TEST_F(LuaGameDriveTest, AGameFromLuaMatchesTheSameGameFromCpp) {
    Recording cpp = FromCpp();
    Recording fromLua = FromLua();
    // Two empty recordings would match each other, and front() and back() below need at least one
    // response.
    ASSERT_FALSE(cpp.responses.empty());
    EXPECT_EQ(cpp.answers.front(), "loaded");
    EXPECT_EQ(fromLua.answers, cpp.answers);
    // A fatal check, because the loop indexes both lists by the size of one.
    ASSERT_EQ(fromLua.responses.size(), cpp.responses.size());
    for (size_t i = 0; i < cpp.responses.size(); ++i) EXPECT_EQ(fromLua.responses[i], cpp.responses[i]) << "response " << i;
    // The start answers with the deal's seed; the stop with the finish record.
    EXPECT_NE(cpp.responses.front().find("seed 7001"), std::string::npos) << cpp.responses.front();
    EXPECT_NE(cpp.responses.back().find("QoroGameFinishedRes"), std::string::npos) << cpp.responses.back();
}

}  // namespace
