/*
 * Checks the cache that hands out copies of a template game object and takes them back for reuse.
 * CloneObj takes a spare from the template's list or makes a new copy, and RemoveClone hides the
 * clone and lists it again, or destroys it. Both work through the CachedClone component, which
 * links a clone to its template. The fixture drives an engine by a manual clock, so delayed
 * returns come due only when a test advances time.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/CachedClone.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace {

using platform::GameObject;

class CachedCloneTest : public ::testing::Test {
protected:
    // The engine owns the clock through the unique_ptr. The raw pointer is kept just to advance it
    // and must not be deleted here.
    CachedCloneTest() : clock(new platform::ManualClock()), engine(std::unique_ptr<platform::Clock>(clock)) {
        root = GameObject::Create("root");
        item = GameObject::Create("item", root->transform());
    }
    // The clock moves first so that the step already sees the new time.
    void Frame(double seconds) {
        clock->Advance(seconds);
        engine.Step();
    }

    // Must stay declared before engine: members are initialised in declaration order, and the
    // engine is built from this pointer.
    platform::ManualClock* clock;
    platform::Engine engine;
    GameObject* root;
    GameObject* item;
};

TEST_F(CachedCloneTest, ReturnedClonesAreReusedLastReturnedFirst) {
    GameObject* a = CachedClone::CloneObj(item);
    GameObject* b = CachedClone::CloneObj(item);
    ASSERT_NE(a, b);
    EXPECT_EQ(a->name(), "item(Clone)");
    EXPECT_EQ(a->parent(), root);  // beside the template
    EXPECT_TRUE(a->activeSelf());

    CachedClone::RemoveClone(a, false);
    CachedClone::RemoveClone(b, false);
    EXPECT_FALSE(a->activeSelf());
    // a went back first and b second, so b is on top of the list.
    EXPECT_EQ(CachedClone::CloneObj(item), b);
    EXPECT_EQ(CachedClone::CloneObj(a), a);  // the spare a, not a clone of a
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(a->GetComponent<CachedClone>()->CloneFrom(), item->GetComponent<CachedClone>());

    // Cloning from a clone in use goes to its template.
    GameObject* c = CachedClone::CloneObj(b);
    // Both earlier clones are in use again, so c is a new copy. Its origin is item and not b,
    // which keeps the links one level deep.
    EXPECT_EQ(c->GetComponent<CachedClone>()->CloneFrom(), item->GetComponent<CachedClone>());
    EXPECT_EQ(c->parent(), root);
}

TEST_F(CachedCloneTest, ReturningTwiceKeepsTheCloneOnce) {
    GameObject* a = CachedClone::CloneObj(item);
    CachedClone::RemoveClone(a, false);
    // A clone that is already back must not be listed again, or two callers would later get the
    // same object.
    CachedClone::RemoveClone(a, false);
    EXPECT_EQ(item->GetComponent<CachedClone>()->SpareCount(), 1u);
    EXPECT_EQ(CachedClone::CloneObj(item), a);
    EXPECT_NE(CachedClone::CloneObj(item), a);  // a is in use: never handed out twice
}

TEST_F(CachedCloneTest, DeleteAndDestroyAllCloneFreshCopiesLater) {
    GameObject* a = CachedClone::CloneObj(item);
    GameObject* b = CachedClone::CloneObj(item);
    CachedClone::RemoveClone(a, true);  // the template keeps a list, but deletion was asked
    CachedClone::RemoveClone(b, false);
    EXPECT_TRUE(a->IsDestroyed());
    // The Ref turns empty when its object is destroyed, so it can be asked afterwards without
    // touching the raw pointer b.
    platform::Ref<GameObject> spare(b);
    item->GetComponent<CachedClone>()->DestroyAllClones();
    EXPECT_FALSE(spare);
    engine.Step();
    GameObject* fresh = CachedClone::CloneObj(item);
    EXPECT_TRUE(fresh->activeSelf());
    EXPECT_EQ(item->GetComponent<CachedClone>()->SpareCount(), 0u);
}

TEST_F(CachedCloneTest, ReservationsFillTheSpareListAndHideTheTemplate) {
    // A template that wakes with a reservation size.
    GameObject* tpl = GameObject::Create("tpl", root->transform());
    // Switched off while the component is added, so that initSize is set before the wake that
    // SetActive(true) brings.
    tpl->SetActive(false);
    tpl->AddComponent<CachedClone>()->initSize = 3;
    tpl->SetActive(true);
    auto* cc = tpl->GetComponent<CachedClone>();
    EXPECT_FALSE(tpl->activeSelf());
    // The size is used up by the wake. Had it stayed at 3, the copies would carry it and reserve
    // clones of their own.
    EXPECT_EQ(cc->initSize, 0);
    ASSERT_EQ(cc->SpareCount(), 3u);
    GameObject* got = CachedClone::CloneObj(tpl);
    EXPECT_TRUE(got->activeSelf());
    EXPECT_EQ(got->GetComponent<CachedClone>()->initSize, 0);
    EXPECT_EQ(cc->SpareCount(), 2u);

    // Without a spare list a reservation only hides the template.
    CachedClone::Reserve(item, 2);
    EXPECT_FALSE(item->activeSelf());
    EXPECT_FALSE(item->GetComponent<CachedClone>()->HasSpareList());
    // The first clone gives item its spare list, so the same reservation now adds two spares; the
    // clone in use is not counted.
    CachedClone::CloneObj(item);
    CachedClone::Reserve(item, 2);
    EXPECT_EQ(item->GetComponent<CachedClone>()->SpareCount(), 2u);
}

TEST_F(CachedCloneTest, TypedCloneAnswersTheClonesComponent) {
    struct Marker : platform::Behaviour {
        int v = 0;
        // Copying a component goes through this override, so v has to be carried over by hand.
        std::unique_ptr<platform::Component> Clone() const override {
            auto m = std::make_unique<Marker>();
            m->v = v;
            return m;
        }
    };
    auto* m = item->AddComponent<Marker>();
    m->v = 7;
    Marker* copy = CachedClone::Clone(m);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, m);
    EXPECT_EQ(copy->v, 7);
    // The type is spelled out because nullptr gives the template nothing to deduce it from.
    EXPECT_EQ(CachedClone::Clone<Marker>(nullptr), nullptr);
}

TEST_F(CachedCloneTest, NonClonesAreLeftAloneAndOrphansAreDestroyed) {
    GameObject* other = GameObject::Create("other");
    CachedClone::RemoveClone(other, false);
    EXPECT_TRUE(other->activeSelf());
    EXPECT_EQ(other->GetComponent<CachedClone>(), nullptr);

    GameObject* a = CachedClone::CloneObj(item);
    platform::Destroy(item);
    engine.Step();
    // With the template gone there is no list to go back to, so the clone is destroyed although
    // deletion was not asked for.
    CachedClone::RemoveClone(a, false);
    EXPECT_TRUE(a->IsDestroyed());
}

TEST_F(CachedCloneTest, DelayedReturnCountsRealTimeAndSparesAReusedClone) {
    // Scaled time stands still, so a delay that counted it would never run out.
    platform::Time::set_timeScale(0);  // real time only
    GameObject* a = CachedClone::CloneObj(item);
    GameObject* b = CachedClone::CloneObj(item);
    CachedClone::DelayRemoveClone(a, 1.0f);
    CachedClone::DelayRemoveClone(b, 1.0f);
    Frame(0.5);
    EXPECT_TRUE(a->activeSelf());

    // b goes back and out again before its delayed return is due.
    CachedClone::RemoveClone(b, false);
    ASSERT_EQ(CachedClone::CloneObj(item), b);
    // 0.5 + 0.6 = 1.1 seconds, past both delays. The one set for b belongs to its earlier use and
    // must not pull it back now.
    Frame(0.6);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(item->GetComponent<CachedClone>()->SpareCount(), 1u);
}

}  // namespace
