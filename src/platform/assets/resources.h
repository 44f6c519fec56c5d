#pragma once
/// Assets: content loaded by path and kind from the content folder or from packs. A loaded asset is one
/// shared, mutable instance for the run; changes are never written back. Described assets are YAML files
/// (`type: SettingsManager` and its fields), object templates are YAML scene objects, and other kinds
/// (pictures, sounds, fonts) register a loader for their file extensions.

#include "platform/base/files.h"
#include "platform/object/type.h"
#include "platform/scene/runtime.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

struct ContentAccess;
class YamlNode;
class Pack;
class SceneObject;

/// A kind of asset. Its `name` is fixed: it reaches save files.
struct AssetKind {
    std::string name;
    const TypeInfo* type = nullptr;
    /// Without the dot, tried in order: {"png", "jpg"}.
    std::vector<std::string> extensions;
    /// Makes the asset from the file's bytes; null with `error` set when the file is damaged.
    std::function<std::unique_ptr<Object>(const std::string& bytes, const std::string& fileName,
                                          std::string& error)>
        load;
    /// Whether the file's bytes would make an asset, on any thread, saying why not in `error`. A scene file's
    /// assets are checked while it is read, before the scene it replaces is gone. Empty: any bytes pass, but
    /// a YAML kind's must parse.
    std::function<bool(const std::string& bytes, const std::string& fileName, std::string& error)> check;
    /// Optional, for kinds slow to make, such as pictures: `load` in two halves, so that the assets a scene
    /// build loads are made side by side. `start` makes the asset at once, as it stands for a damaged file;
    /// `finish` then gives it what the bytes hold, on another thread, saying in `error` why it cannot. The
    /// build reads its assets' contents only once it is done, when every `finish` it started has ended. Such
    /// a kind without a `check` is checked by making the asset, and a load in the same frame takes that
    /// one; with a `check` quicker than making it, each asset is made once, side by side, by the build.
    std::function<std::unique_ptr<Object>(const std::string& fileName)> start;
    std::function<void(Object& asset, const std::string& bytes, std::string& error)> finish;
};

/// Why a pack did not load.
enum class PackError { None, BadName, Missing, Damaged };

/// One request for a pack. Each request is its own handle with its own assets: unloading one leaves what
/// another loaded alone.
class PackRequest {
public:
    ~PackRequest();
    bool IsDone() const { return done; }
    PackError Error() const { return error; }
    const std::string& ErrorText() const { return errorText; }
    const std::string& Name() const { return name; }

    /// An asset from this pack, or null when it is missing or of another kind.
    Object* Load(std::string_view path, const TypeInfo& type);
    template <class T>
    T* Load(std::string_view path) {
        return Cast<T>(Load(path, TypeOf<T>()));
    }
    /// Drops the pack, and with `unloadAssets` the assets loaded from it.
    void Unload(bool unloadAssets);

    /// Blocks until the pack is read; for tools and tests.
    void Wait();

private:
    friend class AssetStore;
    struct Reading;
    void Finish();

    std::string name;
    bool done = false;
    PackError error = PackError::None;
    std::string errorText;
    std::shared_ptr<Reading> reading;
    std::shared_ptr<const Pack> pack;
    std::vector<std::pair<std::string, std::unique_ptr<Object>>> assets;
};

/// The runtime's asset cache and loaders. `InstallContent` adds it; `Resources::` reaches it.
class AssetStore final : public RuntimeService {
public:
    explicit AssetStore(Runtime& runtime);
    ~AssetStore() override;

    /// Adds a kind; the described YAML kinds and templates are there from the start.
    void RegisterKind(AssetKind kind);
    const AssetKind* FindKind(std::string_view name) const;
    /// The kind name that reaches save files for an asset of `type`, or empty.
    std::string_view KindNameOf(const TypeInfo& type) const;

    Object* Load(std::string_view path, const TypeInfo& type);
    std::vector<Object*> LoadAll(std::string_view folder, const TypeInfo& type);
    /// Frees assets that no object in a loaded scene, no asset held by `KeepLoaded`, and no asset kept
    /// either way, refers to.
    int UnloadUnused();
    /// Holds a loaded asset, and all it refers to, for the rest of the run: for settings that the running
    /// game reads through handles of its own rather than through a scene.
    void KeepLoaded(const Object& asset);
    /// The first loaded asset of the type, in load order, or null; loads nothing.
    Object* FindLoaded(const TypeInfo& type) const;
    int LoadedCount() const { return static_cast<int>(cache.size()); }

