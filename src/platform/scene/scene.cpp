/*
 * Holds the loaded scenes and carries out loads, unloads and moves between them. Load calls only
 * queue work: a plain load becomes a Request, an asynchronous one a Pending whose file is read on
 * another thread, and ProcessRequests turns both into scenes through LoadNow. LoadNow destroys the
 * old scenes if asked, fills the new one while its building flag holds activation back, then
 * activates all roots together. An unloaded scene moves to the dead list and stays allocated until
 * ReleaseDead, so event handlers can still use it. A Scene owns its root objects and tolerates
 * empty places among them between reads.
 */
#include "platform/scene/scene.h"

#include "platform/base/log.h"
#include "platform/scene/content_faults.h"
#include "platform/scene/lifecycle.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

#include <algorithm>
#include <future>

namespace Platform {

Scene::Scene(std::string name, std::string path, int buildIndex)
    : name(std::move(name)), path(std::move(path)), buildIndex(buildIndex) {}

// Defined here, where SceneObject is a complete type, because the root list's unique_ptr needs
// that to delete its objects.
Scene::~Scene() = default;

const std::vector<std::unique_ptr<SceneObject>>& Scene::Roots() const {
    CloseGaps();
    return roots;
}

// Const because readers call it; the root list and gap count are mutable for this. With roots A,
// empty, B, empty, C and two gaps, the list becomes A, B, C and B's place goes from 2 to 1.
void Scene::CloseGaps() const {
    if (gaps == 0) {
        return;
    }
    std::erase(roots, nullptr);
    gaps = 0;
    for (size_t i = 0; i < roots.size(); ++i) {
        roots[i]->rootPlace = i;
    }
}

// A snapshot of raw pointers, so a caller can run hooks that add or take roots while walking it.
// Destroyed roots still in the list are skipped.
std::vector<SceneObject*> Scene::RootObjects() const {
    CloseGaps();
    std::vector<SceneObject*> result;
    for (const auto& root : roots) {
        if (!root->IsDestroyed()) {
            result.push_back(root.get());
        }
    }
    return result;
}

// Takes ownership and puts the whole subtree in this scene. It refreshes active flags only;
// running the activation hooks is left to the caller.
SceneObject& Scene::AddRoot(std::unique_ptr<SceneObject> object) {
    SceneObject& added = *object;
    std::function<void(SceneObject&)> setScene = [&](SceneObject& node) {
        node.scene = this;
        for (const auto& child : node.Children()) {
            setScene(*child);
        }
    };
    setScene(added);
    added.parent = nullptr;
    // Empty places still count in the size, so this is the true index even while gaps are open.
    added.rootPlace = roots.size();
    roots.push_back(std::move(object));
    // While the scene is being built the flags wait, because LoadNow sets them for all roots once
    // everything exists.
    if (loaded && !building) {
        added.UpdateActiveInHierarchy(true);
    }
    return added;
}

// Returns null when the object is not a root of this scene.
std::unique_ptr<SceneObject> Scene::TakeRoot(SceneObject& object) {
    size_t place = object.rootPlace;
    // The recorded place is only a hint, so it is checked against the pointer before use. A stale
    // place falls through to the search below.
    if (place < roots.size() && roots[place].get() == &object) {
        std::unique_ptr<SceneObject> taken = std::move(roots[place]);
        // The moved-from pointer is null and keeps its slot, so no other root has to shift.
        ++gaps;
        // Many gaps are closed at once, so that the list never grows far past the roots it holds.
        if (gaps > 32 && gaps * 2 > roots.size()) {
            // With 64 places the 33rd gap triggers this, since 66 is more than 64; with 70 places
            // it takes the 36th.
            CloseGaps();
        }
        return taken;
    }
    CloseGaps();
    for (auto it = roots.begin(); it != roots.end(); ++it) {
        if (it->get() == &object) {
            std::unique_ptr<SceneObject> taken = std::move(*it);
            roots.erase(it);
            return taken;
        }
    }
    return nullptr;
}

struct SceneManager::Request {
    std::string name;
    std::string path;
    int buildIndex = -1;
    LoadMode mode = LoadMode::Single;
};

// An asynchronous load in flight. The operation is shared with the caller, while the future
// belongs to the manager alone.
struct SceneManager::Pending {
    std::string name;
    std::string path;
    int buildIndex = -1;
    LoadMode mode = LoadMode::Single;
    std::shared_ptr<AsyncOperation> operation;
    std::future<std::pair<std::shared_ptr<SceneDocument>, std::string>> reading;
    // Set once the future has been consumed, because get may be called on it only once.
    bool read = false;
    std::shared_ptr<SceneDocument> document;
};

SceneManager::SceneManager() {
    persistent = std::make_unique<Scene>("Persistent", "", -1);
    // Marked loaded from the start, so objects added to it become active at once. It is kept apart
    // from the scene list, which is why a Single load leaves it alone.
    persistent->loaded = true;
    persistent->persistent = true;
    persistent->handle = nextHandle++;
}

// Defined here because Request and Pending are complete only in this file.
SceneManager::~SceneManager() = default;

// The first entry whose name or path matches wins, so a duplicate name resolves to the lowest
// index.
int SceneManager::BuildIndexOf(std::string_view nameOrPath) const {
    for (size_t i = 0; i < build.size(); ++i) {
        if (build[i].name == nameOrPath || build[i].path == nameOrPath) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int SceneManager::Resolve(std::string_view sceneName) const {
    return BuildIndexOf(sceneName);
}

bool SceneManager::LoadScene(std::string_view sceneName, LoadMode mode) {
    int index = Resolve(sceneName);
    if (index < 0) {
        Log::Error("Scene '{}' cannot be loaded: it is not in the build list", sceneName);
        return false;
    }
    return LoadScene(index, mode);
}

bool SceneManager::LoadScene(int buildIndex, LoadMode mode) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(build.size())) {
        Log::Error("Scene with build index {} cannot be loaded: it is not in the build list", buildIndex);
        return false;
    }
    // Name and path are copied, so a later change of the build list does not affect a queued load.
    auto request = std::make_unique<Request>();
    request->name = build[static_cast<size_t>(buildIndex)].name;
    request->path = build[static_cast<size_t>(buildIndex)].path;
    request->buildIndex = buildIndex;
    request->mode = mode;
    requests.push_back(std::move(request));
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view sceneName, LoadMode mode) {
    int index = Resolve(sceneName);
    if (index < 0) {
        Log::Error("Scene '{}' cannot be loaded: it is not in the build list", sceneName);
        return nullptr;
    }
    return LoadSceneAsync(index, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadMode mode) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(build.size())) {
        Log::Error("Scene with build index {} cannot be loaded: it is not in the build list", buildIndex);
        return nullptr;
    }
    auto pendingLoad = std::make_unique<Pending>();
    pendingLoad->name = build[static_cast<size_t>(buildIndex)].name;
    pendingLoad->path = build[static_cast<size_t>(buildIndex)].path;
    pendingLoad->buildIndex = buildIndex;
    pendingLoad->mode = mode;
    pendingLoad->operation = std::make_shared<AsyncOperation>();
    // The source pointer and path are copied into locals so that the reading thread never touches
    // the manager. The source must outlive the read, which DestroyAll waits for.
    SceneSource* reader = source;
    std::string path = pendingLoad->path;
    // Reading and decoding happen off the main thread; building waits for the main thread.
    pendingLoad->reading = std::async(std::launch::async, [reader, path] {
        std::string error;
        std::shared_ptr<SceneDocument> document = reader ? reader->Read(path, error) : nullptr;
        return std::make_pair(document, error);
    });
    auto operation = pendingLoad->operation;
    pending.push_back(std::move(pendingLoad));
    return operation;
}

