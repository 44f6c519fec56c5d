/*
 * Pins down what happens when the subscribers of an event or slot, or the members of a registry,
 * change between calls or in the middle of one. Listeners append their label to a vector of
 * strings owned by the test, so one comparison checks both who was called and in what order. The
 * event tests raise, change the subscriptions and raise again; the registry tests do the same with
 * walks. Destroying a listener without unsubscribing it is part of the contract under test, which
 * is why some of them are held by unique_ptr.
 */
#include "platform/base/event.h"
#include "platform/base/registry.h"
#include "platform/object/object.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Platform;

namespace {

/// A subscriber that writes its name and which operation ran.
class Listener : public Object {
public:
    explicit Listener(std::string label, std::vector<std::string>* calls)
        : label(std::move(label)), calls(calls) {}
    void Ping() { calls->push_back(label + ".Ping"); }
    void Pong() { calls->push_back(label + ".Pong"); }

    std::string label;
    // Not owned. The tests declare the vector before their listeners, so it outlives them.
    std::vector<std::string>* calls;
};

} // namespace

TEST(Event, UnsubscribingRemovesTheLastEntryWithTheSameOwnerAndOperation) {
    std::vector<std::string> calls;
    Listener a("a", &calls);
    Listener b("b", &calls);
    Event<> event;
    event.Subscribe(&a, &Listener::Ping);
    event.Subscribe(&b, &Listener::Ping);
    event.Subscribe(&a, &Listener::Pong);
    event.Subscribe(&a, &Listener::Ping);
    // Two entries match here, the first and the fourth. Taking the fourth leaves a.Ping, b.Ping,
    // a.Pong; taking the first would leave b.Ping, a.Pong, a.Ping, so the order checked below
    // tells the two apart.
    event.Unsubscribe(&a, &Listener::Ping);
    event.Unsubscribe(&b, &Listener::Pong); // no such entry: nothing changes
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Ping", "b.Ping", "a.Pong"}));
}

TEST(Event, ChangesDuringARaiseFollowTheRules) {
    std::vector<std::string> calls;
    // Held by pointer so that the first callback can destroy it while the raise is still under
    // way.
    auto doomed = std::make_unique<Listener>("doomed", &calls);
    Listener later("later", &calls);
    Listener added("added", &calls);
    Event<> event;
    // Subscribed first, so its changes fall on entries whose turn has not come yet. It has no
    // owner, so it stays until the event is cleared.
    event.Subscribe([&] {
        calls.push_back("first");
        event.Unsubscribe(&later, &Listener::Ping);
        event.Subscribe(&added, &Listener::Ping);
        doomed.reset();
    });
    event.Subscribe(doomed.get(), &Listener::Ping);
    event.Subscribe(&later, &Listener::Ping);
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "later.Ping"}))
        << "one unsubscribed during the raise is still called, one destroyed is not, one added waits";
    calls.clear();
    // Without this the first callback would run again in the next raise and subscribe `added` once
    // more.
    event.Clear();
    event.Subscribe(&added, &Listener::Ping);
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"added.Ping"}));
    // One entry, not two: the subscription made during the earlier raise went with the clear.
    EXPECT_EQ(event.Count(), 1);
}

TEST(Event, ACallbackGivenAnOwnerEndsWithIt) {
    std::vector<std::string> calls;
    auto owner = std::make_unique<Listener>("owner", &calls);
    Event<int> event;
    // The owner serves here for its lifetime alone; the lambda never touches it. That the callback
    // stops after the reset is therefore the event's doing.
    event.Subscribe(owner.get(), [&calls](int value) { calls.push_back("got " + std::to_string(value)); });
    event.Raise(1);
    owner.reset();
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"got 1"}));
    // The dead owner's entry no longer counts, although nobody unsubscribed it.
    EXPECT_TRUE(event.Empty());
}

