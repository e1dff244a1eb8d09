#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/EzDebug.h"
#include "framework/EzFsmSystem.h"
#include "framework/EzStateMachine.h"

namespace {

std::vector<std::string> g_trace;

struct Lines : ILogger {
    std::vector<std::string> errors, logs;
    Lines() { EzDebug::SetLogger(this); }
    ~Lines() override { EzDebug::SetLogger(nullptr); }
    void Log(const std::string& m, const std::string&, LogType t) override {
        (t == LogType::Error ? errors : logs).push_back(m);
    }
    void Release() override {}
};

struct Msg : Message {
    int type() const override { return 1; }
};

struct State : EzFsmState {
    std::string name;
    bool handles;
    State(int type, std::string n, bool handlesMessages = false)
        : EzFsmState(type), name(std::move(n)), handles(handlesMessages) {}
    void Enter() override { g_trace.push_back(name + ".Enter"); }
    void Execute() override { g_trace.push_back(name + ".Execute"); }
    void Exit() override { g_trace.push_back(name + ".Exit"); }
    bool OnMessage(const Message&) override {
        g_trace.push_back(name + ".OnMessage");
        return handles;
    }
    std::string ToString() const override { return name; }
};

class EzFsmSystemTest : public ::testing::Test {
protected:
    void SetUp() override { g_trace.clear(); }
    Lines lines;
    State idle{0, "Idle"}, walk{1, "Walk"}, global{9, "Global", true};
    EzFsmSystem fsm{&idle, nullptr, &global};
};

TEST_F(EzFsmSystemTest, OnlyRecordedChangesHappen) {
    fsm.ChangeState(&walk);
    EXPECT_EQ(lines.errors, (std::vector<std::string>{"Can not change fsm state Idle to Walk"}));
    EXPECT_TRUE(fsm.IsInState(&idle));
    EXPECT_TRUE(g_trace.empty());

    fsm.AddStateRelationShip(&idle, &walk);
    fsm.ChangeState(&walk);
    EXPECT_EQ(lines.logs, (std::vector<std::string>{"Change fsm state Idle to Walk"}));
    EXPECT_EQ(g_trace, (std::vector<std::string>{"Idle.Exit", "Walk.Enter"}));
    EXPECT_EQ(fsm.PreState, &idle);

    fsm.RevertToPreState();  // Walk may not go back to Idle
    EXPECT_TRUE(fsm.IsInState(&walk));
    fsm.ChangeState(&walk);  // not even to itself
    EXPECT_EQ(lines.errors.size(), 3u);
}

TEST_F(EzFsmSystemTest, TheGlobalStateIsAlwaysReachableAndLeavable) {
    fsm.ChangeState(&global);
    fsm.ChangeState(&walk);
    EXPECT_TRUE(lines.errors.empty());
    EXPECT_EQ(g_trace, (std::vector<std::string>{"Idle.Exit", "Global.Enter", "Global.Exit", "Walk.Enter"}));
    fsm.Update();
    fsm.ChangeState(nullptr);
    EXPECT_TRUE(fsm.IsInState(&walk));
    EXPECT_EQ(g_trace.back(), "Walk.Execute");
}

TEST_F(EzFsmSystemTest, MessagesFallBackToTheGlobalState) {
    EXPECT_TRUE(fsm.HandleMessage(Msg()));
    EXPECT_EQ(g_trace, (std::vector<std::string>{"Idle.OnMessage", "Global.OnMessage"}));
    EzFsmSystem bare(&idle);
    EXPECT_FALSE(bare.HandleMessage(Msg()));
}

TEST_F(EzFsmSystemTest, AMachineWithoutAStateEntersTheFirstOne) {
    EzFsmSystem empty;
    empty.ChangeState(&walk);
    EXPECT_TRUE(empty.IsInState(&walk));
    EXPECT_EQ(empty.PreState, nullptr);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"Walk.Enter"}));
}

struct Plain : EzState {
    std::string name;
    explicit Plain(std::string n) : name(std::move(n)) {}
    void OnEnter() override { g_trace.push_back(name + ".OnEnter"); }
    void OnUpdate(float) override { g_trace.push_back(name + ".OnUpdate"); }
    void OnExit() override { g_trace.push_back(name + ".OnExit"); }
};

TEST(EzStateMachine, ChangesToSelfOnlyWhenAllowedAndToNoneLeavesOnly) {
    g_trace.clear();
    Plain a("A"), b("B");
    EzStateMachine m;
    m.ChangeState(&a);
    m.ChangeState(&a);
    m.ChangeState(&a, true);
    m.ChangeState(&b);
    m.Update(0.1f);
    m.ChangeState(nullptr);
    m.Update(0.1f);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"A.OnEnter", "A.OnExit", "A.OnEnter", "A.OnExit", "B.OnEnter",
                                                 "B.OnUpdate", "B.OnExit"}));
    EXPECT_EQ(m.CurState(), nullptr);
    EXPECT_EQ(m.PreState(), &b);
}

}  // namespace
