// Level store and deal costs: GetConfig of one level against plain LZF of the
// same record (both ending with the JSON text in a string), each also followed
// by the same RapidJSON parse; the record built from the text; and generating
// a room's deck and table.
#include <benchmark/benchmark.h>
#include <lzf.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "LevelStoreWriter.h"
#include "game/cards/BaseCard.h"
#include "game/level/LevelData.h"
#include "game/pcg/Random.h"
#include "game/room/BattleRoom.h"
#include "game/store/LevelDataConfig.h"
#include "game/system/TableSystem.h"
#include "platform/codec/Lzf.h"

namespace {

using namespace QoroGame;

constexpr int kLevels = 2000;

// A level shaped like the shipped ones: layered rows where each card covers
// the two below it, pools, a lock and seeds.
std::string MakeLevel(int number) {
    Pcg::Random r(number);
    LevelData level;
    level.bottomNum = 20 + r.Next(10);
    int rows = 4 + r.Next(3), width = 10 + r.Next(8);
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < width - row; ++col) {
            CardData c;
            c.id = static_cast<int>(level.cardArr.size());
            c.cardPos = {-560.0f + 110.0f * static_cast<float>(col) + 55.0f * static_cast<float>(row),
                         -200.0f + 90.0f * static_cast<float>(row)};
            c.cardRot = static_cast<float>(r.Next(-15, 16));
            c.positive = row == rows - 1;
            c.dealOrder = c.id;
            level.cardArr.push_back(c);
        }
    // Row k+1 covers row k: card (row+1, col) covers (row, col) and (row, col+1).
    std::map<std::pair<int, int>, int> at;
    int id = 0;
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < width - row; ++col) at[{row, col}] = id++;
    for (int row = 0; row + 1 < rows; ++row)
        for (int col = 0; col < width - row - 1; ++col) {
            int top = at[{row + 1, col}];
            for (int below : {at[{row, col}], at[{row, col + 1}]}) {
                level.cardArr[static_cast<size_t>(top)].son.push_back(below);
                level.cardArr[static_cast<size_t>(below)].father.push_back(top);
            }
        }
    int n = static_cast<int>(level.cardArr.size());
    level.BombPoolList.push_back({8, 2, {0, 1, 2, 3, 4, 5}});
    level.ChangePoolList.push_back({1, 1, {6, 7, 8}});
    level.CardPoolList.push_back({{57, 91, 95}, {n - 1, n - 2, n - 3, n - 4}});
    level.lockList.push_back({{300, 0}, {250, 20000}, {57, 18}});
    for (int s = 0; s < 30; ++s) level.Seeds.push_back(r.Next(1, 65536));
    level.SeedStage = {0, 10, 20};
    level.eliminateReward = {1, 2};
    level.remainCardsReward = {10, 5};
    return level.ToJson();
}

struct Fixture {
    std::vector<std::string> texts;
    std::vector<uint8_t> store;
    std::vector<std::vector<uint8_t>> compressed;  // per level, for the baseline
    Fixture() {
        LevelStoreWriter writer;
        for (int i = 1; i <= kLevels; ++i) {
            texts.push_back(MakeLevel(i));
            writer.AddRaw(i, texts.back());
            auto bytes =
                std::span(reinterpret_cast<const uint8_t*>(texts.back().data()), texts.back().size());
            compressed.push_back(platform::LzfCompress(bytes).value());
        }
        store = writer.Build(false);
    }
};

Fixture& Data() {
    static Fixture f;
    return f;
}

class BenchStore : public LevelStoreSource {
  public:
    void Load(Done done) override {
        std::span<const uint8_t> s(Data().store);
        done(&s);
    }
};

LevelDataConfig& IndexedStore() {
    auto& config = LevelDataConfig::Instance();
    if (!config.IsIndexed()) {
        config.SetSource(std::make_unique<BenchStore>());
        config.GetConfig(1, nullptr);
    }
    return config;
}

void BM_GetConfig(benchmark::State& state) {
    auto& config = IndexedStore();
    int level = 1;
    size_t bytes = 0;
    for (auto _ : state) {
        config.GetConfig(level, [&](const std::optional<std::string>& text) { bytes += text->size(); });
        level = level % kLevels + 1;
    }
    benchmark::DoNotOptimize(bytes);
}
BENCHMARK(BM_GetConfig);

void BM_GetConfigAndRapidJson(benchmark::State& state) {
    auto& config = IndexedStore();
    int level = 1;
    for (auto _ : state) {
        config.GetConfig(level, [&](const std::optional<std::string>& text) {
            rapidjson::Document doc;
            doc.Parse(text->data(), text->size());
            benchmark::DoNotOptimize(doc.IsObject());
        });
        level = level % kLevels + 1;
    }
}
BENCHMARK(BM_GetConfigAndRapidJson);

