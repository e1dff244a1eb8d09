#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "framework/CachedClone.h"
#include "platform/engine/Random.h"
#include "presentation/QoroBhvSceneCoinManager.h"
#include "presentation/PresentationFixture.h"

using namespace platform;

namespace {

struct SceneCoinTest : PresentationTest {
    GameObject* coin = nullptr;
    std::vector<RectTransform*> points;

    QoroBhvSceneCoinManager* Scene(int pointCount, bool withPrefab = true) {
        coin = GameObject::Create("Coin");
        RectTransform* area = NewRect("Scene");
        area->gameObject()->SetActive(false);
        for (int i = 0; i < pointCount; ++i) {
            points.push_back(NewRect("p" + std::to_string(i), area));
            points.back()->set_anchoredPosition({10.0f * i, 5});
        }
        GameObject::Create("NotAPoint", area);
        auto* m = area->gameObject()->AddComponent<QoroBhvSceneCoinManager>();
        if (withPrefab) m->CoinPrefab = coin;
        area->gameObject()->SetActive(true);
        return m;
    }
    // The points holding a coin, by index.
    std::set<int> Filled() const {
        std::set<int> out;
        for (size_t i = 0; i < points.size(); ++i) {
            if (points[i]->childCount() > 1) ADD_FAILURE() << "two coins on point " << i;
            if (points[i]->childCount() == 1) out.insert(static_cast<int>(i));
        }
        return out;
    }
};

}  // namespace

TEST_F(SceneCoinTest, FillsEveryPointOnceThenStops) {
    Random::InitState(11);
    QoroBhvSceneCoinManager* m = Scene(5);
    for (int i = 1; i <= 5; ++i) {
        m->AddCoin();
        EXPECT_EQ(Filled().size(), static_cast<size_t>(i));
    }
    m->AddCoin();
    EXPECT_EQ(Filled(), (std::set<int>{0, 1, 2, 3, 4}));
    // Coins come from the pool, placed by their local settings under the point.
    Transform* placed = points[2]->GetChild(0);
    EXPECT_EQ(placed->GetComponent<CachedClone>()->CloneFrom(), coin->GetComponent<CachedClone>());
    EXPECT_EQ(placed->localPosition(), (Vector3{}));
    EXPECT_TRUE(placed->gameObject()->activeSelf());
}

TEST_F(SceneCoinTest, WithoutPointsOrPrefabNothingIsPlaced) {
    Scene(0)->AddCoin();
    EXPECT_TRUE(log.errors.empty());

    QoroBhvSceneCoinManager* m = Scene(2, false);
    m->AddCoin();
    EXPECT_TRUE(Filled().empty());
    EXPECT_EQ(log.errors, (std::vector<std::string>{"QoroBhvSceneCoinManager AddCoin error no coin prefab"}));
}
