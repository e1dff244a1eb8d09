/*
 * Checks a dispatcher that keeps an ordered listener list for each enumeration key, and the static
 * facade that shares one such dispatcher. The argument types of a listener form its signature; a
 * key takes the signature of its first listener and loses it when the last one is removed. Adding,
 * removing and dispatching compare signatures, and a mismatch has no effect on the listeners. Each
 * recorder writes into one shared list, so a test can compare which listeners ran, in what order
 * and with what values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/EventDispatcher.h"
#include "framework/EventManager.h"
#include "platform/engine/Debug.h"

namespace {

enum class UiEvent { Open = 1, Close = 2 };
// Connected has the same number as UiEvent::Open on purpose: a key made from the number alone
// would mix the two up.
enum class NetEvent { Connected = 1 };

// Shared by all tests here and emptied in SetUp; the order of entries is the order of calls.
std::vector<std::string> g_calls;

struct Recorder {
    std::string name;
    void Plain() { g_calls.push_back(name); }
    void WithInt(int v) { g_calls.push_back(name + ":" + std::to_string(v)); }
    void WithThree(const std::string& s, int i, float f) {
        // The float is cut to a whole number, 3.5 to 3, which keeps the expected text free of
        // float formatting.
        g_calls.push_back(name + ":" + s + "," + std::to_string(i) + "," + std::to_string(static_cast<int>(f)));
    }
};

// Error lines of the engine log while alive.
struct EngineErrors {
    // Declared before token because the receiver registered while token is initialised writes into
    // it.
    std::vector<std::string> lines;
    int token;
    EngineErrors()
        : token(platform::Debug::AddReceiver([this](const std::string& m, const std::string&, platform::LogType t) {
              if (t == platform::LogType::Error) lines.push_back(m);
          })) {}
    // The receiver holds this object's address, so it has to be gone before the object is. For the
    // same reason the object must not be copied or moved.
    ~EngineErrors() { platform::Debug::RemoveReceiver(token); }
};

class EventDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    EventDispatcher d;
    Recorder a{"A"}, b{"B"};
};

TEST_F(EventDispatcherTest, AddingAgainMovesTheListenerToTheEndAndCallsItOnce) {
    d.AddEventListener(UiEvent::Open, EventListener(&a, &Recorder::Plain));
    d.AddEventListener(UiEvent::Open, EventListener(&b, &Recorder::Plain));
    d.AddEventListener(UiEvent::Open, EventListener(&a, &Recorder::Plain));
    d.DispatchEvent(UiEvent::Open);
    // The second add of a took it from the front and put it at the end; it did not give A, B, A.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"B", "A"}));
}

TEST_F(EventDispatcherTest, AnotherSignatureIsRefusedUntilTheKeyEmpties) {
    EngineErrors errors;
    d.AddEventListener(UiEvent::Open, EventListener(&a, &Recorder::Plain));
    d.AddEventListener(UiEvent::Open, EventListener(&b, &Recorder::WithInt));
    ASSERT_EQ(errors.lines.size(), 1u);
    // Compared letter for letter, including the missing blank before "newAdd". The 1 is the number
    // of UiEvent::Open.
    EXPECT_EQ(errors.lines[0], "Add event with type 1 error diff action type, already Action newAdd Action<int>");
    d.DispatchEvent(UiEvent::Open, 5);  // the refused listener was not added
    d.DispatchEvent(UiEvent::Open);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A"}));

    d.RemoveEventListener(UiEvent::Open, EventListener(&a, &Recorder::Plain));
    // Removing the last listener drops the key and its signature with it, which is why the int
    // listener is accepted next.
    EXPECT_FALSE(d.HasKey(UiEvent::Open));
    d.AddEventListener(UiEvent::Open, EventListener(&b, &Recorder::WithInt));
    d.DispatchEvent(UiEvent::Open, 5);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A", "B:5"}));
    EXPECT_EQ(errors.lines.size(), 1u);
}

TEST_F(EventDispatcherTest, DispatchReachesOnlyListenersOfExactlyThatSignature) {
    int arrays = 0;
    d.AddEventListener(UiEvent::Open, EventListener(&a, &Recorder::Plain));
    d.AddEventListener(UiEvent::Close, EventListener<EventArgs>(nullptr, &arrays, [&](const EventArgs& args) {
                           arrays += static_cast<int>(args.size());
                       }));
    d.DispatchEvent(UiEvent::Open, EventArgs{1, std::string("x")});
    d.DispatchEvent(UiEvent::Open, 3);
    d.DispatchEvent(UiEvent::Close);
    d.DispatchEvent(UiEvent::Close, 7L);
    EXPECT_TRUE(g_calls.empty());
    d.DispatchEvent(UiEvent::Close, EventArgs{1, std::string("x")});
    // Two elements from the one matching dispatch; the empty call and the 7L before it did not
    // reach the listener.
    EXPECT_EQ(arrays, 2);
}

TEST_F(EventDispatcherTest, KeysOfDifferentEnumerationsAreSeparate) {
    d.AddEventListener(UiEvent::Open, EventListener(&a, &Recorder::Plain));
    d.AddEventListener(NetEvent::Connected, EventListener(&b, &Recorder::WithInt));  // same value, other key
    d.DispatchEvent(NetEvent::Connected, 9);
    d.DispatchEvent(UiEvent::Open);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"B:9", "A"}));
}

TEST_F(EventDispatcherTest, RemoveTakesTheSameFunctionOnTheSameObjectOnly) {
    Recorder a2{"A"};  // same method, another object
    d.AddEventListener(UiEvent::Open, EventListener(&a, &Recorder::Plain));
    d.AddEventListener(UiEvent::Open, EventListener(&a2, &Recorder::Plain));
    d.RemoveEventListener(UiEvent::Open, EventListener(&a2, &Recorder::Plain));
    d.RemoveEventListener(UiEvent::Open, EventListener(&a, &Recorder::WithInt));  // other signature: nothing
    d.DispatchEvent(UiEvent::Open);
    // Both recorders are named A, so it is the single entry that shows one was removed and the
    // other stayed.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A"}));

    // Keyed listeners compare by their key, not by the callable.
    int key = 0;
    d.AddEventListener(UiEvent::Close, EventListener<>(&a, &key, [] { g_calls.push_back("k1"); }));
    // The callable differs from the one added, yet this removes it because the object and the key
    // agree.
    d.RemoveEventListener(UiEvent::Close, EventListener<>(&a, &key, [] {}));
    EXPECT_FALSE(d.HasKey(UiEvent::Close));
}

TEST_F(EventDispatcherTest, AListenerRemovingItselfDoesNotSkipTheOthers) {
    int key = 0;
    // Made first with an empty callable because the lambda below refers to self by name. Removal
    // later matches on the null object and &key.
    EventListener<> self(nullptr, &key, {});
    self = EventListener<>(nullptr, &key, [&] {
        g_calls.push_back("self");
        d.RemoveEventListener(UiEvent::Open, self);
    });
    d.AddEventListener(UiEvent::Open, self);
    d.AddEventListener(UiEvent::Open, EventListener(&a, &Recorder::Plain));
    d.DispatchEvent(UiEvent::Open);
    d.DispatchEvent(UiEvent::Open);
    // The first dispatch gives self and A although the list shrinks during the walk; the second
    // gives A alone.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"self", "A", "A"}));
}

TEST_F(EventDispatcherTest, TheManagerFacadeCarriesTypedArguments) {
    // The facade works on one shared instance, so listeners left by other code are dropped first.
    EventManager::ResetForTests();
    EventManager::AddListener(UiEvent::Open, EventListener(&a, &Recorder::WithThree));
    // The arguments are written as std::string and float so that their types match the parameters
    // of WithThree.
    EventManager::TriggerEvent(UiEvent::Open, std::string("s"), 2, 3.5f);
    EventManager::RemoveListener(UiEvent::Open, EventListener(&a, &Recorder::WithThree));
    EventManager::TriggerEvent(UiEvent::Open, std::string("s"), 2, 3.5f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A:s,2,3"}));
    EXPECT_FALSE(EventManager::Instance().HasKey(UiEvent::Open));
}

TEST_F(EventDispatcherTest, AKeyEnteredByARefusedCheckCanBeDropped) {
    // The add check enters a missing key before the add.
    EXPECT_TRUE(d.CheckAddEvent(UiEvent::Open, EventListener(&a, &Recorder::Plain)));
    EXPECT_TRUE(d.HasKey(UiEvent::Open));
    // The key exists but has no listener, so there is nothing to remove. The empty key stays until
    // the next call drops it.
    EXPECT_FALSE(d.CheckRemoveEvent(UiEvent::Open, EventListener(&a, &Recorder::Plain)));
    d.TryRemoveTypeWithZeroListener(UiEvent::Open);
    EXPECT_FALSE(d.HasKey(UiEvent::Open));
}

}  // namespace
