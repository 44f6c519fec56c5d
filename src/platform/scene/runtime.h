#pragma once
/// `Runtime` owns all of the platform's state and is stepped one frame at a time, with its clock and file
/// system handed in. Every mutable static of ours is a `PerRuntime<T>`, which resets with the runtime, so
/// a test can quit and launch again in one process.
///
/// The frame, in order: input and requested scene loads, frame-start waits; first-frame calls; fixed steps
/// (fixed hooks, physics, fixed waits); UI pointer events; update hooks, then next-frame, timed and condition
/// waits, then tweens; animation; late-update hooks, pending destruction, layout; drawing and the
/// immediate-mode pass; end-of-frame waits, pending destruction, memory release, present.

#include "platform/base/files.h"
#include "platform/base/settings.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace Platform {

class Scheduler;
class Lifecycle;
class TweenManager;
class Component;
class SceneObject;

/// Points in the frame where higher layers hook in their systems.
enum class FramePhase {
    Input,      ///< before scene loads: read input
    FrameStart, ///< after frame-start waits
    FixedStep,  ///< inside each fixed step, after the fixed hooks: physics
    AfterFixed, ///< after each fixed step's waits: contact reports
    Pointer,    ///< UI pointer and navigation events
    Animation,  ///< animators, timelines, IK, particles
    Layout,     ///< UI layout, after late updates and destruction
    Render,     ///< cameras in depth order and overlay canvases
    AfterGui,   ///< after the immediate-mode pass
    Drawn,      ///< after everything that draws: the frame's picture is finished
    Present,    ///< after end-of-frame waits and memory release
    Count
};

/// A runtime-wide service that a higher layer adds (input, audio, the renderer...). One of each type.
class RuntimeService {
public:
    virtual ~RuntimeService() = default;
};

struct RuntimeOptions {
    Clock* clock = nullptr;       ///< a steady clock when null
    FileSystem* files = nullptr;  ///< the disk when null
    std::string dataFolder = "."; ///< the per-user data folder
    std::string contentFolder = "content";
};

class Runtime {
public:
    using Options = RuntimeOptions;

    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// The runtime in use; there is exactly one at a time.
    static Runtime& Current();
    static bool Exists();
    /// Counts runtimes made in this process; `PerRuntime` values reset when it changes.
    static uint64_t Epoch();

    /// Runs one frame.
    void Step();
    /// Runs `frames` frames, advancing a fake clock by `seconds` before each; for tests and tools.
    void Run(int frames, double seconds = 1.0 / 60.0);
    /// Asks the loop to end after this frame; `OnApplicationQuit` runs at shutdown.
    void Quit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }
    /// Runs the application focus and pause hooks on every active component.
    void SetFocus(bool focused);
    void SetPaused(bool paused);

    Time time;
    Clock& GetClock() { return *clock; }
    FileSystem& Files() { return *files; }
    SettingsStore& Settings() { return *settings; }
    const std::string& DataFolder() const { return options.dataFolder; }
    const std::string& ContentFolder() const { return options.contentFolder; }
    SceneManager& Scenes() { return *scenes; }
    Scheduler& GetScheduler() { return *scheduler; }
    Lifecycle& GetLifecycle() { return *lifecycle; }
    TweenManager& Tweens() { return *tweens; }

    /// Adds a system to run at `phase`, in the order added.
    void AddSystem(FramePhase phase, std::function<void()> system);

    template <class T>
    T* Service() const {
        for (const auto& [type, service] : services) {
            if (type == std::type_index(typeid(T))) {
                return static_cast<T*>(service.get());
            }
        }
        return nullptr;
    }
    template <class T>
    T& AddService(std::unique_ptr<T> service) {
        T& reference = *service;
        services.emplace_back(std::type_index(typeid(T)), std::move(service));
        return reference;
    }

    /// The frame's phase right now, for the end-of-frame rule of waits.
    bool InEndOfFrame() const { return inEndOfFrame; }

    // Scene-wide searches: active objects only, the persistent scene included, in a stable order.
    SceneObject* Find(std::string_view name) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
    Component* FindComponent(const TypeInfo& type, bool includeInactive = false) const;
    std::vector<Component*> FindComponents(const TypeInfo& type, bool includeInactive = false) const;
    template <class T>
    T* FindComponent(bool includeInactive = false) const {
        return static_cast<T*>(FindComponent(TypeOf<T>(), includeInactive));
    }
    template <class T>
    std::vector<T*> FindComponents(bool includeInactive = false) const;

    /// Named layers: an unknown name gives -1.
    void SetLayerNames(std::vector<std::string> names) { layerNames = std::move(names); }
    int LayerFromName(std::string_view name) const;
    std::string LayerName(int layer) const;

private:
    void RunPhase(FramePhase phase);
    void RunFixedSteps();
    void Shutdown();

    Options options;
    std::unique_ptr<Clock> ownedClock;
    std::unique_ptr<FileSystem> ownedFiles;
    Clock* clock = nullptr;
    FileSystem* files = nullptr;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<Lifecycle> lifecycle;
    std::unique_ptr<Scheduler> scheduler;
    std::unique_ptr<TweenManager> tweens;
    std::unique_ptr<SceneManager> scenes;
    std::vector<std::function<void()>> systems[static_cast<int>(FramePhase::Count)];
    std::vector<std::pair<std::type_index, std::unique_ptr<RuntimeService>>> services;
    std::vector<std::string> layerNames;
    double startReal = 0.0;
    double lastReal = 0.0;
    double fixedAccumulator = 0.0;
    bool quitRequested = false;
    bool inEndOfFrame = false;
    bool firstFrame = true;
};

/// A mutable static that resets to `T{}` whenever a new runtime starts.
template <class T>
class PerRuntime {
public:
    T& Get() {
        if (epoch != Runtime::Epoch()) {
            value = T{};
            epoch = Runtime::Epoch();
        }
        return value;
    }
    T* operator->() { return &Get(); }
    T& operator*() { return Get(); }

private:
    T value{};
    uint64_t epoch = 0;
};

template <class T>
std::vector<T*> Runtime::FindComponents(bool includeInactive) const {
    std::vector<T*> result;
    for (Component* component : FindComponents(TypeOf<T>(), includeInactive)) {
        result.push_back(static_cast<T*>(component));
    }
    return result;
}

} // namespace Platform