// The unload is carried out before this returns, so the caller receives an operation that already
// reads as done.
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene& scene) {
    auto operation = std::make_shared<AsyncOperation>();
    operation->scene = &scene;
    UnloadScene(scene);
    operation->progress = 1.0f;
    operation->done = true;
    operation->completed.Raise(*operation);
    return operation;
}

void SceneManager::UnloadScene(Scene& scene) {
    if (scene.persistent || !scene.loaded) {
        return;
    }
    // Noted first, because the scene leaves the list during DestroyScene.
    bool wasActive = active == &scene;
    DestroyScene(scene);
    if (wasActive) {
        Scene* previous = active;
        active = nullptr;
        // The first loaded scene in load order takes over. With none left, the active scene
        // becomes null and handlers receive null.
        for (const auto& other : scenes) {
            if (other->loaded) {
                active = other.get();
                break;
            }
        }
        activeSceneChanged.Raise(previous, active);
    }
}

void SceneManager::DestroyScene(Scene& scene) {
    // Objects are torn down while the scene still counts as loaded; the flag drops afterwards.
    Runtime::Current().GetLifecycle().DestroyScene(scene);
    scene.loaded = false;
    for (auto it = scenes.begin(); it != scenes.end(); ++it) {
        if (it->get() == &scene) {
            // Moved rather than freed, since the caller and the handlers below still hold
            // references to it.
            dead.push_back(std::move(*it));
            scenes.erase(it);
            break;
        }
    }
    sceneUnloaded.Raise(scene);
}

