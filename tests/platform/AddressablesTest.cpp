/*
 * Drives the asset system through its handles, checking what loading, instantiating, releasing and
 * failing do to results, callbacks and reference counts. The fixture owns an engine on a
 * hand-driven clock, so the first request for a key stays pending until a test calls Frame().
 * Logged errors are collected in a list that tests compare by count or text. The registry and the
 * asset system keep static state shared by the whole process, so setup fills it and teardown
 * resets it around each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/addressables/Addressables.h"
#include "platform/addressables/AssetReference.h"
#include "platform/addressables/ComponentRegistry.h"
#include "platform/addressables/RawAsset.h"
#include "platform/addressables/TextAsset.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"

using namespace platform;

namespace {

// Copies its text on waking, so a test can tell whether the fields were filled before or after
// Awake ran.
class TestLabel : public Behaviour {
public:
    std::string text;
    // Stays at this value when Awake never runs, which tells a sleeping label apart from one that
    // woke with empty text.
    std::string textAtAwake = "(not awake)";
    void Awake() override { textAtAwake = text; }
};

// Throws from Awake, so the prefab/throws case can check that an exception from a component ends
// as a failed handle that names the template.
class Thrower : public Behaviour {
public:
    void Awake() override { throw std::runtime_error("woke badly"); }
};

struct AddressablesTest : ::testing::Test {
    // Owned by the engine and valid only while it lives. It must be declared before engine:
    // members initialise in order, and a later nullptr initialiser would wipe the pointer that
    // engine's lambda stores here.
    ManualClock* clock = nullptr;
    std::unique_ptr<Engine> engine = [this] {
        auto c = std::make_unique<ManualClock>();
        // Taken before the move, which leaves c null.
        clock = c.get();
        return std::make_unique<Engine>(std::move(c));
    }();
    // Declared before receiver, so the list exists by the time the first message can arrive.
    std::vector<std::string> errors;
    // Registered while the fixture is constructed, so messages logged by Initialize in SetUp are
    // caught too. Other log types are ignored.
    int receiver = Debug::AddReceiver([this](const std::string& m, const std::string&, LogType t) {
        if (t == LogType::Error || t == LogType::Exception) errors.push_back(m);
    });

    void SetUp() override {
        // Templates name their components by these strings; a name with no registered kind fails
        // the instantiation with "unknown component type".
        ComponentRegistry::Kind<TestLabel>("TestLabel", "A label.").Field("text", &TestLabel::text, "Its text.");
        ComponentRegistry::Kind<Thrower>("Thrower", "Throws when it wakes.");
        ASSERT_TRUE(Addressables::Initialize(QORO_FIXTURES_DIR "/assets"));
        // The fixture's catalog repeats a key and has an entry without one.
        ASSERT_EQ(errors.size(), 2u);
        // Leaves only what the test itself causes: the folder test relies on its first refusal
        // being errors[0].
        errors.clear();
    }
    void TearDown() override {
        // The receiver's lambda holds this, so it has to go before the fixture is destroyed. The
        // engine is still alive here, since members are destroyed after TearDown.
        Debug::RemoveReceiver(receiver);
        Addressables::ResetForTests();
        ComponentRegistry::ResetForTests();
    }
    // Moves the time first, so the step already sees the new value. One call is enough to finish a
    // pending request in these tests.
    void Frame() {
        clock->Advance(0.1);
        engine->Step();
    }
    // Root objects of the active scene, the asset system's own runner left out.
    int SceneObjects() {
        int n = 0;
        // Adds 1 or 0 per root, so an object already marked destroyed but still listed does not
        // count.
        for (auto* go : engine->activeScene()->GetRootGameObjects()) n += !go->IsDestroyed();
        return n;
    }
};

TEST_F(AddressablesTest, LoadCompletesOnALaterFrameUnlessTheKeyIsLoaded) {
    std::vector<std::string> got;
    auto first = Addressables::LoadAssetAsync<TextAsset>("text/hello");
    first.AddCompleted([&](const auto& h) { got.push_back("first:" + h.Result()->text()); });
    EXPECT_FALSE(first.IsDone());
    EXPECT_EQ(first.PercentComplete(), 0.0f);
    EXPECT_TRUE(got.empty());
    // The reference is counted at the request, before the text has arrived.
    EXPECT_EQ(Addressables::ReferenceCount("text/hello"), 1);

    Frame();
    ASSERT_EQ(first.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(first.PercentComplete(), 1.0f);
    EXPECT_EQ(got, std::vector<std::string>{"first:hello\n"});  // the first catalog entry of a key wins

    auto second = Addressables::LoadAssetAsync<TextAsset>("text/hello");
    EXPECT_TRUE(second.IsDone());
    // Both handles point at one shared object; the second request loads nothing new.
    EXPECT_EQ(second.Result(), first.Result());
    second.AddCompleted([&](const auto&) { got.push_back("second"); });  // a finished handle calls at once
    EXPECT_EQ(got.back(), "second");
    EXPECT_EQ(Addressables::ReferenceCount("text/hello"), 2);
    EXPECT_EQ(Addressables::LoadedKeyCount(), 1);

    Addressables::Release(first);
    // Must not use up the reference held by second: the count goes 2, 1, 1 and reaches 0 only when
    // second is released.
    Addressables::Release(first);  // idempotent
    EXPECT_EQ(Addressables::ReferenceCount("text/hello"), 1);
    EXPECT_FALSE(first.IsValid());
    Addressables::Release(second);
    EXPECT_EQ(Addressables::ReferenceCount("text/hello"), 0);
    EXPECT_EQ(Addressables::LoadedKeyCount(), 0);
    EXPECT_EQ(second.Result(), nullptr);  // unloaded, and the handle says so
    Addressables::Release(second);
    EXPECT_EQ(Addressables::ReferenceCount("text/hello"), 0);
    EXPECT_TRUE(errors.empty());
}

TEST_F(AddressablesTest, CallbacksFireOnceCanBeRemovedAndSurviveAThrowingNeighbour) {
    auto h = Addressables::LoadAssetAsync<TextAsset>("text/other");
    int kept = 0, removed = 0;
    // The token identifies this one callback, so removing it leaves the other two in place.
    int token = h.AddCompleted([&](const auto&) { ++removed; });
    h.AddCompleted([](const auto&) { throw std::runtime_error("callback broke"); });
    h.AddCompleted([&](const auto&) { ++kept; });
    h.RemoveCompleted(token);
    Frame();
    // A second frame would expose a callback that fires again.
    Frame();
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(removed, 0);
    // The exception is logged by its message and stops neither the frame nor the callback added
    // after it.
    EXPECT_EQ(errors, std::vector<std::string>{"callback broke"});
    Addressables::Release(h);
}

TEST_F(AddressablesTest, ReleaseBeforeArrivalDropsTheResultAndNeverCallsBack) {
    bool called = false;
    auto load = Addressables::LoadAssetAsync<TextAsset>("text/hello");
    load.AddCompleted([&](const auto&) { called = true; });
    auto inst = Addressables::InstantiateAsync("prefab/panel");
    inst.AddCompleted([&](const auto&) { called = true; });
    // Both requests are still pending here, so the frames that follow have nothing to deliver.
    Addressables::Release(load);
    Addressables::Release(inst);
    Frame();
    Frame();
    EXPECT_FALSE(called);
    EXPECT_FALSE(load.IsDone());
    EXPECT_EQ(Addressables::LoadedKeyCount(), 0);
    EXPECT_EQ(Addressables::LiveInstanceCount(), 0);
    EXPECT_EQ(Addressables::ReferenceCount("text/hello") + Addressables::ReferenceCount("prefab/panel"), 0);
    EXPECT_EQ(SceneObjects(), 0);
}

// One row of the failure table. start is a function so that each request is made inside the loop,
// after the previous row has finished.
struct Failure {
    const char* key;
    bool instantiate;
    std::function<AsyncOperationHandle<>()> start;
    // Only a part of the expected message; the full one may carry more around it.
    const char* error;
};

TEST_F(AddressablesTest, BadKeysFilesAndTemplatesFailTheHandleWithAReason) {
    // Each helper returns a starter for its key. Converting to the untyped handle lets loads and
    // instantiations run through the same loop.
    auto text = [](const char* key) { return [key] { return AsyncOperationHandle<>(Addressables::LoadAssetAsync<TextAsset>(key)); }; };
    auto inst = [](const char* key) { return [key] { return AsyncOperationHandle<>(Addressables::InstantiateAsync(key)); }; };
    const std::vector<Failure> cases = {
        {"nope", false, text("nope"), "no asset with key \"nope\" in the catalog"},
        {"text/missing", false, text("text/missing"), "asset \"text/missing\": cannot read text/missing.txt"},
        {"text/escape", false, text("text/escape"), "asset \"text/escape\" has a path that leaves the content folder"},
        {"text/absolute", false, text("text/absolute"), "asset \"text/absolute\" has an absolute path"},
        {"mystery", false, text("mystery"), "asset \"mystery\" has the unknown type \"Hologram\""},
        {"text/hello", false, [] { return AsyncOperationHandle<>(Addressables::LoadAssetAsync<Texture2D>("text/hello")); },
         "asset \"text/hello\" is a TextAsset, not a Texture2D"},
        {"prefab/broken", true, inst("prefab/broken"), "asset \"prefab/broken\": not valid JSON"},
        {"prefab/noname", true, inst("prefab/noname"), "an object under \"Root\" has no name"},
        {"prefab/unknown", true, inst("prefab/unknown"), "Root/Child: unknown component type \"Hologram\""},
        {"prefab/badfield", true, inst("prefab/badfield"), "Root: TestLabel: field \"text\" must be a string"},
        {"prefab/throws", true, inst("prefab/throws"), "template \"prefab/throws\": woke badly"},
        {"text/other", true, inst("text/other"), "asset \"text/other\" is a TextAsset, not a template"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        int calls = 0;
        AsyncOperationHandle<> h = c.start();
        h.AddCompleted([&](const auto&) { ++calls; });
        // Failure waits for the frame as well, even for a key the catalog lacks, so a callback
        // added after the call is still pending when it arrives.
        EXPECT_FALSE(h.IsDone());
        Frame();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(h.Status(), AsyncOperationStatus::Failed);
        EXPECT_NE(h.OperationException().find(c.error), std::string::npos) << h.OperationException();
        EXPECT_EQ(h.Result(), nullptr);
        // A failed request has given its reference back before anyone calls Release.
        EXPECT_EQ(Addressables::ReferenceCount(c.key), 0);
        Addressables::Release(h);  // holds nothing
        EXPECT_EQ(Addressables::ReferenceCount(c.key), 0);
    }
    Frame();  // a half-built instance is freed at the frame end
    EXPECT_EQ(Addressables::LoadedKeyCount(), 0);
    EXPECT_EQ(Addressables::LiveInstanceCount(), 0);
    EXPECT_EQ(SceneObjects(), 0);
}

TEST_F(AddressablesTest, InstantiateBuildsTheTreeBeforeWakingItAndReleasesOnce) {
    auto* parent = GameObject::Create("Parent");
    auto a = Addressables::InstantiateAsync("prefab/panel", parent->transform());
    EXPECT_FALSE(a.IsDone());
    Frame();
    GameObject* go = a.Result();
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->name(), "Panel");
    EXPECT_EQ(go->parent(), parent);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(go->transform()->localPosition(), Vector3(1, 2, 3));
    auto* label = go->GetComponent<TestLabel>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->textAtAwake, "title");  // fields are set before the object wakes
    ASSERT_EQ(go->children().size(), 2u);
    EXPECT_EQ(go->transform()->Find("Header/Icon")->gameObject()->name(), "Icon");
    // The inactive child is built with its component, but its Awake has not run, so the label
    // keeps its starting value.
    GameObject* hidden = go->children()[1].get();
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_EQ(hidden->GetComponent<TestLabel>()->textAtAwake, "(not awake)");

    auto b = Addressables::InstantiateAsync("prefab/panel");  // template loaded: at once
    ASSERT_TRUE(b.IsDone());
    // Two separate objects from one loaded template, each holding a reference to it.
    EXPECT_NE(b.Result(), go);
    EXPECT_EQ(Addressables::LiveInstanceCount(), 2);
    EXPECT_EQ(Addressables::ReferenceCount("prefab/panel"), 2);

    // This reference did not create the instance, yet can release it: the object itself is enough
    // to find it. The count goes from 2 to 1 on the first release and stays there through the next
    // two.
    AssetReference other("prefab/panel");
    EXPECT_TRUE(other.ReleaseInstance(go));
    EXPECT_TRUE(go->IsDestroyed());
    EXPECT_FALSE(other.ReleaseInstance(go));  // only once
    Addressables::Release(a);                 // the same instance by its handle: nothing left to do
    EXPECT_EQ(Addressables::ReferenceCount("prefab/panel"), 1);
    Addressables::Release(b);
    EXPECT_EQ(Addressables::LiveInstanceCount(), 0);
    EXPECT_EQ(Addressables::LoadedKeyCount(), 0);
}

TEST_F(AddressablesTest, AReferenceLoadsOnceAndReleasingItUnloads) {
    AssetReferenceT<TextAsset> ref("text/other");
    ref.ReleaseAsset();  // never loaded: nothing to do
    auto h = ref.LoadAssetAsync();
    // A second load is refused even while the first is still pending.
    EXPECT_THROW(ref.LoadAssetAsync(), std::logic_error);
    Frame();
    EXPECT_EQ(h.Result()->text(), "other");
    ref.ReleaseAsset();
    ref.ReleaseAsset();
    EXPECT_EQ(Addressables::LoadedKeyCount(), 0);
}

TEST_F(AddressablesTest, ContentFoldersThatCannotBeReadAreRefused) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running side by side out of each other's folder;
    // remove_all clears what an earlier run with the same id may have left.
    fs::path dir = fs::temp_directory_path() / ("qoro-assets-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "content");
    // The temporary stream closes at the end of the statement, so the file is complete before
    // Initialize reads it. Writing again replaces the old content.
    auto write = [](const fs::path& p, const std::string& s) { std::ofstream(p) << s; };
    const std::string settings = R"({"catalogLocations":[{"id":"c","internalId":"catalog.json"}]})";

    EXPECT_FALSE(Addressables::Initialize(dir / "absent"));
    EXPECT_FALSE(Addressables::Initialize(dir / "content"));  // no settings.json
    write(dir / "content/settings.json", R"({"catalogLocations":[{"id":"c","internalId":"../catalog.json"}]})");
    EXPECT_FALSE(Addressables::Initialize(dir / "content"));
    write(dir / "content/settings.json", settings);
    write(dir / "content/catalog.json", "{ entries: ");
    EXPECT_FALSE(Addressables::Initialize(dir / "content"));
    ASSERT_EQ(errors.size(), 4u);
    // Each refusal logs one error, in call order: 0 is the absent folder, 1 the missing settings,
    // 2 the catalog path with "..", 3 the malformed catalog.
    EXPECT_NE(errors[2].find("the catalog location has a path that leaves the content folder"), std::string::npos);
    EXPECT_NE(errors[3].find("catalog.json is not valid JSON"), std::string::npos);

    // A symbolic link inside the folder may not lead out of it.
    write(dir / "secret.txt", "outside");
    // The catalog path "link.txt" looks harmless as text; only following the link shows that it
    // ends outside content.
    fs::create_symlink(dir / "secret.txt", dir / "content/link.txt");
    write(dir / "content/catalog.json",
          R"({"entries":[{"key":"k","type":"TextAsset","bundle":"b","path":"link.txt"}]})");
    // The catalog itself is accepted; the bad entry fails only when its key is loaded.
    ASSERT_TRUE(Addressables::Initialize(dir / "content"));
    auto h = Addressables::LoadAssetAsync<TextAsset>("k");
    Frame();
    EXPECT_EQ(h.OperationException(), "asset \"k\" has a path that leaves the content folder");
    fs::remove_all(dir);
}

TEST_F(AddressablesTest, DemoContentLoadsTextAndInstantiatesATemplate) {
    // Initialising again replaces the fixture catalog that SetUp loaded.
    ASSERT_TRUE(Addressables::Initialize(QORO_SOURCE_DIR "/content/demo"));
    auto text = Addressables::LoadAssetAsync<TextAsset>("demo/hello");
    auto inst = Addressables::InstantiateAsync("prefab/demo/hello");
    Frame();
    // Stops the test on a null result, before the next line dereferences it.
    ASSERT_TRUE(text.Result());
    EXPECT_FALSE(text.Result()->text().empty());
    ASSERT_TRUE(inst.Result());
    EXPECT_TRUE(errors.empty());
}

}  // namespace
