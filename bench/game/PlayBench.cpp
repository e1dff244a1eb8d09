// Request costs through the room: a whole game of a 40-card level played by a
// greedy player (deal, clicks, draws, an undo after every fifth click, to the
// end), and one click with its undo. Each reports the time and the heap
// allocations per request.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "game/cards/BaseCard.h"
#include "game/data/GameUtil.h"
#include "game/level/LevelData.h"
#include "game/room/BattleRoom.h"
#include "game/room/IGameApi.h"

namespace {
std::atomic<size_t> g_allocations{0};
}  // namespace

// Counts every plain heap allocation of the program. The replacements pair
// malloc with free, which the compiler cannot see through the operators.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

using namespace QoroGame;

// The scripts' side: takes the responses and drops them.
class SilentGameApi : public IGameApi {
  public:
    void HandleResponse(const std::shared_ptr<QoroResponse>&) override {}
    std::optional<int> GetConstInt(int) override { return 0; }
    std::optional<float> GetConstFloat(int) override { return 0; }
    std::string GetConstString(int) override { return {}; }
};

// Five layered rows of 10, 9, 8, 7 and 6 cards; each card covers the two
// below it, the top row lies face up. Two bombs, a change card, 24 cards to draw.
const LevelData& FortyCards() {
    static const LevelData level = [] {
        LevelData l;
        l.bottomNum = 24;
        std::vector<std::vector<int>> ids(5);
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 10 - row; ++col) {
                CardData c;
                c.id = static_cast<int>(l.cardArr.size());
                c.cardPos = {-560.0f + 110.0f * static_cast<float>(col) + 55.0f * static_cast<float>(row),
                             -200.0f + 90.0f * static_cast<float>(row)};
                c.positive = row == 4;
                c.dealOrder = c.id;
                ids[static_cast<size_t>(row)].push_back(c.id);
                l.cardArr.push_back(c);
            }
        for (size_t row = 0; row + 1 < ids.size(); ++row)
            for (size_t col = 0; col < ids[row + 1].size(); ++col) {
                int top = ids[row + 1][col];
                for (int below : {ids[row][col], ids[row][col + 1]}) {
                    l.cardArr[static_cast<size_t>(top)].son.push_back(below);
                    l.cardArr[static_cast<size_t>(below)].father.push_back(top);
                }
            }
        l.BombPoolList.push_back({40, 2, {0, 1, 2, 3}});
        l.ChangePoolList.push_back({1, 1, {4, 5}});
        l.eliminateReward = {1, 2};
        l.remainCardsReward = {10, 5};
        return l;
    }();
    return level;
}

struct Player {
    std::shared_ptr<BattleRoom> room;
    size_t requests = 0, allocations = 0;

    // Kept out of line: the instruction-count comparison (callgrind_requests.sh) measures it per call.
    [[gnu::noinline]] bool Send(RequestType type, int pi0 = 0) {
        size_t before = g_allocations.load(std::memory_order_relaxed);
        auto request = Request::CreateRequest(type);
        request->PI0 = pi0;
        bool ok = room->ProcessRequest(request);
        request.reset();
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
        ++requests;
        return ok;
    }
    // The first card in view that can be played now, or -1.
    int FindMove() const {
        const RoomTableData& table = *room->RoomTableData;
        for (int uid : table.InTableList) {
            BaseCard* card = table.TableDic.at(uid);
            if (card->PileData()->CanTrigger() && !table.IsCardInLock(*card) &&
                GameUtil::CanEliminateCard(card, room->CurrentCard()))
                return card->PileData()->PileIndex;
        }
        return -1;
    }
    void Deal(int seed) {
        BaseCard::ResetCardUid();
        room = std::make_shared<BattleRoom>(0, nullptr);
        room->SetData(1, std::make_unique<LevelData>(FortyCards()), seed, nullptr);
        for (RequestType type :
             {RequestType::StartGame, RequestType::ShowTable, RequestType::ShowBottom, RequestType::DealOver})
            Send(type);
    }
    void PlayToTheEnd() {
        int clicks = 0;
        while (room->State == GameState::InGame) {
            if (int index = FindMove(); index >= 0) {
                Send(RequestType::ClickCard, index);
                if (++clicks % 5 == 0 && room->State == GameState::InGame) {
                    Send(RequestType::Undo);
                    Send(RequestType::ClickCard, index);
                }
            } else if (!room->RoomBottomData->BottomList.empty() && !room->CurrentCard()->IsSuperCard()) {
                Send(RequestType::SupplyCard);
            } else {
                room->OnClickEndGame();  // stuck: the player gives up
            }
        }
    }
};

void Report(benchmark::State& state, size_t requests, size_t allocations) {
    auto n = static_cast<double>(requests);
    state.counters["requests"] = benchmark::Counter(n, benchmark::Counter::kAvgIterations);
    state.counters["time/request"] =
        benchmark::Counter(n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs/request"] = n > 0 ? static_cast<double>(allocations) / n : 0;
}

void BM_GreedyGameOf40Cards(benchmark::State& state) {
    SilentGameApi api;
    IGameApi::Bind(&api);
    size_t requests = 0, allocations = 0;
    int seed = 1;
    for (auto _ : state) {
        Player player;
        player.Deal(seed++ % 64);
        player.PlayToTheEnd();
        requests += player.requests;
        allocations += player.allocations;
    }
    Report(state, requests, allocations);
    IGameApi::Bind(nullptr);
}
BENCHMARK(BM_GreedyGameOf40Cards);

void BM_ClickAndUndo(benchmark::State& state) {
    SilentGameApi api;
    IGameApi::Bind(&api);
    Player player;
    player.Deal(1);
    for (int seed = 2; player.FindMove() < 0 && seed < 1000; ++seed) player.Deal(seed);
    int index = player.FindMove();
    player.requests = player.allocations = 0;
    for (auto _ : state) {
        player.Send(RequestType::ClickCard, index);
        player.Send(RequestType::Undo);
    }
    Report(state, player.requests, player.allocations);
    IGameApi::Bind(nullptr);
}
BENCHMARK(BM_ClickAndUndo);

}  // namespace