    /// Starts reading `packs/NAME.zip` in the content folder off the main thread.
    std::shared_ptr<PackRequest> LoadPackAsync(std::string_view name);
    /// Completes pack requests whose reading finished; runs at the start of each frame.
    void Poll();
    /// Blocks until every pack being read is read, and leaves the requests to the next `Poll`, as a frame
    /// that took long enough for the reading would; for tools and tests.
    void WaitForReading();

    /// Runs `build` (main thread), the slow halves of the assets that it loads side by side: they are all
    /// made when it returns or throws, and their faults are logged then.
    void LoadTogether(const std::function<void()>& build);

    /// How scene files and templates reach files, assets and layers.
    const ContentAccess& Access() const { return *access; }

private:
    friend class PackRequest;
    struct Candidate {
        const AssetKind* kind;
        std::string file;
    };
    std::vector<Candidate> Candidates(std::string_view path, const TypeInfo& type) const;
    std::unique_ptr<Object> LoadFile(const AssetKind& kind, const std::string& fileName,
                                     const std::string& bytes);
    /// Makes the asset with `start` and queues its `finish`.
    std::unique_ptr<Object> StartFile(const AssetKind& kind, const std::string& fileName, std::string bytes);
    /// Runs the queued `finish` halves to the end, logging the faults they found.
    void FinishStarted();
    /// Whether an asset of `type` at `path` exists and is whole (any thread), saying in `why` why a file that
    /// exists cannot give it. Files found whole are remembered with the type asked for.
    bool IsUsable(std::string_view path, const TypeInfo& type, std::string& why);
    /// Why a described asset or template file would not load as `type`, or empty; reads and checks, builds
    /// nothing.
    std::string CheckYamlAsset(const std::string& bytes, const std::string& fileName, const TypeInfo& type);
    /// The asset that checking `fileName` made this frame, handed over once, or null.
    std::unique_ptr<Object> TakeMadeByCheck(const std::string& fileName);
    /// Whether a template's root object, as read, gives `type`: itself or one of its components.
    bool GivesAs(const YamlNode& root, const TypeInfo& type) const;

    Runtime& runtime;
    std::vector<std::unique_ptr<AssetKind>> kinds;
    std::vector<std::pair<std::string, std::unique_ptr<Object>>> cache;
    /// Files being loaded, innermost last: an asset that needs itself is refused instead of recursing.
    std::vector<std::string> loading;
    /// How many `LoadTogether` calls are running; the outermost finishes what they all started.
    int together = 0;
    /// The `finish` halves started, run by a few threads of their own and, at the end, this one.
    class Finishing;
    std::unique_ptr<Finishing> finishing;
    std::vector<std::weak_ptr<PackRequest>> packs;
    /// Assets that `UnloadUnused` keeps whatever the scenes hold.
    std::vector<const Object*> keptLoaded;
    /// Assets let go by `UnloadUnused`; their memory goes at the frame's end, like every object's.
    std::vector<std::unique_ptr<Object>> unloaded;
    std::unique_ptr<ContentAccess> access;
    /// Kinds and the type registry are read by checks on other threads: register them before loading.
    std::mutex checkedLock;
    std::vector<std::pair<std::string, const TypeInfo*>> checkedWhole;
    /// Assets of kinds with `start` and `finish` made by their checks, by file, until the frame's end.
    std::vector<std::pair<std::string, std::unique_ptr<Object>>> madeByChecks;
};

/// Loading by path and kind, through the current runtime's store.
namespace Resources {
Object* Load(std::string_view path, const TypeInfo& type);
template <class T>
T* Load(std::string_view path) {
    return Cast<T>(Load(path, TypeOf<T>()));
}
/// Every asset of the kind directly in `folder`, in name order.
std::vector<Object*> LoadAll(std::string_view folder, const TypeInfo& type);
template <class T>
std::vector<T*> LoadAll(std::string_view folder) {
    std::vector<T*> result;
    for (Object* asset : LoadAll(folder, TypeOf<T>())) {
        result.push_back(static_cast<T*>(asset));
    }
    return result;
}
int UnloadUnused();
void KeepLoaded(const Object& asset);
Object* FindLoaded(const TypeInfo& type);
template <class T>
T* FindLoaded() {
    return Cast<T>(FindLoaded(TypeOf<T>()));
}
std::shared_ptr<PackRequest> LoadPackAsync(std::string_view name);
} // namespace Resources

/// Adds the asset store, the content scene source and the build list (`build.yaml`) to a runtime.
/// Returns false, with the error logged, when the build list is damaged.
bool InstallContent(Runtime& runtime);

/// A pack's bytes from `files` (path inside the pack, contents); for tests and tools.
std::string MakePack(const std::vector<std::pair<std::string, std::string>>& files);

} // namespace Platform