TEST(Event, ASlotGivesEachSubscriberTheOriginalArgumentsAndReturnsTheLastAnswer) {
    Slot<int, int> slot;
    // The first argument of Raise is the fallback answer, and the rest go to the subscribers.
    EXPECT_EQ(slot.Raise(-1, 3), -1) << "no subscriber: the fallback";
    std::vector<int> seen;
    slot.Subscribe([&](int value) {
        seen.push_back(value);
        return value + 1;
    });
    slot.Subscribe([&](int value) {
        seen.push_back(value);
        return value * 10;
    });
    // The second subscriber gets 3 and answers 3 * 10 = 30. Were the first one's answer passed
    // along, it would get 4 and answer 40.
    EXPECT_EQ(slot.Raise(-1, 3), 30);
    EXPECT_EQ(seen, (std::vector<int>{3, 3}));
}

TEST(Registry, AWalkSkipsMembersThatLeaveOrDieAndDefersThoseThatJoin) {
    std::vector<std::string> calls;
    auto first = std::make_unique<Listener>("first", &calls);
    auto second = std::make_unique<Listener>("second", &calls);
    auto third = std::make_unique<Listener>("third", &calls);
    Listener joiner("joiner", &calls);
    Registry<Listener> registry;
    registry.Add(first.get());
    registry.Add(second.get());
    registry.Add(third.get());
    registry.Add(first.get());
    EXPECT_EQ(registry.Count(), 3) << "a member is added once";

    registry.ForEach([&](Listener& member) {
        calls.push_back(member.label);
        // The changes are made during the first member's turn, while second and third are still
        // ahead in the walk.
        if (&member == first.get()) {
            registry.Remove(second.get());
            // Destroyed without a Remove, so the registry has to notice by itself that the member
            // is gone.
            third.reset();
            registry.Add(&joiner);
        }
    });
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    calls.clear();
    registry.ForEach([&](Listener& member) { calls.push_back(member.label); });
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "joiner"}));
    // Three members, less the removed and the destroyed one, plus the joiner.
    EXPECT_EQ(registry.Count(), 2);
}

TEST(Registry, RemovingMembersOneByOneInAnyOrderKeepsTheRestInOrder) {
    struct Case {
        const char* name;
        // Indices into the eight members, removed in this order. An index given twice asks for the
        // removal of a member that has already left.
        std::vector<int> removals;
    };
    // The first three lists remove seven of the eight members and leave 7, 0 and 3 in turn. The
    // last one leaves 2, 4, 5 and 7, and its second 3 and second 0 must change nothing.
    const Case cases[] = {
        {"from the front", {0, 1, 2, 3, 4, 5, 6}},
        {"from the back", {7, 6, 5, 4, 3, 2, 1}},
        {"alternately", {0, 7, 2, 5, 4, 1, 6}},
        {"twice and absent ones", {3, 3, 0, 0, 6, 1}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> calls;
        std::vector<std::unique_ptr<Listener>> members;
        Registry<Listener> registry;
        for (int i = 0; i < 8; ++i) {
            // The registry is given addresses, so each listener has its own allocation; the
            // growing vector moves the pointers, not the listeners.
            members.push_back(std::make_unique<Listener>(std::to_string(i), &calls));
            registry.Add(members.back().get());
        }
        std::vector<std::string> expected{"0", "1", "2", "3", "4", "5", "6", "7"};
        for (int index : c.removals) {
            registry.Remove(members[static_cast<size_t>(index)].get());
            // Erases by value and does nothing when the label is already gone, which is also what
            // a repeated Remove should amount to.
            std::erase(expected, std::to_string(index));
            calls.clear();
            registry.ForEach([&](Listener& member) { calls.push_back(member.label); });
            EXPECT_EQ(calls, expected) << c.name << ", after removing " << index;
            EXPECT_EQ(registry.Count(), static_cast<int>(expected.size())) << c.name;
        }
        // A member that left may join again, at the end.
        registry.Add(members[static_cast<size_t>(c.removals.front())].get());
        // In the last case 3 rejoins behind 2, 4, 5, 7 and not at its old place between 2 and 4.
        expected.push_back(std::to_string(c.removals.front()));
        calls.clear();
        registry.ForEach([&](Listener& member) { calls.push_back(member.label); });
        EXPECT_EQ(calls, expected) << c.name;
    }
}
