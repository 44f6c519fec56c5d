// What a frame costs when little happens in it, and what it allocates.
#include "allocation_count.h"
#include "platform/base/files.h"
#include "platform/scene/component.h"
#include "platform/scene/routine.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace Bench {
std::atomic<long> allocations{0};
volatile bool tracing = false;
} // namespace Bench
using Bench::allocations;

// Every allocation in the program is counted, so a benchmark can report what its frame allocates.
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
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

using namespace Platform;

namespace {

/// A component with no per-frame hook: it must cost the frame nothing.
class Idle : public Component {
    DESCRIBED(Idle, Component)
};
void Idle::Describe(Type<Idle>&) {}
DEFINE_TYPE(Idle)

/// A component with an update hook, so that it sits in a hook list.
class Busy : public Component {
    DESCRIBED(Busy, Component)

public:
    int updates = 0;

protected:
    void OnUpdate() override { ++updates; }
};
void Busy::Describe(Type<Busy>&) {}
DEFINE_TYPE(Busy)

/// A runtime on a fake clock and in-memory files, stepped one frame of 1/60 s at a time.
class Bench {
public:
    Bench() {
        RuntimeOptions options;
        options.clock = &clock;
        options.files = &files;
        options.dataFolder = "/data";
        runtime = std::make_unique<Runtime>(options);
    }
    void Frame() {
        clock.Advance(1.0 / 60.0);
        runtime->Step();
    }

    FakeClock clock;
    MemoryFileSystem files;
    std::unique_ptr<Runtime> runtime;
};

/// Runs frames and reports how many allocations each one made.
void RunFrames(benchmark::State& state, Bench& bench) {
    for (int i = 0; i < 3; ++i) {
        bench.Frame(); // first-frame calls and queues reaching their size
    }
    long before = allocations.load();
    for (auto _ : state) {
        bench.Frame();
    }
    double frames = static_cast<double>(state.iterations());
    state.counters["allocations_per_frame"] = static_cast<double>(allocations.load() - before) / frames;
}

void IdleFrame(benchmark::State& state) {
    Bench bench;
    for (int64_t i = 0; i < state.range(0); ++i) {
        SceneObject::Create("Idle").AddComponent<Idle>();
    }
    RunFrames(state, bench);
}
BENCHMARK(IdleFrame)->Arg(100)->Arg(10000);

Task<> WaitEveryFrame() {
    for (;;) {
        co_await NextFrame();
    }
}

Task<> WaitLong() {
    co_await Seconds(1e9);
}

void WaitingRoutines(benchmark::State& state) {
    Bench bench;
    Idle& host = SceneObject::Create("Host").AddComponent<Idle>();
    for (int64_t i = 0; i < state.range(0); ++i) {
        host.StartRoutine(i % 2 == 0 ? WaitEveryFrame() : WaitLong());
    }
    RunFrames(state, bench);
}
BENCHMARK(WaitingRoutines)->Arg(1000);

/// Makes that many objects whose components are in the update list, runs a frame, then destroys them all, as
/// leaving a scene does.
void CreateAndDestroy(benchmark::State& state) {
    Bench bench;
    std::vector<SceneObject*> objects;
    for (auto _ : state) {
        objects.clear();
        for (int64_t i = 0; i < state.range(0); ++i) {
            SceneObject& object = SceneObject::Create("Busy");
            object.AddComponent<Busy>();
            objects.push_back(&object);
        }
        bench.Frame(); // they have lived a frame, as a scene's objects have when it is left
        for (SceneObject* object : objects) {
            DestroyNow(object);
        }
        bench.Frame();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(CreateAndDestroy)->Arg(1000)->Arg(10000);

} // namespace
