#include <optional>

#include "assets/AssetsFixture.h"
#include "assets/EzTextAsset.h"
#include "assets/TextureAsset.h"

using platform::Addressables;
using platform::TextAsset;

namespace {

using AssetObjTest = AssetsTest;

// What a callback received: nothing yet, null, or the asset's text.
struct Got {
    int calls = 0;
    std::optional<std::string> text;
    auto Callback() {
        return [this](TextAsset* a) {
            ++calls;
            text = a ? std::optional<std::string>(a->text()) : std::nullopt;
        };
    }
};

TEST_F(AssetObjTest, BlankKeysAnswerNullAtOnceAndKeepTheEarlierKey) {
    EzTextAsset holder;
    holder.Load("text/other", {});
    for (const char* blank : {"", "   ", "\t\n"}) {
        SCOPED_TRACE(testing::PrintToString(blank));
        log.errors.clear();
        Got got;
        holder.Load(blank, got.Callback());
        EXPECT_EQ(got.calls, 1);
        EXPECT_EQ(got.text, std::nullopt);
        EXPECT_EQ(log.errors, std::vector<std::string>{"load asset error empty res"});
        EXPECT_EQ(holder.Res(), "text/other");
    }
    Frame();
    EXPECT_EQ(holder.Asset()->text(), "other");  // the earlier load was not disturbed
}

TEST_F(AssetObjTest, ALoadedAssetIsDeliveredBeforeLoadReturns) {
    EzTextAsset first, second;
    Got a, b;
    first.Load("text/hello", a.Callback());
    EXPECT_EQ(a.calls, 0);
    EXPECT_FALSE(first.IsDone());
    Frame();
    EXPECT_EQ(a.text, "hello\n");
    second.Load("text/hello", b.Callback());
    EXPECT_EQ(b.calls, 1);
    EXPECT_EQ(b.text, "hello\n");
    EXPECT_TRUE(second.IsDone());
    EXPECT_EQ(second.Asset(), first.Asset());
    Frame();
    EXPECT_EQ(a.calls + b.calls, 2);  // once each
}

TEST_F(AssetObjTest, ReleaseBeforeCompletionQueuesTheReferenceAndNeverCallsBack) {
    BundleMgr* queue = AddQueue();
    EzTextAsset holder;
    Got got;
    holder.Load("text/hello", got.Callback());
    holder.Release();
    EXPECT_EQ(queue->WaitingCount(), 1u);
    Frame();
    EXPECT_EQ(got.calls, 0);
    EXPECT_EQ(holder.Asset(), nullptr);
    EXPECT_EQ(Addressables::LoadedKeyCount(), 1);  // arrived, held by the queued reference
    holder.Release();                              // nothing left to give up
    EXPECT_EQ(queue->WaitingCount(), 1u);
    queue->GC(true);
    EXPECT_EQ(Addressables::LoadedKeyCount(), 0);
}

TEST_F(AssetObjTest, WithoutAQueueReleaseUnloadsAtOnceAndOnlyOnce) {
    EzTextAsset holder, other;
    holder.Load("text/hello", {});
    other.Load("text/hello", {});
    Frame();
    EXPECT_EQ(Addressables::ReferenceCount("text/hello"), 2);
    holder.Release();
    holder.Release();
    EXPECT_EQ(holder.Asset(), nullptr);
    EXPECT_EQ(Addressables::ReferenceCount("text/hello"), 1);
    other.Release();
    EXPECT_EQ(Addressables::LoadedKeyCount(), 0);
}

TEST_F(AssetObjTest, AFailedLoadLogsAndDeliversNull) {
    EzTextAsset text;
    TextureAsset texture;
    Got got;
    bool textureCalled = false;
    text.Load("nope", got.Callback());
    texture.Load("text/hello", [&](platform::Texture2D* t) { textureCalled = t == nullptr; });
    Frame();
    EXPECT_EQ(got.calls, 1);
    EXPECT_EQ(got.text, std::nullopt);
    EXPECT_TRUE(textureCalled);
    EXPECT_EQ(log.errors, (std::vector<std::string>{
                              "load asset nope error with exception no asset with key \"nope\" in the catalog",
                              "load asset text/hello error with exception asset \"text/hello\" is a TextAsset, not a "
                              "Texture2D"}));
    text.Release();
    texture.Release();
    EXPECT_EQ(Addressables::LoadedKeyCount(), 0);
}

TEST_F(AssetObjTest, ALaterLoadOfTheSameHolderReplacesTheEarlierOne) {
    Got first, second;
    {
        EzTextAsset holder;
        holder.Load("text/hello", first.Callback());
        holder.Load("text/other", second.Callback());
        Frame();
        EXPECT_EQ(first.calls, 0);
        EXPECT_EQ(second.text, "other");
        EXPECT_EQ(Addressables::ReferenceCount("text/hello"), 0);  // the earlier reference was given up
        holder.Load("text/hello", first.Callback());
    }  // dropped while loading: it must not be called back
    Frame();
    EXPECT_EQ(first.calls, 0);
}

}  // namespace
