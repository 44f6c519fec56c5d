/*
 * Owns the settings, scenes, lifecycle, scheduler and tweens, and advances them together one frame
 * at a time. Step sets the frame's time first, then runs hooks, routines and registered systems in
 * a fixed order, and frees what was destroyed near the end. The scheduler and tweens are given the
 * same `time` object, which RunFixedSteps fills with fixed-step values while a step runs. One
 * runtime is current at a time, and other code reaches it through Current. The lookups walk the
 * loaded scenes first and the persistent scene last.
 */
#include "platform/scene/runtime.h"

#include "platform/base/log.h"
#include "platform/scene/lifecycle.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/scheduler.h"
#include "platform/scene/transform.h"
#include "platform/scene/tween.h"

#include <algorithm>
#include <functional>

namespace Platform {
namespace {

Runtime* current = nullptr;
// Goes up with each runtime and is not reset at shutdown, so a value noted under one runtime never
// equals a later one's.
uint64_t epoch = 0;

void Walk(SceneObject& object, bool includeInactive, const std::function<bool(SceneObject&)>& visit) {
    if (!includeInactive && !object.ActiveInHierarchy()) {
        return;
    }
    if (object.IsDestroyed()) {
        return;
    }
    // False only keeps the walk out of this object's children; siblings are still visited. A
    // search that wants one result must therefore remember it and refuse every later object
    // itself.
    if (!visit(object)) {
        return;
    }
    for (size_t i = 0; i < object.Children().size(); ++i) {
        Walk(*object.Children()[i], includeInactive, visit);
    }
}

} // namespace

Runtime::Runtime(RuntimeOptions given) : options(std::move(given)) {
    if (current) {
        Log::Error("A second runtime was made while one exists; the first one is replaced");
    }
    current = this;
    ++epoch;
    if (options.clock) {
        clock = options.clock;
    } else {
        ownedClock = std::make_unique<SteadyClock>();
        clock = ownedClock.get();
    }
    if (options.files) {
        files = options.files;
    } else {
        ownedFiles = std::make_unique<DiskFileSystem>();
        files = ownedFiles.get();
    }
    settings = std::make_unique<SettingsStore>(files, Path::Join(options.dataFolder, "settings.txt"));
    settings->Load();
    lifecycle = std::make_unique<Lifecycle>();
    scheduler = std::make_unique<Scheduler>(time);
    tweens = std::make_unique<TweenManager>(time);
    scenes = std::make_unique<SceneManager>();
    layerNames = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
}

Runtime::~Runtime() {
    Shutdown();
}

void Runtime::Shutdown() {
    lifecycle->RunApplicationHook(2, false);
    // Objects go before statics and services.
    scenes->DestroyAll();
    scheduler->ReleaseDropped();
    scheduler->DestroyAll();
    tweens->KillAll();
    lifecycle->ReleaseMemory();
    scenes->ReleaseDead();
    // Emptied from the back, so the service last in the list goes first and may still use those
    // before it.
    while (!services.empty()) {
        services.pop_back();
    }
    scheduler.reset();
    if (current == this) {
        current = nullptr;
    }
}

Runtime& Runtime::Current() {
    if (!current) {
        throw std::logic_error("no runtime exists");
    }
    return *current;
}

bool Runtime::Exists() {
    return current != nullptr;
}
uint64_t Runtime::Epoch() {
    return epoch;
}

void Runtime::AddSystem(FramePhase phase, std::function<void()> system) {
    systems[static_cast<int>(phase)].push_back(std::move(system));
}

void Runtime::RunPhase(FramePhase phase) {
    auto& list = systems[static_cast<int>(phase)];
    // The size is read anew each time, so a system added to this phase by a running one still runs
    // in the same pass.
    for (size_t i = 0; i < list.size(); ++i) {
        // Run from a copy: a system may add systems (a service made on first use, say), which can move the
        // list and the function that is running with it.
        std::function<void()> system = list[i];
        try {
            system();
        } catch (const std::exception& exception) {
            Log::Error("A frame system failed: {}", exception.what());
        }
    }
}

void Runtime::RunFixedSteps() {
    // Capping the frame's share limits how many steps a long stall can cause. With a fixed step of
    // 0.02 and a frame of 0.05, two steps run and 0.01 carries over; the next such frame holds
    // 0.06 and runs three.
    fixedAccumulator += std::min(time.deltaTime, time.maximumDeltaTime);
    double savedTime = time.time;
    float savedDelta = time.deltaTime;
    // The small tolerance lets a step run when rounding leaves the sum a hair short. A fixed step
    // of 0 would never use up the sum, so it runs none.
    while (time.fixedDeltaTime > 0.0f && fixedAccumulator >= time.fixedDeltaTime - 1e-7) {
        fixedAccumulator -= time.fixedDeltaTime;
        time.fixedTime += time.fixedDeltaTime;
        time.inFixedStep = true;
        // Hooks, systems and routines in a step read fixed time through the usual fields; the
        // frame's own values come back after each step.
        time.time = time.fixedTime;
        time.deltaTime = time.fixedDeltaTime;
        lifecycle->RunHook(Hook::FixedStep);
        RunPhase(FramePhase::FixedStep);
        scheduler->ResumeFixed();
        RunPhase(FramePhase::AfterFixed);
        time.inFixedStep = false;
        time.time = savedTime;
        time.deltaTime = savedDelta;
    }
}

void Runtime::Step() {
    double now = clock->Now();
    if (firstFrame) {
        startReal = now;
        lastReal = now;
    }
    double elapsed = std::max(0.0, now - lastReal);
    lastReal = now;
    ++time.frameCount;
    time.realtimeSinceStartup = now - startReal;
    if (firstFrame) {
        // Game time is exactly 0 throughout the first frame.
        time.unscaledDeltaTime = 0.0f;
        time.deltaTime = 0.0f;
    } else {
        time.unscaledDeltaTime = static_cast<float>(elapsed);
        time.unscaledTime += elapsed;
        // An elapsed 0.1 at a time scale of 0.5 gives a delta of 0.05, while unscaled time
        // advances by the full 0.1.
        time.deltaTime = time.timeScale > 0.0f ? time.unscaledDeltaTime * time.timeScale : 0.0f;
        time.time += time.deltaTime;
    }

    RunPhase(FramePhase::Input);
    scenes->ProcessRequests();
    scheduler->ResumeFrameStart();
    RunPhase(FramePhase::FrameStart);

    lifecycle->RunFirstFrame();

    if (time.timeScale > 0.0f) {
        RunFixedSteps();
    }

    RunPhase(FramePhase::Pointer);

    lifecycle->RunHook(Hook::Update);
    scheduler->ResumeUpdate();
    tweens->Update();

    RunPhase(FramePhase::Animation);

    lifecycle->RunHook(Hook::LateUpdate);
    // Comes before layout and rendering, so what was marked for destruction up to now is gone when
    // they run; requests made after this are taken up by the second call below.
    lifecycle->ProcessDestroyRequests();
    RunPhase(FramePhase::Layout);

    RunPhase(FramePhase::Render);
    lifecycle->RunHook(Hook::DrawGui);
    RunPhase(FramePhase::AfterGui);
    RunPhase(FramePhase::Drawn);

    inEndOfFrame = true;
    scheduler->ResumeEndOfFrame();
    inEndOfFrame = false;
    lifecycle->ProcessDestroyRequests();
    // Coroutine frames go before the objects' memory, as destructors in them may still refer to
    // destroyed components.
    scheduler->ReleaseDropped();
    lifecycle->ReleaseMemory();
    scenes->ReleaseDead();
    RunPhase(FramePhase::Present);
    firstFrame = false;
}

void Runtime::Run(int frames, double seconds) {
    auto* fake = dynamic_cast<FakeClock*>(clock);
    for (int i = 0; i < frames; ++i) {
        // The first frame is at time 0 and gets no advance: Run(3, 0.5) on a new runtime with a
        // fake clock moves it by 1.0 in all. Any other clock runs on its own and `seconds` is
        // ignored.
        if (fake && !firstFrame) {
            fake->Advance(seconds);
        }
        Step();
    }
}

void Runtime::SetFocus(bool focused) {
    // The number picks the application hook: 0 for focus, 1 for pause, and 2 for the one Shutdown
    // sends.
    lifecycle->RunApplicationHook(0, focused);
}
void Runtime::SetPaused(bool paused) {
    lifecycle->RunApplicationHook(1, paused);
}

// Goes depth first through active objects only; the first match wins, with parents tested before
// their children.
SceneObject* Runtime::Find(std::string_view name) const {
    SceneObject* found = nullptr;
    auto visit = [&](SceneObject& object) {
        if (!found && object.name == name) {
            found = &object;
        }
        return !found;
    };
    for (Scene* scene : scenes->LoadedScenes()) {
        for (SceneObject* root : scene->RootObjects()) {
            Walk(*root, false, visit);
        }
    }
    for (SceneObject* root : scenes->PersistentScene().RootObjects()) {
        Walk(*root, false, visit);
    }
    return found;
}

SceneObject* Runtime::FindWithTag(std::string_view tag) const {
    std::vector<SceneObject*> all = FindAllWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<SceneObject*> Runtime::FindAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> result;
    auto visit = [&](SceneObject& object) {
        if (object.tag == tag) {
            result.push_back(&object);
        }
        return true;
    };
    for (Scene* scene : scenes->LoadedScenes()) {
        for (SceneObject* root : scene->RootObjects()) {
            Walk(*root, false, visit);
        }
    }
    for (SceneObject* root : scenes->PersistentScene().RootObjects()) {
        Walk(*root, false, visit);
    }
    return result;
}

Component* Runtime::FindComponent(const TypeInfo& type, bool includeInactive) const {
    Component* found = nullptr;
    auto visit = [&](SceneObject& object) {
        if (!found) {
            for (const auto& component : object.Components()) {
                // `includeInactive` also admits disabled components, besides those on inactive
                // objects.
                if (component->IsA(type) && !component->IsDestroyed() &&
                    (includeInactive || component->Enabled())) {
                    found = component.get();
                    break;
                }
            }
        }
        return !found;
    };
    for (Scene* scene : scenes->LoadedScenes()) {
        for (SceneObject* root : scene->RootObjects()) {
            Walk(*root, includeInactive, visit);
        }
    }
    for (SceneObject* root : scenes->PersistentScene().RootObjects()) {
        Walk(*root, includeInactive, visit);
    }
    return found;
}

std::vector<Component*> Runtime::FindComponents(const TypeInfo& type, bool includeInactive) const {
    std::vector<Component*> result;
    auto visit = [&](SceneObject& object) {
        for (const auto& component : object.Components()) {
            if (component->IsA(type) && !component->IsDestroyed() &&
                (includeInactive || component->Enabled())) {
                result.push_back(component.get());
            }
        }
        return true;
    };
    for (Scene* scene : scenes->LoadedScenes()) {
        for (SceneObject* root : scene->RootObjects()) {
            Walk(*root, includeInactive, visit);
        }
    }
    for (SceneObject* root : scenes->PersistentScene().RootObjects()) {
        Walk(*root, includeInactive, visit);
    }
    return result;
}

int Runtime::LayerFromName(std::string_view name) const {
    // Refused before the search, since an empty name could otherwise match a slot whose name is
    // empty.
    if (name.empty()) {
        return -1;
    }
    for (size_t i = 0; i < layerNames.size(); ++i) {
        if (layerNames[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string Runtime::LayerName(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(layerNames.size())) {
        return {};
    }
    return layerNames[static_cast<size_t>(layer)];
}

} // namespace Platform
