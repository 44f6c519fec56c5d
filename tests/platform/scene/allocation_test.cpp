// Counts every allocation in this program, so that a steady frame can be shown to make none.
#include "platform/base/event.h"
#include "platform/base/registry.h"
#include "platform/scene/component.h"
#include "platform/scene/routine.h"
#include "platform/scene/scene_object.h"
#include "support/runtime_fixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
// The call to __has_feature sits in an inner #if because a compiler without that operator could
// not parse it on the same line as the defined() test. Such compilers take the replaced operators
// instead.
#define QUORRIN_COUNT_WITH_SANITIZER 1
#endif
#endif

#ifdef QUORRIN_COUNT_WITH_SANITIZER
#include <sanitizer/allocator_interface.h>
#endif

namespace {

// Atomic because allocations may come from any thread; relaxed increments do, since just the total
// matters. Its constant initialisation lets statics that allocate before main be counted too.
std::atomic<long> allocations{0};

#ifdef QUORRIN_COUNT_WITH_SANITIZER
// The sanitizer owns the allocator, so it is asked to report to us rather than replaced.
void CountAllocation(const volatile void*, std::size_t) {
    allocations.fetch_add(1, std::memory_order_relaxed);
}
void IgnoreFree(const volatile void*) {}
// The bool exists to have an initialiser: that is what installs the hooks before main, with no
// call from a test.
const bool hooked = [] {
    __sanitizer_install_malloc_and_free_hooks(CountAllocation, IgnoreFree);
    return true;
}();
#endif

} // namespace

#ifndef QUORRIN_COUNT_WITH_SANITIZER
// Counts before asking for memory, so a failed request counts as well. malloc(0) may return null,
// which would look like exhaustion, so a size of 0 asks for 1 byte.
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    // Counts once, through the single-object form.
    return operator new(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
#endif

using namespace Platform;

namespace {

/// Waits, frame after frame, in many routines at once.
class Waiter : public Component {
    DESCRIBED(Waiter, Component)
};
void Waiter::Describe(Type<Waiter>&) {}
DEFINE_TYPE(Waiter)

Task<> EveryFrame() {
    for (;;) {
        co_await NextFrame();
    }
}

// Its wait never ends within a test, so it stands for routines that sit on a timer while frames
// pass.
Task<> Forever() {
    co_await Seconds(1e9);
}

Task<> EveryEndOfFrame() {
    for (;;) {
        co_await EndOfFrame();
    }
}

TEST(Allocation, AFrameInWhichRoutinesWaitAllocatesNothing) {
    Testing::RuntimeFixture fixture;
    fixture.AddScene("Main", [](Scene&) {});
    fixture.runtime().Scenes().LoadScene("Main");
    fixture.Step();
    for (int i = 0; i < 1000; ++i) {
        Waiter& waiter = SceneObject::Create("Waiter").AddComponent<Waiter>();
        // Spreads the routines over three kinds of wait: 334 wait for the next frame, 333 on a
        // long timer and 333 for the end of the frame.
        waiter.StartRoutine(i % 3 == 0 ? EveryFrame() : (i % 3 == 1 ? Forever() : EveryEndOfFrame()));
    }
    // Disabled before its first frame, it must not be looked at again each frame.
    SceneObject::Create("Sleeper").AddComponent<Waiter>().SetEnabled(false);
    fixture.Step(3); // the queues reach their working size
    long before = allocations.load();
    fixture.Step(10);
    // Taken before the EXPECT, so nothing the assertion allocates can enter the difference.
    long made = allocations.load() - before;
    EXPECT_EQ(made, 0);

    // A counter that never moved would also give 0 above, so this shows that it does move.
    long counted = allocations.load();
    SceneObject::Create("Another").AddComponent<Waiter>().StartRoutine(EveryFrame());
    EXPECT_GT(allocations.load(), counted) << "the count sees a new routine's frame";
}

TEST(Allocation, RaisingAnEventAndWalkingARegistryAllocateNothing) {
    Testing::RuntimeFixture fixture;
    Waiter& first = SceneObject::Create("First").AddComponent<Waiter>();
    Waiter& second = SceneObject::Create("Second").AddComponent<Waiter>();
    Event<int> event;
    int total = 0;
    event.Subscribe([&total](int value) { total += value; });
    event.Subscribe(&first, [&total](int value) { total += value; });
    Registry<Waiter> registry;
    registry.Add(&first);
    registry.Add(&second);
    int members = 0;
    // Subscribing and registering come before this reading, so growth of their storage is not
    // counted.
    long before = allocations.load();
    for (int i = 0; i < 10; ++i) {
        event.Raise(1);
        registry.ForEach([&members](Waiter&) { ++members; });
    }
    long made = allocations.load() - before;
    EXPECT_EQ(made, 0);
    // Two subscribers times ten raises of 1 give 20, and two members times ten walks give 20, so
    // the loop without allocations did do its work.
    EXPECT_EQ(total, 20);
    EXPECT_EQ(members, 20);
}

} // namespace
