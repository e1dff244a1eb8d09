/*
 * Keeps one log executor for the process, made on demand and retired rather than destroyed. The
 * component's random numbers, decal root and pings each have a fallback for when nothing was
 * seeded, set or installed.
 */
#include "framework/Global.h"

#include <vector>

#include "framework/App.h"
#include "framework/FileUtility.h"
#include "framework/LogExecutor.h"
#include "platform/engine/Random.h"

namespace {
std::unique_ptr<LogExecutor> g_logExecutor;
// Released executors stay allocated: a thread may still hold one and find it refusing lines.
std::vector<std::unique_ptr<LogExecutor>> g_retired;
}  // namespace

LogExecutor& Global::LogInstance() {
    if (!g_logExecutor) {
        App* app = App::Instance();
        g_logExecutor =
            std::make_unique<LogExecutor>(app ? app->LogClear : LogClearType::NONE, FileUtility::DirRoot2Path());
    }
    return *g_logExecutor;
}

bool Global::HasLogInstance() { return g_logExecutor != nullptr; }

void Global::ReleaseLogInstance() {
    if (!g_logExecutor) return;
    g_logExecutor->Release();
    // The move leaves the pointer null, so the next LogInstance call makes a new executor while
    // old references stay valid.
    g_retired.push_back(std::move(g_logExecutor));
}

void Global::OnInit() {
    if (auto& adapt = hooks().adaptScreen) adapt(*this);
}

void Global::OnQuit() { mainCamera_.reset(); }

void Global::set_MainCamera(platform::Camera* c) { mainCamera_ = c; }

platform::Transform* Global::DecalRootTrans() const {
    if (decalRootTrans) return decalRootTrans.get();
    return TerrainTransform();
}

// Seeding again restarts the sequence; a negative seed wraps to its unsigned value.
void Global::InitRandom(int seed) { random_.emplace(static_cast<uint32_t>(seed)); }

int Global::RandomRange(int min, int max) {
    if (!random_) return platform::Random::Range(min, max);
    // The distribution needs min <= max - 1, so an empty range returns min: (3, 3) gives 3.
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(*random_);
}

void Global::PingIp(const std::string& ip, float timeOut, std::function<void(bool, int)> pingCb) {
    auto& h = hooks();
    if (h.networkReachable && h.networkReachable() && h.ping) {
        h.ping(*this, ip, timeOut, std::move(pingCb));
        return;
    }
    // Without a network or ping routine the callback still runs, before this call returns.
    if (pingCb) pingCb(false, -1);
}
