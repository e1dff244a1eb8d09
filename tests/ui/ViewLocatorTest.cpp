/*
 * Checks how ViewLocator sizes its layers, loads views into them and passes on screen turns, and
 * how the DlgView handles it delivers behave. Tests that need a view get it through LoadView or
 * Open and compare the handle's answers with the real scene objects. Whether AddPool was called
 * decides what Release does: with a pool the instance is parked and the next load gets it at once,
 * without one it is destroyed.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "ViewFixture.h"
#include "assets/GameObjPool.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "ui/DlgBehavior.h"

using namespace platform;

namespace {

using ViewLocatorTest = ViewTest;

// The layer height is the canvas height, capped at 960, which is 4:3 for a width of 1280. A 1280 x
// 1024 screen has a canvas 1024 high and is cut to 960; 2340 x 1080 gives about 590.8 and is left
// alone.
TEST_F(ViewLocatorTest, LayersKeepAUsableAspect) {
    struct Case {
        int w, h;
        Vector2 screenSize;
    };
    // The canvas matches the width of 1280, so its height is 1280 / aspect.
    const Case cases[] = {
        {1280, 1024, {1280, 960}},  // narrower than 4:3: 1280 / 1280 x 960
        {1024, 768, {1280, 960}},   // exactly 4:3 keeps the full height
        {1280, 720, {1280, 720}},
        {2340, 1080, {1280, 1280 * 1080 / 2340.0f}},
    };
    BuildUi();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        Screen::SetResolution(c.w, c.h);
        Canvas::ForceUpdateCanvases();  // the root resizes, and the layers follow it
        EXPECT_NEAR(locator->ScreenSize().x, c.screenSize.x, 1e-2f);
        EXPECT_NEAR(locator->ScreenSize().y, c.screenSize.y, 1e-2f);
        for (auto& layer : locator->layers) {
            EXPECT_NEAR(layer->rect().height, c.screenSize.y, 1e-2f);
            // The layer stays stretched even where its height is cut, so the next resize still
            // reaches it.
            EXPECT_EQ(layer->anchorMax(), (Vector2{1, 1}));
        }
    }
}

TEST_F(ViewLocatorTest, AdapterHeightNeedsAScalerAndSkipsMissingLayers) {
    Screen::SetResolution(1280, 1024);
    BuildUi(false);
    // Both Adaptive calls below have to step over this empty entry.
    locator->layers.push_back(nullptr);
    locator->Adaptive();
    // Without a scaler nothing is computed: the size stays zero and the layer keeps the full 1024.
    EXPECT_EQ(locator->ScreenSize(), (Vector2{}));
    EXPECT_EQ(locator->layers[0]->rect().height, 1024);

    // A scaler with default settings is enough to bring the 4:3 cap into force.
    canvasObj->AddComponent<CanvasScaler>();
    locator->Adaptive();
    EXPECT_EQ(locator->ScreenSize(), (Vector2{1280, 960}));
    EXPECT_EQ(locator->layers[0]->rect().height, 960);
}

TEST_F(ViewLocatorTest, InitialisationReadsTheDeviceModel) {
    // Set before BuildUi, because the locator reads the model when it wakes. The reset afterwards
    // shows that it kept its own copy.
    SystemInfo::set_deviceModel("iPhone12,1");
    BuildUi();
    SystemInfo::Reset();
    EXPECT_EQ(ViewLocator::GetInstance(), locator);
    EXPECT_EQ(locator->DeviceModel, "iPhone12,1");
    EXPECT_TRUE(locator->IsIPhone);
}

TEST_F(ViewLocatorTest, AViewLoadsByKeyIntoItsLayerAndFillsIt) {
    AddPool();
    BuildUi();
    bool called = false;
    std::shared_ptr<DlgView> view;
    locator->LoadView(
        "views/panel", [&](const std::shared_ptr<DlgView>& v) { called = true, view = v; }, 1);
    EXPECT_FALSE(called);  // a new instance arrives on a later frame
    Frame();
    ASSERT_TRUE(called);
    ASSERT_NE(view->Injector(), nullptr);
    auto* rect = dynamic_cast<RectTransform*>(view->Injector()->transform());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->parent(), locator->layers[1].get());
    // Equal world corners mean that the view was stretched over the whole layer.
    EXPECT_EQ(rect->GetWorldCorners(), locator->layers[1]->GetWorldCorners());
    EXPECT_EQ(rect->localScale(), Vector3::one());
    EXPECT_TRUE(view->GetVisible());
    EXPECT_EQ(view->GetSiblingIndex(), 0);

    // The root's canvas group carries the alpha, as the template's helper sees it.
    auto* helper = rect->gameObject()->GetComponent<DlgBehavior>();
    // 0.5 is the alpha before the view sets one; the change to 0.25 shows that SetAlpha and the
    // helper work on the same group.
    EXPECT_EQ(helper->Alpha(), 0.5f);
    view->SetAlpha(0.25f);
    EXPECT_EQ(helper->Alpha(), 0.25f);
    EXPECT_EQ(helper->RectTransform(), rect);
}

// The callback keeps no handle, so the last shared pointer to the view goes away; the instance
// must not go with it.
TEST_F(ViewLocatorTest, AViewTheScriptsDropStaysInItsLayer) {
    AddPool();
    BuildUi();
    for (int round = 0; round < 2; ++round) {  // a new instance, then a pooled one delivered at once
        int calls = 0;
        locator->LoadView("views/panel", [&](const std::shared_ptr<DlgView>&) { ++calls; }, 0);
        Frame();
        EXPECT_EQ(calls, 1);
        // Parks a second instance, which the next round's load picks up.
        if (round == 0) Open("views/panel", 0)->Release();
    }
    // One child was created by the load in round 0, the other is the parked instance reused in
    // round 1.
    EXPECT_EQ(locator->layers[0]->childCount(), 2);
}

TEST_F(ViewLocatorTest, SiblingOrderWithinALayer) {
    AddPool();
    BuildUi();
    auto a = Open("views/panel", 0), b = Open("views/panel", 0), c = Open("views/panel", 0);
    ASSERT_TRUE(a && b && c);
    // Gives the position of each view, not the views by position: {2, 0, 1} means a is last and b
    // first.
    auto order = [&] {
        return std::vector<int>{a->GetSiblingIndex(), b->GetSiblingIndex(), c->GetSiblingIndex()};
    };
    EXPECT_EQ(order(), (std::vector<int>{0, 1, 2}));
    a->DisplayAsLast();
    EXPECT_EQ(order(), (std::vector<int>{2, 0, 1}));
    a->DisplayAsFirst();
    EXPECT_EQ(order(), (std::vector<int>{0, 1, 2}));
    struct Step {
        int index;
        std::vector<int> order;
    };
    // Each step moves a from where the previous one left it. -3 puts it first; 3 and 99 lie past
    // the last index, 2, and put it last, with b and c sliding to 0 and 1.
    const Step steps[] = {{1, {1, 0, 2}}, {-3, {0, 1, 2}}, {3, {2, 0, 1}}, {99, {2, 0, 1}}, {0, {0, 1, 2}}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.index);
        a->SetSiblingIndex(s.index);
        EXPECT_EQ(order(), s.order);
    }
}

TEST_F(ViewLocatorTest, VisibilityAndReleaseIntoThePool) {
    auto* pool = AddPool();
    BuildUi();
    auto view = Open("views/panel", 0);
    ASSERT_TRUE(view);
    GameObject* instance = view->Injector()->gameObject();
    view->SetVisible(false);
    EXPECT_FALSE(view->GetVisible());
    view->SetVisible(true);

    view->Release();
    EXPECT_EQ(view->Injector(), nullptr);
    // A released handle is empty and answers with -1 and false instead of failing.
    EXPECT_EQ(view->GetSiblingIndex(), -1);
    EXPECT_FALSE(view->GetVisible());
    // Calls on the empty handle must not reach the parked instance; if SetVisible did, the
    // activeSelf check below would fail.
    view->SetVisible(true);
    view->DisplayAsLast();
    view->Release();  // a second release does nothing more
    ASSERT_NE(pool->Group("views/panel"), nullptr);
    // A count of 1 shows that the second Release did not park the instance twice.
    EXPECT_EQ(pool->Group("views/panel")->Count(), 1u);
    EXPECT_FALSE(instance->activeSelf());
    EXPECT_EQ(instance->transform()->parent(), pool->CachedTrans());

    // The parked instance comes back before LoadView returns.
    std::shared_ptr<DlgView> again;
    locator->LoadView(
        "views/panel", [&](const std::shared_ptr<DlgView>& v) { again = v; }, 2);
    ASSERT_TRUE(again);
    // The same object returns, made visible again and moved to layer 2 although it was first
    // opened in layer 0.
    EXPECT_EQ(again->Injector()->gameObject(), instance);
    EXPECT_TRUE(again->GetVisible());
    EXPECT_EQ(instance->transform()->parent(), locator->layers[2].get());
}

TEST_F(ViewLocatorTest, WithoutAPoolReleaseDestroysTheInstance) {
    BuildUi();
    auto view = Open("views/panel", 0);
    ASSERT_TRUE(view);
    EXPECT_EQ(Addressables::LiveInstanceCount(), 1);
    // A Ref turns false once its object is destroyed, which a raw pointer could not show.
    Ref<GameObject> instance(view->Injector()->gameObject());
    view->Release();
    EXPECT_FALSE(instance);
    EXPECT_EQ(Addressables::LiveInstanceCount(), 0);
}

TEST_F(ViewLocatorTest, LoadingAgainGivesTheFirstInstanceBack) {
    auto* pool = AddPool();
    BuildUi();
    auto view = Open("views/panel", 0);
    ASSERT_TRUE(view);
    GameObject* first = view->Injector()->gameObject();
    int calls = 0;
    view->Load([&] { ++calls; });
    EXPECT_EQ(calls, 1);  // the first instance, parked a moment ago, is the one handed out
    EXPECT_EQ(view->Injector()->gameObject(), first);
    // Nothing is left in the pool and one instance is alive, so the second Load created no extra
    // one.
    EXPECT_EQ(pool->Group("views/panel")->Count(), 0u);
    EXPECT_EQ(Addressables::LiveInstanceCount(), 1);
}

TEST_F(ViewLocatorTest, FailedLoadsAndBadLayersStillReachTheCallback) {
    AddPool();
    BuildUi();
    struct Case {
        const char* key;
        int layer;
        // What to expect: an instance was loaded, it has a rectangle and thus an injector and
        // sibling index, and the layer number was refused. A row logs one error if the load failed
        // or the layer was refused; "views/plain" logs none.
        bool instance, rect, layerError;
    };
    const Case cases[] = {
        {"views/missing", 0, false, false, false},  // no file behind the key
        {"views/unknown", 0, false, false, false},  // no such key
        {"", 0, false, false, false},               // blank key: at once
        {"views/plain", 1, true, false, false},     // no rectangle: not placed
        {"views/panel", 3, true, true, true},       // past the last layer
        {"views/panel", -1, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.key << "\" layer " << c.layer);
        // Cleared for each row, as the count below is per load.
        log.errors.clear();
        auto view = Open(c.key, c.layer);
        ASSERT_TRUE(view);
        EXPECT_EQ(view->GetVisible(), c.instance);
        EXPECT_EQ(view->Injector() != nullptr, c.rect);
        EXPECT_EQ(view->GetSiblingIndex() >= 0, c.rect);
        if (c.rect) {
            // The rows with a rectangle both name a layer outside 0 to 2, so the instance exists
            // but hangs under no parent.
            EXPECT_EQ(view->Injector()->transform()->parent(), nullptr);
        }
        EXPECT_EQ(log.errors.size(), c.instance && !c.layerError ? 0u : 1u);
        // Also runs on handles that never got an instance. For "views/panel" at layer 3 it parks
        // the instance that the last row then reuses.
        view->Release();
    }
}

// Records what the view layers tell it.
class RecordingAdapter : public LRAdapterBehaviour {
public:
    std::vector<std::pair<int, float>> calls;
    void OnLROrientationChanged(ScreenOrientation ori, float pixs) override {
        // Stored as an int so that expected calls can be written as plain number pairs.
        calls.emplace_back(static_cast<int>(ori), pixs);
    }
};

TEST_F(ViewLocatorTest, LeftRightAdaptersHearOfTurns) {
    BuildUi();
    auto* a = GameObject::Create("a")->AddComponent<RecordingAdapter>();
    auto* b = GameObject::Create("b")->AddComponent<RecordingAdapter>();
    auto* gone = GameObject::Create("gone")->AddComponent<RecordingAdapter>();
    locator->AddLRAdapter(a);
    locator->AddLRAdapter(gone);
    locator->AddLRAdapter(b);
    // Destroyed while still registered, so the locator has to pass over it when it notifies the
    // others.
    Destroy(gone->gameObject());
    locator->LRAdapterPixs = 44;

    Screen::set_orientation(ScreenOrientation::LandscapeRight);
    // Passing true does not override the switch: no adapter is told and the stored orientation
    // stays as it was.
    locator->AdapterLiftAndRight(true);  // off: nothing
    EXPECT_TRUE(a->calls.empty());
    EXPECT_EQ(locator->ScreenOrientation, ScreenOrientation::LandscapeLeft);

    locator->SetNeedLRAdapter(true);  // checks at once, then every frame
    // 4 is LandscapeRight, sent together with the 44 from LRAdapterPixs.
    EXPECT_EQ(a->calls, (std::vector<std::pair<int, float>>{{4, 44}}));
    EXPECT_EQ(b->calls, a->calls);
    Frame();
    Frame();
    // Two more frames in the same orientation add no call; adapters hear of changes only.
    EXPECT_EQ(a->calls.size(), 1u);
    // Unknown is not reported: the list below goes straight from 4 to 3, LandscapeLeft.
    Screen::set_orientation(ScreenOrientation::Unknown);
    Frame();
    Screen::set_orientation(ScreenOrientation::LandscapeLeft);
    Frame();
    EXPECT_EQ(a->calls, (std::vector<std::pair<int, float>>{{4, 44}, {3, 44}}));

    // b has had two calls by now and must stay at two while a receives another.
    locator->RemoveAdapter(b);
    locator->SetNeedLRAdapter(false);
    Screen::set_orientation(ScreenOrientation::Portrait);
    Frame();
    EXPECT_EQ(a->calls.size(), 2u);  // the per-frame check stopped
    // Adaptive notifies the adapters even with the per-frame check off, and sets the pixels to 0
    // first, so a receives Portrait as 1 with 0.
    locator->Adaptive();
    EXPECT_EQ(locator->LRAdapterPixs, 0);
    EXPECT_EQ(a->calls.back(), (std::pair<int, float>{1, 0}));
    EXPECT_EQ(b->calls.size(), 2u);
}

}  // namespace
