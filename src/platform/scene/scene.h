#pragma once
/// Scenes and their loading. A plain load is a request that completes before the next frame's calls; an
/// asynchronous load reads and decodes off the main thread and can be held at a progress of exactly 0.9.
/// Objects kept across loads live in the persistent scene, index -1.

#include "platform/base/event.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class SceneObject;
class TypeInfo;
class Component;

class Scene {
public:
    Scene(std::string name, std::string path, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name; }
    const std::string& Path() const { return path; }
    /// -1 for the persistent scene and for scenes not in the build list.
    int BuildIndex() const { return buildIndex; }
    bool IsLoaded() const { return loaded; }
    bool IsPersistent() const { return persistent; }
    /// Unique for the run; a scene loaded twice has two.
    int Handle() const { return handle; }

    const std::vector<std::unique_ptr<SceneObject>>& Roots() const;
    std::vector<SceneObject*> RootObjects() const;

    /// Adds a root (created inactive-pending while the scene is being built).
    SceneObject& AddRoot(std::unique_ptr<SceneObject> object);
    /// Takes a root out of the scene in constant time: its place is left empty until the roots are next
    /// read, so that taking every root, one by one, stays linear.
    std::unique_ptr<SceneObject> TakeRoot(SceneObject& object);

    /// True while the loader fills the scene: no hooks run until every object exists.
    bool Building() const { return building; }

private:
    friend class SceneManager;
    friend class SceneObject;
    friend class Lifecycle;

    std::string name;
    std::string path;
    int buildIndex = -1;
    int handle = 0;
    bool loaded = false;
    bool persistent = false;
    bool building = false;
    /// Closes the places that taken roots left, and tells each root its place again.
    void CloseGaps() const;

    /// In order, with empty places where roots were taken since the last read; each root knows its place.
    mutable std::vector<std::unique_ptr<SceneObject>> roots;
    mutable size_t gaps = 0;
};

/// What the content loader gives the scene manager: a document read on any thread, built on the main one.
class SceneDocument {
public:
    virtual ~SceneDocument() = default;
};

class SceneSource {
public:
    virtual ~SceneSource() = default;
    /// Reads and decodes a scene file. Called off the main thread for asynchronous loads.
    virtual std::shared_ptr<SceneDocument> Read(const std::string& path, std::string& error) = 0;
    /// Creates the document's objects in `scene`; hooks run only after this returns.
    virtual bool Build(const SceneDocument& document, Scene& scene, std::string& error) = 0;
};

enum class LoadMode { Single, Additive };

/// The progress of an asynchronous load or unload. Progress stops at exactly 0.9 while activation is held.
class AsyncOperation {
public:
    float Progress() const { return progress; }
    bool IsDone() const { return done; }
    bool allowSceneActivation = true;
    /// Raised once when the operation completes.
    Event<AsyncOperation&> completed;
    /// The scene this operation loads or unloads, once there is one.
    Scene* GetScene() const { return scene; }
    bool Failed() const { return failed; }

private:
    friend class SceneManager;
    float progress = 0.0f;
    bool done = false;
    bool failed = false;
    Scene* scene = nullptr;
};

struct BuildScene {
    std::string name;
    std::string path;
};

class SceneManager {
public:
    SceneManager();
    ~SceneManager();

    void SetSource(SceneSource* source) { this->source = source; }
    /// The scenes in the build, by index.
    void SetBuildList(std::vector<BuildScene> scenes) { build = std::move(scenes); }
    const std::vector<BuildScene>& BuildList() const { return build; }
    int BuildIndexOf(std::string_view nameOrPath) const;

    /// Requests a plain load; fails at once (false, with a log line) for an unknown scene.
    bool LoadScene(std::string_view name, LoadMode mode = LoadMode::Single);
    bool LoadScene(int buildIndex, LoadMode mode = LoadMode::Single);
    /// Starts an asynchronous load; null for an unknown scene.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadMode mode = LoadMode::Single);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadMode mode = LoadMode::Single);
    /// Unloads this instance; unloading the active scene activates another and notifies.
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene& scene);
    void UnloadScene(Scene& scene);

    Scene* ActiveScene() const { return active; }
    bool SetActiveScene(Scene& scene);
    Scene& PersistentScene() { return *persistent; }
    /// Loaded scenes in load order, the persistent scene not included.
    std::vector<Scene*> LoadedScenes() const;
    int SceneCount() const { return static_cast<int>(scenes.size()); }
    Scene* GetSceneAt(int index) const;
    Scene* GetSceneByName(std::string_view name) const;
    Scene* GetSceneByBuildIndex(int buildIndex) const;
    /// Moves a root object into another scene (the persistent one to keep it across loads).
    void MoveToScene(SceneObject& object, Scene& scene);
    void KeepAcrossLoads(SceneObject& object) { MoveToScene(object, *persistent); }

    /// Raised with the old and new active scene whenever a load makes a scene active (the same too).
    Event<Scene*, Scene*> activeSceneChanged;
    Event<Scene&, LoadMode> sceneLoaded;
    Event<Scene&> sceneUnloaded;

    /// Completes what was requested; the runtime calls it at the start of each frame.
    void ProcessRequests();
    /// Every scene, persistent last: used at shutdown.
    void DestroyAll();
    /// Frees scenes unloaded this frame, after their objects' memory.
    void ReleaseDead();

private:
    struct Request;
    struct Pending;

    int Resolve(std::string_view name) const;
    Scene& LoadNow(const std::string& name, const std::string& path, int buildIndex, LoadMode mode,
                   const SceneDocument* document);
    void DestroyScene(Scene& scene);

    SceneSource* source = nullptr;
    std::vector<BuildScene> build;
    std::vector<std::unique_ptr<Scene>> scenes;
    std::unique_ptr<Scene> persistent;
    std::vector<std::unique_ptr<Scene>> dead;
    Scene* active = nullptr;
    std::vector<std::unique_ptr<Request>> requests;
    std::vector<std::unique_ptr<Pending>> pending;
    int nextHandle = 1;
};

} // namespace Platform
