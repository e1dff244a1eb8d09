/*
 * Drives bursts of coins that appear in waves, spread out from a start point and fly to a target,
 * all on a hand-stepped clock. The controller keeps a list of drivers, one for each coin in the
 * air, and idle drivers serve later bursts. Tests start a burst, step frames and then look at the
 * drivers, their images and the points passed to the callback. Start and target share one
 * container, so positions can be compared in its local coordinates.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/ui/Image.h"
#include "presentation/PresentationFixture.h"
#include "presentation/QoroBhvCoinsFlyAnimCtrl.h"

using namespace platform;

namespace {

struct CoinsFlyTest : PresentationTest {
    RectTransform* container = nullptr;
    RectTransform* target = nullptr;
    QoroBhvCoinsFlyAnimCtrl* ctrl = nullptr;
    std::vector<int> points;

    void SetUp() override {
        PresentationTest::SetUp();
        // A fixed seed makes the random scatter the same on each run.
        Random::InitState(5);
        AddMainCamera();
        container = NewRect("Coins", nullptr, {1280, 720});
        target = NewRect("Counter", container, {40, 40});
        target->set_anchoredPosition({300, 200});
        RectTransform* coin = NewRect("Coin", container, {20, 20});
        coin->gameObject()->AddComponent<Image>();
        GameObject* host = GameObject::Create("Fly");
        // The host is inactive while the component is added, so the prefab and target are in place
        // before the component is first enabled.
        host->SetActive(false);
        ctrl = host->AddComponent<QoroBhvCoinsFlyAnimCtrl>();
        ctrl->ItemPrefab = coin->gameObject();
        ctrl->TargetRect = target;
        host->SetActive(true);
    }
    // The arguments are the start position, the scale at the start and the scale on landing.
    // Reported points pile up in one list across bursts, so tests with several bursts see them in
    // sequence.
    void Fly(float sx = 0, float sy = 0, float ss = 1, float ts = 1) {
        ctrl->CoinsFly(sx, sy, ss, ts, [this](int p) { points.push_back(p); });
    }
    int Running() const {
        int n = 0;
        for (const auto& item : ctrl->itemList()) n += item->IsRunning();
        return n;
    }
    // A coin is hidden by disabling its image while its object stays active, so the image is what
    // tells whether it can be seen.
    static bool Shown(const QoroCoinFlyAnimObj& item) { return item.obj()->GetComponent<Image>()->enabled(); }
    // Advances in 10 ms frames to `until` seconds after the burst, counting the
    // coins of the burst (drivers from `first` on) whose image has been shown by then.
    std::set<const QoroCoinFlyAnimObj*> shown;
    double now = 0;
    size_t first = 0;
    // Coins go into a set by driver and are not taken out, so one that is seen in many frames
    // counts once.
    void Look() {
        for (size_t i = first; i < ctrl->itemList().size(); ++i)
            if (Shown(*ctrl->itemList()[i])) shown.insert(ctrl->itemList()[i].get());
    }
    size_t ShownBy(double until) {
        // Looks before the first step, so coins released by the burst call itself count at time 0.
        Look();
        // The small margin absorbs rounding in the summed 0.01 steps; a sum just short of the
        // limit would otherwise run one frame too many.
        while (now + 1e-9 < until) {
            Frame(0.01);
            now += 0.01;
            Look();
        }
        return shown.size();
    }
};

}  // namespace

TEST_F(CoinsFlyTest, WavesReleaseCoinsOnTheirDelays) {
    struct Case {
        int quantity, waveCount, waveDelay;
        std::vector<std::pair<double, size_t>> shownBy;
    };
    // Default waves hold two coins; a wave count of 1 or 2 gives one coin a wave.
    const Case cases[] = {
        {15, 3, 95, {{0, 2}, {0.05, 2}, {0.145, 4}, {0.24, 6}, {0.62, 14}, {0.7, 15}}},
        {4, 1, 100, {{0, 1}, {0.05, 1}, {0.15, 2}, {0.35, 4}}},
        {3, 2, 100, {{0, 1}, {0.15, 2}, {0.25, 3}}},
        {5, 4, 100, {{0, 3}, {0.15, 5}}},
    };
    for (const Case& c : cases) {
        ctrl->SetCoinsCount(c.quantity, c.waveCount, c.waveDelay);
        // Spreading lasts 5 seconds, longer than all the cases together. No driver falls idle in
        // between, so each case adds its own drivers after those of the case before, and counting
        // can start at the old list size.
        ctrl->SetExpansionParam(0, 100, 100, 5);
        shown.clear();
        now = 0;
        first = ctrl->itemList().size();
        Fly();
        for (auto [at, count] : c.shownBy) EXPECT_EQ(ShownBy(at), count) << c.quantity << "/" << c.waveCount << " at " << at;
        // Still spreading: every coin got a driver of its own.
        EXPECT_EQ(ctrl->itemList().size(), first + static_cast<size_t>(c.quantity));
    }
}

TEST_F(CoinsFlyTest, CoinsSpreadThenLandOnTheTargetScaled) {
    ctrl->SetCoinsCount(3, 3, 0);
    ctrl->SetExpansionParam(0, 0, 50, 0.5f);
    ctrl->SetAnimSpeed(400, 1);
    Fly(-100, 0, 0.5f, 2);
    Frame(0.05);
    for (const auto& item : ctrl->itemList()) {
        // The spread offset is relative to the start: it holds no trace of x = -100, while the
        // coin's own position does.
        EXPECT_EQ(item->expansionTarPos(), (Vector3{0, 50, 0}));
        Vector3 p = item->obj()->transform()->localPosition();
        EXPECT_FLOAT_EQ(p.x, -100);
        EXPECT_GT(p.y, 0);
        EXPECT_EQ(item->obj()->transform()->localScale(), (Vector3{0.5f, 0.5f, 1}));
    }
    // The limit of 200 frames, 4 seconds of clock time, turns a coin that never lands into a
    // failed check instead of an endless loop.
    for (int i = 0; i < 200 && Running(); ++i) Frame(0.02);
    ASSERT_EQ(Running(), 0);
    // Three coins landed but the callback ran twice: the points belong to the burst, not to the
    // single coin.
    EXPECT_EQ(points, (std::vector<int>{0, 1}));
    for (const auto& item : ctrl->itemList()) {
        Vector3 p = item->obj()->transform()->localPosition();
        EXPECT_NEAR(p.x, 300, 1e-3);
        EXPECT_NEAR(p.y, 200, 1e-3);
        EXPECT_EQ(item->obj()->transform()->localScale(), (Vector3{2, 2, 1}));
        EXPECT_FALSE(Shown(*item));
        EXPECT_TRUE(item->obj()->activeSelf());
    }
}

TEST_F(CoinsFlyTest, ExplosionScattersWithinTheRadius) {
    ctrl->SetCoinsCount(20, 3, 0);
    // Mode 1 scatters by the radius of 80. The 999 would push coins far outside it if the other
    // mode's distance were used here.
    ctrl->SetExpansionParam(1, 80, 999, 1);
    Fly();
    ASSERT_EQ(ctrl->itemList().size(), 20u);
    for (const auto& item : ctrl->itemList()) {
        Vector3 o = item->expansionTarPos();
        // The slight excess over 80 allows for float rounding in the length.
        EXPECT_LE(o.magnitude(), 80.001f);
        EXPECT_EQ(o.z, 0);
    }
}

TEST_F(CoinsFlyTest, ACoinAtTheTargetLandsRightAfterSpreading) {
    ctrl->SetCoinsCount(2, 3, 0);
    ctrl->SetExpansionParam(0, 0, 0, 0.1f);
    // Start, spread offset and target coincide, so the flight has no distance to cover. Halfway
    // through the 0.1 second spread the coins must still be running and no points reported.
    Fly(300, 200);
    Frame(0.05);
    EXPECT_EQ(Running(), 2);
    EXPECT_TRUE(points.empty());
    // Spreading ends and the coins land in the same frame.
    for (int i = 0; i < 10 && points.empty(); ++i) Frame(0.02);
    EXPECT_EQ(points, (std::vector<int>{0, 1}));
    EXPECT_EQ(Running(), 0);
}

TEST_F(CoinsFlyTest, ABurstDuringAnotherReusesIdleDriversAndAddsForBusyOnes) {
    ctrl->SetExpansionParam(0, 0, 0, 0.1f);
    ctrl->SetCoinsCount(3, 3, 0);
    Fly(300, 200);
    for (int i = 0; i < 10 && Running(); ++i) Frame(0.05);
    ASSERT_EQ(Running(), 0);
    // Copied here because later bursts append to the same list.
    std::vector<int> first = points;

    ctrl->SetCoinsCount(2, 3, 0);
    Fly(300, 200);  // takes drivers 0 and 1
    ctrl->SetCoinsCount(4, 3, 0);
    Fly(300, 200);  // 0 and 1 busy: two new; 2 idle: reused; 3 past the end: new
    // Three drivers from the first burst, two for the busy ones and one past the end make six. All
    // of them run, two for the second burst and four for the third.
    EXPECT_EQ(ctrl->itemList().size(), 6u);
    EXPECT_EQ(Running(), 6);
    for (int i = 0; i < 10 && Running(); ++i) Frame(0.05);
    EXPECT_EQ(Running(), 0);
    // Each burst reports its two points once.
    EXPECT_EQ(first, (std::vector<int>{0, 1}));
    EXPECT_EQ(points, (std::vector<int>{0, 1, 0, 1, 0, 1}));
}

TEST_F(CoinsFlyTest, DisablingStopsFlightsAndFreesTheDrivers) {
    ctrl->SetCoinsCount(4, 3, 0);
    Fly();
    Frame(0.05);
    ASSERT_EQ(Running(), 4);
    // Disabling has to hide the coins as well as stop them, since a stopped flight would otherwise
    // leave its image standing in mid-air.
    ctrl->set_enabled(false);
    EXPECT_EQ(Running(), 0);
    for (const auto& item : ctrl->itemList()) EXPECT_FALSE(Shown(*item));
    ctrl->set_enabled(true);
    Fly();
    // Four coins fit the four freed drivers, so the list does not grow; drivers left marked as
    // running would have made it eight.
    EXPECT_EQ(ctrl->itemList().size(), 4u);
}

TEST_F(CoinsFlyTest, MissingPrefabIsLoggedAndAThrowingCallbackIsContained) {
    ctrl->SetCoinsCount(1, 3, 0);
    ctrl->SetExpansionParam(0, 0, 0, 0.05f);
    ctrl->CoinsFly(300, 200, 1, 1, [](int) { throw std::runtime_error("script error"); });
    // The first coin is still in the air, so this burst adds a second driver. It also shows that a
    // burst may go without a callback.
    ctrl->CoinsFly(300, 200, 1, 1, nullptr);
    for (int i = 0; i < 5; ++i) Frame(0.05);
    // The exception must not escape the frame or leave its coin running, as a stuck driver could
    // not be reused below.
    EXPECT_EQ(Running(), 0);

    ctrl->ItemPrefab = nullptr;
    ctrl->SetCoinsCount(3, 3, 0);
    Fly();  // two idle drivers reused, then no template for the third
    EXPECT_EQ(ctrl->itemList().size(), 2u);
    EXPECT_FALSE(log.errors.empty());
}
