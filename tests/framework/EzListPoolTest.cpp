#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/EzDebug.h"
#include "framework/EzListPool.h"
#include "framework/EzQueuePool.h"
#include "framework/EzStackPool.h"

namespace {

const char* const kDoubleRelease =
    "Internal error. Trying to destroy object that is already released to pool.";

struct Errors : ILogger {
    std::vector<std::string> lines;
    Errors() { EzDebug::SetLogger(this); }
    ~Errors() override { EzDebug::SetLogger(nullptr); }
    void Log(const std::string& m, const std::string&, LogType t) override {
        if (t == LogType::Error) lines.push_back(m);
    }
    void Release() override {}
};

TEST(EzListPool, ReleasedListsComeBackEmptyLastReleasedFirst) {
    Errors errors;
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
    EXPECT_EQ(errors.lines, std::vector<std::string>{kDoubleRelease});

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

// Each pool: releasing the same collection twice in a row is refused with the
// error; a collection refilled after its release, or released again after the
// pool handed one out, goes back as usual.
template <class Pool, class Fill>
void CheckDoubleRelease(Fill fill) {
    Errors errors;
    Pool::ResetForTests();
    auto c = Pool::Get();
    fill(c);
    Pool::Release(c);
    Pool::Release(c);
    EXPECT_EQ(errors.lines, std::vector<std::string>{kDoubleRelease});
    EXPECT_EQ(Pool::PooledCount(), 1u);

    fill(c);  // used again: a collection of its own now
    Pool::Release(c);
    EXPECT_EQ(Pool::PooledCount(), 2u);

    auto other = Pool::Get();
    fill(other);
    Pool::Release(other);
    auto again = Pool::Get();
    fill(again);
    Pool::Release(again);
    EXPECT_EQ(errors.lines.size(), 1u);
    EXPECT_EQ(Pool::PooledCount(), 2u);
    Pool::ResetForTests();
}

TEST(EzListPool, ReleasingTwiceInARowLogsAndKeepsOneEntry) {
    CheckDoubleRelease<EzListPool<int>>([](auto& l) { l.push_back(1); });
    CheckDoubleRelease<EzQueuePool<std::string>>([](auto& q) { q.push("x"); });
    CheckDoubleRelease<EzStackPool<int>>([](auto& s) { s.push(1); });
}

}  // namespace