// The level record made from the store's text (no baseline: more work than a parse).
void BM_GetConfigAndRecord(benchmark::State& state) {
    auto& config = IndexedStore();
    int level = 1;
    for (auto _ : state) {
        config.GetConfig(level, [&](const std::optional<std::string>& text) {
            auto record = LevelData::FromJson(*text);
            benchmark::DoNotOptimize(record.get());
        });
        level = level % kLevels + 1;
    }
}
BENCHMARK(BM_GetConfigAndRecord);

// The plain baselines: lzf_decompress into a ready buffer, the text copied
// out as the store's answer is, and then the same RapidJSON parse.
void BM_PlainLzf(benchmark::State& state) {
    std::vector<char> buffer(1 << 20);
    int level = 0;
    size_t bytes = 0;
    for (auto _ : state) {
        const auto& in = Data().compressed[static_cast<size_t>(level)];
        unsigned n = lzf_decompress(in.data(), static_cast<unsigned>(in.size()), buffer.data(),
                                    static_cast<unsigned>(buffer.size()));
        std::string text(buffer.data(), n);
        bytes += text.size();
        level = (level + 1) % kLevels;
    }
    benchmark::DoNotOptimize(bytes);
}
BENCHMARK(BM_PlainLzf);

void BM_PlainLzfAndRapidJson(benchmark::State& state) {
    std::vector<char> buffer(1 << 20);
    int level = 0;
    for (auto _ : state) {
        const auto& in = Data().compressed[static_cast<size_t>(level)];
        unsigned n = lzf_decompress(in.data(), static_cast<unsigned>(in.size()), buffer.data(),
                                    static_cast<unsigned>(buffer.size()));
        std::string text(buffer.data(), n);
        rapidjson::Document doc;
        doc.Parse(text.data(), text.size());
        benchmark::DoNotOptimize(doc.IsObject());
        level = (level + 1) % kLevels;
    }
}
BENCHMARK(BM_PlainLzfAndRapidJson);

// Deck and table of a room from a parsed record and a seed.
void BM_GenerateDeckAndTable(benchmark::State& state) {
    std::vector<std::unique_ptr<LevelData>> records;
    for (int i = 0; i < 64; ++i) records.push_back(LevelData::FromJson(Data().texts[static_cast<size_t>(i)]));
    Request request(static_cast<int>(RequestType::StartGame));
    size_t i = 0;
    for (auto _ : state) {
        BaseCard::ResetCardUid();
        auto room = std::make_shared<BattleRoom>(0, nullptr);
        room->LevelData = std::make_unique<LevelData>(*records[i % records.size()]);
        room->InitSeed(static_cast<int>(i));
        TableSystem::GenTable(*room, request);
        benchmark::DoNotOptimize(room->RoomTableData.get());
        ++i;
    }
}
BENCHMARK(BM_GenerateDeckAndTable);

// Keeps the median time per call of every benchmark over its repetitions.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, std::vector<double>> runs_ns;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                runs_ns[run.run_name.function_name].push_back(
                    run.GetAdjustedRealTime());  // in the run's unit
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> Medians() {
        std::map<std::string, double> m;
        for (auto& [name, t] : runs_ns) {
            std::sort(t.begin(), t.end());
            m[name] = t[t.size() / 2];
        }
        return m;
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Interleaved repetitions unless the command line says otherwise: the ratio
    // is taken from medians, so a busy moment of the machine hits both sides.
    std::vector<char*> args(argv, argv + argc);
    std::string reps = "--benchmark_repetitions=5", mix = "--benchmark_enable_random_interleaving=true";
    if (argc == 1) args.insert(args.end(), {reps.data(), mix.data()});
    int n = static_cast<int>(args.size());
    benchmark::Initialize(&n, args.data());
    RatioReporter reporter;
    Data();  // build the store before timing
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto t = reporter.Medians();
    auto ratio = [&](const char* a, const char* b) {
        if (!t.count(a) || !t.count(b) || t[b] <= 0) return;
        std::printf("%-28s %10.0f ns/call   %-26s %10.0f ns/call   ratio %.2f\n", a, t[a], b, t[b],
                    t[a] / t[b]);
    };
    std::printf("\nstore: %d levels, %zu bytes\n", kLevels, Data().store.size());
    ratio("BM_GetConfig", "BM_PlainLzf");
    ratio("BM_GetConfigAndRapidJson", "BM_PlainLzfAndRapidJson");
    for (const char* name : {"BM_GetConfigAndRecord", "BM_GenerateDeckAndTable"})
        if (t.count(name)) std::printf("%-28s %10.0f ns/call\n", name, t[name]);
    // "RATIO <name> <project/baseline time> <goal>", the lines scripts/bench.sh collects.
    auto line = [&](const char* name, const char* a, const char* b, const char* goal) {
        if (t.count(a) && t.count(b) && t[b] > 0) std::printf("RATIO %s %.3f %s\n", name, t[a] / t[b], goal);
    };
    line("level_fetch_vs_plain_lzf", "BM_GetConfig", "BM_PlainLzf", "<=1.10");
    line("level_fetch_and_parse_vs_plain", "BM_GetConfigAndRapidJson", "BM_PlainLzfAndRapidJson", "<=1.10");
    benchmark::Shutdown();
    return 0;
}
