#include <gtest/gtest.h>

#include <string>

#include "framework/EzListPool.h"
#include "framework/EzQueuePool.h"
#include "framework/EzStackPool.h"

namespace {

TEST(EzListPool, ReleasedListsComeBackEmptyLastReleasedFirst) {
    EzListPool<int>::ResetForTests();
    auto a = EzListPool<int>::Get();
    auto b = EzListPool<int>::Get();
    a.assign(100, 1);
    b.assign(10, 2);
    const int* aData = a.data();
    const int* bData = b.data();
    EzListPool<int>::Release(a);
    EzListPool<int>::Release(b);
    EXPECT_TRUE(a.empty());
    EzListPool<int>::Release(b);  // released already: nothing more goes back
    EXPECT_EQ(EzListPool<int>::PooledCount(), 2u);

    auto first = EzListPool<int>::Get();
    auto second = EzListPool<int>::Get();
    EXPECT_TRUE(first.empty());
    EXPECT_TRUE(second.empty());
    EXPECT_EQ(first.data(), bData);  // the storage is reused
    EXPECT_EQ(second.data(), aData);
    EXPECT_EQ(EzListPool<int>::PooledCount(), 0u);
}

TEST(EzListPool, QueuesAndStacksComeBackEmpty) {
    auto q = EzQueuePool<std::string>::Get();
    q.push("x");
    EzQueuePool<std::string>::Release(q);
    EXPECT_TRUE(EzQueuePool<std::string>::Get().empty());

    auto s = EzStackPool<int>::Get();
    s.push(1);
    s.push(2);
    EzStackPool<int>::Release(s);
    EXPECT_TRUE(s.empty());
    EXPECT_TRUE(EzStackPool<int>::Get().empty());
}

}  // namespace
