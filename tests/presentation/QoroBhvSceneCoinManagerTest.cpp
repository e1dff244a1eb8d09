/*
 * Exercises a manager that puts coins on randomly chosen free points among its children. Scene
 * builds a manager by hand with a known number of points, and Filled reports which of them hold a
 * coin, so a test can follow each AddCoin call without knowing the random order. The last test
 * builds the same arrangement from a JSON template, where the coin prefab is itself a child of the
 * scene. Coins are pooled clones, recognised by the CachedClone they were made from.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "framework/CachedClone.h"
#include "platform/addressables/ComponentRegistry.h"
#include "platform/addressables/GameObjectTemplate.h"
#include "platform/ui/TemplateLinks.h"
#include "platform/ui/UiComponentTypes.h"
#include "presentation/PresentationComponentTypes.h"
#include "platform/engine/Random.h"
#include "presentation/QoroBhvSceneCoinManager.h"
#include "presentation/PresentationFixture.h"

using namespace platform;

namespace {

struct SceneCoinTest : PresentationTest {
    GameObject* coin = nullptr;
    std::vector<RectTransform*> points;

    // The template test fills the component registry and may leave template links behind. Both
    // outlive a fixture, so they are reset after each test to keep tests independent of their
    // order.
    void TearDown() override {
        PresentationTest::TearDown();
        ComponentRegistry::ResetForTests();
        TemplateLinks::ResetForTests();
    }

    QoroBhvSceneCoinManager* Scene(int pointCount, bool withPrefab = true) {
        coin = GameObject::Create("Coin");
        RectTransform* area = NewRect("Scene");
        // Points and prefab must be in place before the manager wakes, hence activation as the
        // last step.
        area->gameObject()->SetActive(false);
        for (int i = 0; i < pointCount; ++i) {
            points.push_back(NewRect("p" + std::to_string(i), area));
            points.back()->set_anchoredPosition({10.0f * i, 5});
        }
        // A child without a RectTransform of its own request. If the manager took it for a point,
        // one of the AddCoin calls would put its coin there and the count in Filled would fall
        // behind.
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
            // A set of indices would hide a second coin on the same point, so that case is
            // reported here as a failure.
            if (points[i]->childCount() > 1) ADD_FAILURE() << "two coins on point " << i;
            if (points[i]->childCount() == 1) out.insert(static_cast<int>(i));
        }
        return out;
    }
};

}  // namespace

TEST_F(SceneCoinTest, FillsEveryPointOnceThenStops) {
    // The seed makes the picks repeatable, but the expectations hold for any order: after call i
    // exactly i points are filled.
    Random::InitState(11);
    QoroBhvSceneCoinManager* m = Scene(5);
    for (int i = 1; i <= 5; ++i) {
        m->AddCoin();
        EXPECT_EQ(Filled().size(), static_cast<size_t>(i));
    }
    // With all five points taken, a sixth call must leave the coins as they are.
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

    // The points list is still empty after Scene(0), so Filled looks at just the two points of
    // this second scene. A missing prefab is logged, whereas a missing point above is silent.
    QoroBhvSceneCoinManager* m = Scene(2, false);
    m->AddCoin();
    EXPECT_TRUE(Filled().empty());
    EXPECT_EQ(log.errors, (std::vector<std::string>{"QoroBhvSceneCoinManager AddCoin error no coin prefab"}));
}

TEST_F(SceneCoinTest, FromATemplateTheCoinTemplateAmongTheChildrenIsNoPoint) {
    // The template names its components by type, so the types have to be registered before it is
    // built.
    RegisterUiComponentTypes();
    RegisterPresentationComponentTypes();
    std::string points;
    for (int i = 0; i < 4; ++i)
        points += R"({ "name": "p)" + std::to_string(i) + R"(", "components": [ { "type": "RectTransform" } ] }, )";
    // The CoinPrefab field holds the name "Coin", which is resolved to the inactive child of that
    // name. That child has a RectTransform like the points, so the manager has to exclude it by
    // identity and not by its components.
    GameObject* scene = GameObjectTemplate::Parse(R"({ "name": "Scene", "components": [
        { "type": "RectTransform" },
        { "type": "QoroBhvSceneCoinManager", "fields": { "CoinPrefab": "Coin" } } ],
      "children": [ )" + points + R"({ "name": "Coin", "active": false, "components": [ { "type": "RectTransform" } ] } ] })")
                            ->Build(nullptr);
    Random::InitState(5);
    auto* m = scene->GetComponent<QoroBhvSceneCoinManager>();
    ASSERT_NE(m, nullptr);
    // One call more than there are points: if the coin template counted as a point, one of the
    // five coins would land under it.
    for (int i = 0; i < 5; ++i) m->AddCoin();
    for (int i = 0; i < 4; ++i) {
        Transform* p = scene->transform()->Find("p" + std::to_string(i));
        ASSERT_EQ(p->childCount(), 1) << i;
        EXPECT_EQ(p->GetChild(0)->GetComponent<CachedClone>()->CloneFrom(),
                  scene->transform()->Find("Coin")->GetComponent<CachedClone>());
    }
    EXPECT_EQ(scene->transform()->Find("Coin")->childCount(), 0);
}
