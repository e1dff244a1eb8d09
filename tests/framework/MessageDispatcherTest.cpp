#include <gtest/gtest.h>

#include <vector>

#include "framework/MessageDispatcher.h"

namespace {

struct TestMsg : Message {
    int t;
    explicit TestMsg(int type) : t(type) {}
    int type() const override { return t; }
};

struct Handler {
    std::vector<int>* seen;
    void On(const Message& m) { seen->push_back(m.type()); }
};

TEST(MessageDispatcher, SubscribedTwiceIsCalledTwiceAndUnsubscribeDropsOne) {
    std::vector<int> seen;
    Handler h{&seen};
    MessageDispatcher d;
    d.Subscribe(7, MessageHandle(&h, &Handler::On));
    d.Subscribe(7, MessageHandle(&h, &Handler::On));
    d.Publish(TestMsg(7));
    d.Publish(TestMsg(8));
    EXPECT_EQ(seen, (std::vector<int>{7, 7}));
    d.Unsubscribe(7, MessageHandle(&h, &Handler::On), false);
    d.Publish(TestMsg(7));
    EXPECT_EQ(seen.size(), 3u);
}

TEST(MessageDispatcher, KeepEventDecidesWhetherAnEmptiedTypeStaysKnown) {
    std::vector<int> seen;
    Handler h{&seen};
    MessageDispatcher d;
    struct Case {
        bool keepEvent;
        bool known;
    };
    for (Case c : {Case{false, false}, Case{true, true}}) {
        d.Subscribe(3, MessageHandle(&h, &Handler::On));
        d.Unsubscribe(3, MessageHandle(&h, &Handler::On), c.keepEvent);
        EXPECT_EQ(d.IsKnownType(3), c.known);
        d.Subscribe(4, MessageHandle(&h, &Handler::On));
        d.UnsubscribeAll(4, c.keepEvent);
        EXPECT_EQ(d.IsKnownType(4), c.known);
        d.Publish(TestMsg(3));
        d.Publish(TestMsg(4));
        EXPECT_TRUE(seen.empty());
        d.UnsubscribeAndClearAllEvents();
    }
}

TEST(MessageDispatcher, NestedPublicationsAreCounted) {
    MessageDispatcher d;
    std::vector<int> depths;
    int key = 0;
    d.Subscribe(1, MessageHandle(nullptr, &key, [&](const Message&) {
                    depths.push_back(d.HandleInCall());
                    d.Publish(TestMsg(2));
                }));
    d.Subscribe(2, MessageHandle(nullptr, &depths, [&](const Message&) { depths.push_back(d.HandleInCall()); }));
    d.Publish(TestMsg(1));
    EXPECT_EQ(depths, (std::vector<int>{1, 2}));
    EXPECT_EQ(d.HandleInCall(), 0);
}

}  // namespace
