// Named events: handlers by name or for all, changes to the subscriptions while a raise runs,
// and a failing handler that does not stop the others.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/host/events.h"

namespace zx::host {
namespace {

TEST(EventSource, HandlersHearTheirEventsInOrderAndMayChangeTheArguments) {
    EventSource source;
    std::vector<std::string> heard;
    source.Subscribe([&](std::string_view name, const EventArgs& args) {
        heard.push_back("all:" + std::string(name) + ":" + std::to_string(args.size()));
    });
    source.Subscribe("KeyPress", [&](const EventArgs& args) {
        heard.push_back("KeyPress");
        *args.Integer(0) = 0;                 // swallow the key
        EXPECT_EQ(args.Single(0), nullptr);   // wrong kind
        EXPECT_EQ(args.Integer(1), nullptr);  // no such argument
    });
    std::int16_t key = 'a';
    source.RaiseEvent("KeyPress", {&key});
    source.RaiseEvent("Click");
    EXPECT_EQ(key, 0);
    EXPECT_EQ(heard, (std::vector<std::string>{"all:KeyPress:1", "KeyPress", "all:Click:0"}));
}

TEST(EventSource, SubscriptionsMayChangeWhileARaiseRuns) {
    EventSource source;
    std::vector<std::string> heard;
    EventSource::Connection second = 0;
    const EventSource::Connection first = source.Subscribe("Click", [&](const EventArgs&) {
        heard.push_back("first");
        source.Unsubscribe(second);  // removed before its turn: it does not hear this one
        source.Subscribe("Click", [&](const EventArgs&) { heard.push_back("late"); });
    });
    second = source.Subscribe("Click", [&](const EventArgs&) { heard.push_back("second"); });
    source.RaiseEvent("Click");
    source.Unsubscribe(first);
    source.Unsubscribe(first);  // twice is harmless
    source.RaiseEvent("Click");
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "late"}));
}

TEST(EventSource, AFailingHandlerEndsOnlyItself) {
    EventSource source;
    int after = 0;
    source.Subscribe("Click", [](const EventArgs&) { throw std::runtime_error("window failed"); });
    source.Subscribe("Click", [&](const EventArgs&) { ++after; });
    EXPECT_NO_THROW(source.RaiseEvent("Click"));
    EXPECT_EQ(after, 1);
}

}  // namespace
}  // namespace zx::host