bool SceneManager::SetActiveScene(Scene& scene) {
    if (!scene.loaded || scene.persistent) {
        return false;
    }
    // Choosing the scene that is already active succeeds without raising the event.
    if (active != &scene) {
        Scene* previous = active;
        active = &scene;
        activeSceneChanged.Raise(previous, active);
    }
    return true;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> result;
    for (const auto& scene : scenes) {
        if (scene->loaded) {
            result.push_back(scene.get());
        }
    }
    return result;
}

Scene* SceneManager::GetSceneAt(int index) const {
    std::vector<Scene*> loadedScenes = LoadedScenes();
    if (index < 0 || index >= static_cast<int>(loadedScenes.size())) {
        return nullptr;
    }
    return loadedScenes[static_cast<size_t>(index)];
}

Scene* SceneManager::GetSceneByName(std::string_view sceneName) const {
    for (const auto& scene : scenes) {
        if (scene->loaded && scene->name == sceneName) {
            return scene.get();
        }
    }
    return nullptr;
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const {
    for (const auto& scene : scenes) {
        if (scene->loaded && scene->buildIndex == buildIndex) {
            return scene.get();
        }
    }
    return nullptr;
}

// Moves ownership of the object and its subtree. Active flags are recomputed in the target, but no
// activation or deactivation hook is run from here.
void SceneManager::MoveToScene(SceneObject& object, Scene& scene) {
    if (object.Parent()) {
        Log::Warning("Only root objects move between scenes; {} has a parent", object.name);
        return;
    }
    Scene* from = object.GetScene();
    if (from == &scene || !from) {
        return;
    }
    std::unique_ptr<SceneObject> taken = from->TakeRoot(object);
    if (taken) {
        scene.AddRoot(std::move(taken));
    }
}

Scene& SceneManager::LoadNow(const std::string& sceneName, const std::string& path, int buildIndex,
                             LoadMode mode, const SceneDocument* document) {
    if (mode == LoadMode::Single) {
        // A copy of the list, because DestroyScene erases from the scene list during the loop.
        std::vector<Scene*> old = LoadedScenes();
        for (Scene* scene : old) {
            DestroyScene(*scene);
        }
    }
    auto created = std::make_unique<Scene>(sceneName, path, buildIndex);
    created->handle = nextHandle++;
    Scene& scene = *created;
    scenes.push_back(std::move(created));
    scene.loaded = true;
    if (mode == LoadMode::Single || !active) {
        // After a Single load this still points at the replaced scene, which the dead list keeps
        // allocated for the handlers.
        Scene* previous = active;
        active = &scene;
        activeSceneChanged.Raise(previous, &scene);
    }
    // Every object exists, filled and findable, before the first hook runs.
    scene.building = true;
    std::string error;
    if (!source) {
        Log::Error("Scene '{}' has no content source to build from", sceneName);
    } else if (document && !source->Build(*document, scene, error)) {
        // The scene stays loaded after a failed build, and whatever objects it holds are still
        // activated below.
        Log::Error("Scene '{}' could not be built: {}", sceneName, error);
        ContentFaults::Report(error);
    }
    scene.building = false;
    std::vector<SceneObject*> roots = scene.RootObjects();
    // Flags are set on every root before the first hook, so a hook that looks at another root sees
    // its final state.
    for (SceneObject* root : roots) {
        root->UpdateActiveInHierarchy(true);
    }
    Runtime::Current().GetLifecycle().Activate(roots);
    sceneLoaded.Raise(scene, mode);
    return scene;
}

void SceneManager::ProcessRequests() {
    bool replacingAsked = false;
    // Looked at before the queue is emptied, because the asynchronous loads below need the answer.
    for (const auto& request : requests) {
        replacingAsked = replacingAsked || request->mode == LoadMode::Single;
    }
    std::vector<std::unique_ptr<Request>> batch;
    // Hooks run by LoadNow may request more scenes. Those go into the emptied queue and wait for
    // the next call instead of changing the list being walked.
    batch.swap(requests);
    for (const auto& request : batch) {
        std::string error;
        std::shared_ptr<SceneDocument> document = source ? source->Read(request->path, error) : nullptr;
        if (!document) {
            Log::Error("Scene '{}' could not be read: {}", request->name, error);
            ContentFaults::Report(error);
            continue;
        }
        LoadNow(request->name, request->path, request->buildIndex, request->mode, document.get());
    }

    // The index moves on only when an entry stays, since erasing slides the next one into its
    // place. The size is read again each time, so loads started by hooks during the loop are
    // looked at too.
    for (size_t i = 0; i < pending.size();) {
        Pending& load = *pending[i];
        // A zero wait only polls, so an unfinished read never stalls the frame.
        if (!load.read && load.reading.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            auto [document, error] = load.reading.get();
            load.read = true;
            load.document = document;
            if (!document) {
                Log::Error("Scene '{}' could not be read: {}", load.name, error);
                ContentFaults::Report(error);
                load.operation->failed = true;
                load.operation->done = true;
                load.operation->progress = 1.0f;
                // Erasing the entry frees the Pending, so the operation is held here. The erase
                // comes before the event because a handler may start another load and change the
                // list.
                auto operation = load.operation;
                pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
                operation->completed.Raise(*operation);
                continue;
            }
            load.operation->progress = 0.9f;
        }
        // Held and then let go by every holder: it will never be released, so it is dropped.
        bool forgotten = load.operation.use_count() == 1 && !load.operation->allowSceneActivation;
        if (load.read && load.operation->allowSceneActivation) {
            auto operation = load.operation;
            // Taken out of the list before LoadNow, whose hooks may append to it.
            auto taken = std::move(pending[i]);
            pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
            if (replacingAsked && taken->mode == LoadMode::Single) {
                // Released in the same frame as another scene-replacing load: dropped without activating.
                operation->failed = true;
                operation->done = true;
                continue;
            }
            // This instance, not another loaded earlier under the same name.
            operation->scene =
                &LoadNow(taken->name, taken->path, taken->buildIndex, taken->mode, taken->document.get());
            // Set after LoadNow, so during the new scene's first hooks the operation still reads
            // 0.9 and not done.
            operation->progress = 1.0f;
            operation->done = true;
            operation->completed.Raise(*operation);
            continue;
        }
        // Waits for the read to finish, because destroying an unfinished future from std::async
        // would block the frame.
        if (load.read && forgotten) {
            pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
}

// Pointers to unloaded scenes are valid only up to this call.
void SceneManager::ReleaseDead() {
    dead.clear();
}

void SceneManager::DestroyAll() {
    for (auto& load : pending) {
        // A future already consumed by get is no longer valid and must not be waited on.
        if (load->reading.valid()) {
            load->reading.wait();
        }
    }
    pending.clear();
    requests.clear();
    std::vector<Scene*> loadedScenes = LoadedScenes();
    for (Scene* scene : loadedScenes) {
        DestroyScene(*scene);
    }
    // The persistent scene is not in the scene list, so its objects are torn down directly and the
    // scene itself stays allocated.
    Runtime::Current().GetLifecycle().DestroyScene(*persistent);
    active = nullptr;
}

} // namespace Platform
