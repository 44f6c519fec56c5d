#include "platform/assets/resources.h"

#include "platform/assets/object_reader.h"
#include "platform/assets/pack.h"
#include "platform/assets/scene_file.h"
#include "platform/assets/text_asset.h"
#include "platform/base/log.h"
#include "platform/base/strings.h"
#include "platform/scene/content_faults.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/scene_types.h"
#include "platform/scene/transform.h"

#include <algorithm>
#include <deque>
#include <future>
#include <thread>

namespace Platform {

namespace {

constexpr const char* TemplateRootsError = "a template holds exactly one object (expected one)";

/// Pops the innermost entry of a list of files being read, however the reading ends.
class StackEntry {
public:
    explicit StackEntry(std::vector<std::string>& stack) : stack(stack) {}
    StackEntry(const StackEntry&) = delete;
    StackEntry& operator=(const StackEntry&) = delete;
    ~StackEntry() { stack.pop_back(); }

private:
    std::vector<std::string>& stack;
};

/// Asset paths stay inside the content folder.
bool IsSafeAssetPath(std::string_view path) {
    return !path.empty() && path.front() != '/' && path.find('\\') == std::string_view::npos &&
           path.find("..") == std::string_view::npos;
}

/// Every object that `value` refers to, through what it owns.
void CollectReferences(const ValueType& type, const void* value, std::vector<const Object*>& found);

/// The asset as `type`; a template asked for as one of its components gives its root's component, so that
/// a field can name "a template with this component" by the template's path.
Object* AsKind(Object* asset, const TypeInfo& type) {
    if (!asset || asset->IsA(type)) {
        return asset;
    }
    auto* root = dynamic_cast<SceneObject*>(asset);
    return root && type.IsA(TypeOf<Component>()) ? root->GetComponent(type) : nullptr;
}

void CollectFields(const TypeInfo& type, const void* object, std::vector<const Object*>& found) {
    for (const FieldInfo* field : type.AllFields()) {
        CollectReferences(*field->type, field->In(object), found);
    }
}

void CollectObject(const Object& object, std::vector<const Object*>& found) {
    CollectFields(object.GetType(), &object, found);
    if (const auto* sceneObject = dynamic_cast<const SceneObject*>(&object)) {
        for (const auto& component : sceneObject->Components()) {
            CollectObject(*component, found);
        }
        for (const auto& child : sceneObject->Children()) {
            CollectObject(*child, found);
        }
    }
}

void CollectReferences(const ValueType& type, const void* value, std::vector<const Object*>& found) {
    switch (type.kind) {
    case ValueKind::Reference:
        if (Object* target = type.getObject(value)) {
            found.push_back(target);
            // A reference into a template, to one of its components or children, holds the whole template,
            // which is what the store keeps by.
            const SceneObject* object = dynamic_cast<const SceneObject*>(target);
            if (const auto* component = dynamic_cast<const Component*>(target)) {
                object = &component->Owner();
            }
            if (object && object->IsTemplate()) {
                while (object->Parent()) {
                    object = object->Parent();
                }
                if (object != target) {
                    found.push_back(object);
                }
            }
        }
        return;
    case ValueKind::Owned:
        if (Object* owned = type.getObject(value)) {
            CollectObject(*owned, found);
        }
        return;
    case ValueKind::Shared:
        if (const void* record = type.getShared(value)) {
            CollectFields(type.target(), record, found);
        }
        return;
    case ValueKind::List:
        for (size_t i = 0; !type.IsFlagList() && i < type.size(value); ++i) {
            CollectReferences(*type.element, type.at(const_cast<void*>(value), i), found);
        }
        return;
    case ValueKind::Struct:
        CollectFields(type.target(), value, found);
        return;
    default:
        return;
    }
}

} // namespace

struct PackRequest::Reading {
    std::future<std::pair<std::shared_ptr<const Pack>, std::string>> result;
    PackError failure = PackError::None;
};

PackRequest::~PackRequest() = default;

void PackRequest::Wait() {
    if (!done && reading) {
        reading->result.wait();
        Finish();
    }
}

void PackRequest::Finish() {
    if (done || !reading || reading->result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        return;
    }
    auto [read, problem] = reading->result.get();
    pack = std::move(read);
    if (!pack) {
        error = reading->failure == PackError::None ? PackError::Damaged : reading->failure;
        errorText = fmt::format("Pack '{}' cannot be loaded: {}", name, problem);
        Log::Error("{}", errorText);
    }
    reading.reset();
    done = true;
}

Object* PackRequest::Load(std::string_view path, const TypeInfo& type) {
    if (!pack || !IsSafeAssetPath(path)) {
        return nullptr;
    }
    AssetStore* store = Runtime::Current().Service<AssetStore>();
    for (const AssetStore::Candidate& candidate : store->Candidates(path, type)) {
        auto cached = std::find_if(assets.begin(), assets.end(),
                                   [&](const auto& entry) { return entry.first == candidate.file; });
        if (cached != assets.end()) {
            return cached->second && cached->second->IsA(type) ? cached->second.get() : nullptr;
        }
        const std::string* bytes = pack->Find(candidate.file);
        if (!bytes) {
            continue;
        }
        std::unique_ptr<Object> asset = store->LoadFile(*candidate.kind, name + ":" + candidate.file, *bytes);
        Object* loaded = asset.get();
        assets.emplace_back(candidate.file, std::move(asset));
        return loaded && loaded->IsA(type) ? loaded : nullptr;
    }
    return nullptr;
}

void PackRequest::Unload(bool unloadAssets) {
    pack.reset();
    if (unloadAssets) {
        assets.clear();
    }
}

AssetStore::AssetStore(Runtime& runtime) : runtime(runtime), access(std::make_unique<ContentAccess>()) {
    access->types = &TypeRegistry::Global();
    access->readYaml = [this](std::string_view assetPath, std::string& fileName) {
        fileName = Path::Join(this->runtime.ContentFolder(), std::string(assetPath) + ".yaml");
        if (!IsSafeAssetPath(assetPath)) {
            FileRead refused;
            refused.status = FileStatus::CannotRead;
            refused.error = "the path leaves the content folder";
            return refused;
        }
        return this->runtime.Files().Read(fileName);
    };
    access->assetUsable = [this](std::string_view path, const TypeInfo& type, std::string& why) {
        return IsUsable(path, type, why);
    };
    access->loadAsset = [this](std::string_view path, const TypeInfo& type) {
        return Load(path, type);
    };
    access->loadTogether = [this](const std::function<void()>& build) {
        LoadTogether(build);
    };
    access->layerFromName = [this](std::string_view name) {
        return this->runtime.LayerFromName(name);
    };

    // Described assets and object templates share the YAML extension; the file's `type` key tells them apart.
    AssetKind yaml;
    yaml.name = "Object";
    yaml.type = &TypeOf<Object>();
    yaml.extensions = {"yaml"};
    RegisterKind(std::move(yaml));
    RegisterTextKind(*this);

    runtime.AddSystem(FramePhase::Input, [this] { Poll(); });
    runtime.AddSystem(FramePhase::Present, [this] {
        unloaded.clear();
        // What a check made is kept for the build in the same frame; a scene read on another thread is built
        // frames later, and its assets are made again rather than held.
        std::lock_guard hold(checkedLock);
        madeByChecks.clear();
    });
}

AssetStore::~AssetStore() = default;

void AssetStore::RegisterKind(AssetKind kind) {
    kinds.push_back(std::make_unique<AssetKind>(std::move(kind)));
}

const AssetKind* AssetStore::FindKind(std::string_view kindName) const {
    for (const auto& kind : kinds) {
        if (kind->name == kindName) {
            return kind.get();
        }
    }
    return nullptr;
}

std::string_view AssetStore::KindNameOf(const TypeInfo& type) const {
    for (auto kind = kinds.rbegin(); kind != kinds.rend(); ++kind) {
        if ((*kind)->type != &TypeOf<Object>() && type.IsA(*(*kind)->type)) {
            return (*kind)->name;
        }
    }
    return type.Name();
}

std::vector<AssetStore::Candidate> AssetStore::Candidates(std::string_view path, const TypeInfo& type) const {
    std::vector<Candidate> candidates;
    for (const auto& kind : kinds) {
        if (!kind->type->IsA(type) && !type.IsA(*kind->type)) {
            continue;
        }
        for (const std::string& extension : kind->extensions) {
            std::string file = std::string(path) + "." + extension;
            bool seen = std::any_of(candidates.begin(), candidates.end(),
                                    [&](const Candidate& candidate) { return candidate.file == file; });
            if (!seen) {
                candidates.push_back({kind.get(), std::move(file)});
            }
        }
    }
    return candidates;
}

std::unique_ptr<Object> AssetStore::LoadFile(const AssetKind& kind, const std::string& fileName,
                                             const std::string& bytes) {
    if (kind.load) {
        std::string error;
        std::unique_ptr<Object> asset = kind.load(bytes, fileName, error);
        if (!asset) {
            Log::Error("{}: {}", fileName, error.empty() ? std::string("cannot be loaded") : error);
        }
        return asset;
    }
    try {
        std::shared_ptr<const YamlNode> root = ParseYaml(bytes, fileName);
        const YamlNode* typeName = root->IsMap() ? root->Find("type") : nullptr;
        if (!typeName) {
            auto document = ReadObjectTrees(bytes, fileName, *access);
            if (document->roots.size() != 1) {
                throw ContentError(root->spot, TemplateRootsError);
            }
            return std::move(BuildObjectTrees(*document, *access, true).front());
        }
        ObjectReader reader(*access->types, false);
        const TypeInfo& type = reader.FindType(*typeName, typeName->text, TypeOf<Object>());
        std::unique_ptr<Object> asset = type.Create();
        reader.ReadFields(type, asset.get(), *root, {"type"});
        reader.ResolveReferences(
            [this](std::string_view path, const TypeInfo& target, Object** found, std::string&) {
                *found = Load(path, target);
                return *found != nullptr;
            });
        return asset;
    } catch (const ContentError& problem) {
        Log::Error("{}", problem.what());
        ContentFaults::Report(problem.what());
        return nullptr;
    }
}

class AssetStore::Finishing {
public:
    ~Finishing() { Join(); }

    void Add(const AssetKind& kind, Object& asset, std::string fileName, std::string bytes) {
        std::lock_guard hold(lock);
        jobs.push_back({&kind, &asset, std::move(fileName), std::move(bytes), {}});
        // A busy machine gains nothing from more threads than cores; the joining thread makes one more.
        if (running < std::max(2u, std::thread::hardware_concurrency()) - 1) {
            ++running;
            workers.emplace_back([this] { Work(true); });
        }
    }

    /// Helps with what is left, waits for the threads, and gives each fault found.
    std::vector<std::string> Join() {
        Work(false);
        for (std::thread& worker : workers) {
            worker.join();
        }
        workers.clear();
        std::vector<std::string> faults;
        for (Job& job : jobs) {
            if (!job.error.empty()) {
                faults.push_back(fmt::format("{}: {}", job.fileName, job.error));
            }
        }
        jobs.clear();
        next = 0;
        return faults;
    }

private:
    struct Job {
        const AssetKind* kind;
        Object* asset;
        std::string fileName;
        std::string bytes;
        std::string error;
    };

    /// Takes jobs until none is left; a thread of its own then ends, counted off under the same lock, so
    /// that a job added later starts another.
    void Work(bool ownThread) {
        std::unique_lock hold(lock);
        while (next < jobs.size()) {
            Job& job = jobs[next++];
            hold.unlock();
            job.kind->finish(*job.asset, job.bytes, job.error);
            job.bytes = {};
            hold.lock();
        }
        if (ownThread) {
            --running;
        }
    }

    std::mutex lock;
    /// Grows while threads work on it; a deque keeps the jobs where they are.
    std::deque<Job> jobs;
    size_t next = 0;
    std::vector<std::thread> workers;
    /// Threads still taking jobs; those that found none left have ended and wait to be joined.
    unsigned running = 0;
};

std::unique_ptr<Object> AssetStore::StartFile(const AssetKind& kind, const std::string& fileName,
                                              std::string bytes) {
    std::unique_ptr<Object> asset = kind.start(fileName);
    if (!finishing) {
        finishing = std::make_unique<Finishing>();
    }
    // The asset lives in the cache, which nothing empties while a build is running.
    finishing->Add(kind, *asset, fileName, std::move(bytes));
    return asset;
}

void AssetStore::LoadTogether(const std::function<void()>& build) {
    // However the build ends, what it started is finished before anything reads or frees its assets.
    class Join {
    public:
        explicit Join(AssetStore& store) : store(store) { ++store.together; }
        Join(const Join&) = delete;
        Join& operator=(const Join&) = delete;
        ~Join() {
            if (--store.together == 0) {
                store.FinishStarted();
            }
        }

    private:
        AssetStore& store;
    };
    Join join(*this);
    build();
}

void AssetStore::FinishStarted() {
    if (!finishing) {
        return;
    }
    for (const std::string& fault : finishing->Join()) {
        Log::Error("{}", fault);
    }
}

std::string AssetStore::CheckYamlAsset(const std::string& bytes, const std::string& fileName,
                                       const TypeInfo& type) {
    // An asset that needs itself to load could never finish, as `Load` finds too. The list is per thread,
    // since scene files are checked on worker threads; the guard pops its entry however the check ends.
    thread_local std::vector<std::string> beingChecked;
    if (std::find(beingChecked.begin(), beingChecked.end(), fileName) != beingChecked.end()) {
        return "it refers back to itself while it loads";
    }
    beingChecked.push_back(fileName);
    StackEntry guard(beingChecked);
    try {
        std::shared_ptr<const YamlNode> root = ParseYaml(bytes, fileName);
        const YamlNode* typeName = root->IsMap() ? root->Find("type") : nullptr;
        if (typeName) {
            ObjectReader reader(*access->types, true);
            const TypeInfo& found = reader.FindType(*typeName, typeName->text, TypeOf<Object>());
            if (!found.IsA(type)) {
                throw ContentError(typeName->spot,
                                   fmt::format("a {} (expected a {})", found.Name(), type.Name()));
            }
            reader.ReadFields(found, nullptr, *root, {"type"});
            reader.ResolveReferences([this](std::string_view path, const TypeInfo& target, Object**,
                                            std::string& why) { return IsUsable(path, target, why); });
            return {};
        }
        auto document = ReadObjectTrees(bytes, fileName, *access);
        if (document->roots.size() != 1) {
            throw ContentError(root->spot, TemplateRootsError);
        }
        if (!GivesAs(*document->roots.front(), type)) {
            throw ContentError(root->spot, type.IsA(TypeOf<Component>())
                                               ? fmt::format("a template whose root has no {}", type.Name())
                                               : fmt::format("a template (expected a {})", type.Name()));
        }
        return {};
    } catch (const ContentError& problem) {
        return problem.what();
    }
}

bool AssetStore::GivesAs(const YamlNode& root, const TypeInfo& type) const {
    // A template is its root object, or one of the root's components for a field that wants one: the
    // same rule `Load` applies to what it built.
    if (TypeOf<SceneObject>().IsA(type) || type.IsA(TypeOf<Transform>())) {
        return true;
    }
    if (!type.IsA(TypeOf<Component>()) || !root.IsMap()) {
        return false;
    }
    return std::any_of(root.entries.begin(), root.entries.end(), [&](const YamlNode::Entry& entry) {
        const TypeInfo* component = access->types->Find(entry.first->text);
        return component && component->IsA(type);
    });
}

bool AssetStore::IsUsable(std::string_view path, const TypeInfo& type, std::string& why) {
    if (!IsSafeAssetPath(path)) {
        why = "the path leaves the content folder";
        return false;
    }
    for (const Candidate& candidate : Candidates(path, type)) {
        std::string fileName = Path::Join(runtime.ContentFolder(), candidate.file);
        if (!runtime.Files().Exists(fileName)) {
            continue;
        }
        std::pair<std::string, const TypeInfo*> key(std::move(fileName), &type);
        {
            std::lock_guard hold(checkedLock);
            if (std::find(checkedWhole.begin(), checkedWhole.end(), key) != checkedWhole.end()) {
                return true;
            }
        }
        // The first file found is the one `Load` would take, so it alone decides.
        FileRead file = runtime.Files().Read(key.first);
        std::string error;
        std::unique_ptr<Object> made;
        if (!file.ok()) {
            error =
                fmt::format("{}: cannot be read: {}", key.first, file.error.empty() ? "unknown" : file.error);
        } else if (const AssetKind& kind = *candidate.kind; kind.check) {
            if (!kind.check(file.bytes, key.first, error) || !error.empty()) {
                error =
                    fmt::format("{}: {}", key.first, error.empty() ? std::string("cannot be loaded") : error);
            }
        } else if (kind.start && kind.finish) {
            // Checked by making it: the load that follows takes what was made instead of making it again.
            made = kind.start(key.first);
            kind.finish(*made, file.bytes, error);
            if (!error.empty()) {
                error = fmt::format("{}: {}", key.first, error);
            }
        } else if (!kind.load) {
            error = CheckYamlAsset(file.bytes, key.first, type);
        }
        if (!error.empty()) {
            why = std::move(error);
            return false;
        }
        std::lock_guard hold(checkedLock);
        if (made) {
            madeByChecks.emplace_back(key.first, std::move(made));
        }
        checkedWhole.push_back(std::move(key));
        return true;
    }
    return false;
}

std::unique_ptr<Object> AssetStore::TakeMadeByCheck(const std::string& fileName) {
    std::lock_guard hold(checkedLock);
    auto made = std::find_if(madeByChecks.begin(), madeByChecks.end(),
                             [&](const auto& entry) { return entry.first == fileName; });
    if (made == madeByChecks.end()) {
        return nullptr;
    }
    std::unique_ptr<Object> asset = std::move(made->second);
    madeByChecks.erase(made);
    return asset;
}

Object* AssetStore::Load(std::string_view path, const TypeInfo& type) {
    if (!IsSafeAssetPath(path)) {
        Log::Error("Asset path '{}' is refused: it must stay inside the content folder", path);
        return nullptr;
    }
    for (const Candidate& candidate : Candidates(path, type)) {
        auto cached = std::find_if(cache.begin(), cache.end(),
                                   [&](const auto& entry) { return entry.first == candidate.file; });
        if (cached != cache.end()) {
            return AsKind(cached->second.get(), type);
        }
        std::string fileName = Path::Join(runtime.ContentFolder(), candidate.file);
        if (std::unique_ptr<Object> made = TakeMadeByCheck(fileName)) {
            made->name = made->name.empty() ? Path::FileName(path) : made->name;
            Object* loaded = made.get();
            cache.emplace_back(candidate.file, std::move(made));
            return AsKind(loaded, type);
        }
        FileRead file = runtime.Files().Read(fileName);
        if (file.status == FileStatus::Missing) {
            continue;
        }
        if (!file.ok()) {
            Log::Error("{}: cannot be read: {}", fileName, file.error);
            return nullptr;
        }
        if (std::find(loading.begin(), loading.end(), candidate.file) != loading.end()) {
            Log::Error("{}: refers back to itself while it loads", fileName);
            return nullptr;
        }
        loading.push_back(candidate.file);
        std::unique_ptr<Object> asset;
        {
            StackEntry guard(loading);
            if (!candidate.kind->load) {
                // What a described asset or template names loads side by side, whole once it is made.
                LoadTogether([&] { asset = LoadFile(*candidate.kind, fileName, file.bytes); });
            } else if (together > 0 && candidate.kind->finish) {
                asset = StartFile(*candidate.kind, fileName, std::move(file.bytes));
            } else {
                asset = LoadFile(*candidate.kind, fileName, file.bytes);
            }
        }
        if (asset && asset->name.empty()) {
            asset->name = Path::FileName(path);
        }
        Object* loaded = asset.get();
        // A damaged file is remembered too, so that it is reported once.
        cache.emplace_back(candidate.file, std::move(asset));
        return AsKind(loaded, type);
    }
    return nullptr;
}

std::vector<Object*> AssetStore::LoadAll(std::string_view folder, const TypeInfo& type) {
    std::vector<Object*> found;
    std::vector<std::string> names = runtime.Files().List(Path::Join(runtime.ContentFolder(), folder));
    std::vector<std::string> seen;
    for (const std::string& name : names) {
        std::string extension = Path::Extension(name);
        std::string stem = extension.empty() ? name : name.substr(0, name.size() - extension.size());
        if (std::find(seen.begin(), seen.end(), stem) != seen.end()) {
            continue;
        }
        seen.push_back(stem);
        if (Object* asset = Load(folder.empty() ? stem : Path::Join(folder, stem), type)) {
            found.push_back(asset);
        }
    }
    return found;
}

void AssetStore::KeepLoaded(const Object& asset) {
    if (std::find(keptLoaded.begin(), keptLoaded.end(), &asset) == keptLoaded.end()) {
        keptLoaded.push_back(&asset);
    }
}

Object* AssetStore::FindLoaded(const TypeInfo& type) const {
    for (const auto& [file, asset] : cache) {
        if (asset && asset->IsA(type)) {
            return asset.get();
        }
    }
    return nullptr;
}

int AssetStore::UnloadUnused() {
    std::vector<const Object*> reached = keptLoaded;
    std::vector<Scene*> scenes = runtime.Scenes().LoadedScenes();
    scenes.push_back(&runtime.Scenes().PersistentScene());
    for (Scene* scene : scenes) {
        for (SceneObject* root : scene->RootObjects()) {
            CollectObject(*root, reached);
        }
    }
    std::vector<bool> kept(cache.size(), false);
    for (bool grew = true; grew;) {
        grew = false;
        for (size_t i = 0; i < cache.size(); ++i) {
            const Object* asset = cache[i].second.get();
            if (!kept[i] && asset && std::find(reached.begin(), reached.end(), asset) != reached.end()) {
                kept[i] = true;
                grew = true;
                CollectObject(*asset, reached);
            }
        }
    }
    int freed = 0;
    std::vector<std::pair<std::string, std::unique_ptr<Object>>> remaining;
    for (size_t i = 0; i < cache.size(); ++i) {
        if (kept[i]) {
            remaining.push_back(std::move(cache[i]));
        } else {
            ++freed;
            unloaded.push_back(std::move(cache[i].second));
        }
    }
    cache = std::move(remaining);
    return freed;
}

std::shared_ptr<PackRequest> AssetStore::LoadPackAsync(std::string_view packName) {
    auto request = std::make_shared<PackRequest>();
    request->name = std::string(packName);
    request->reading = std::make_shared<PackRequest::Reading>();
    if (!Path::IsPlainName(packName)) {
        request->done = true;
        request->reading.reset();
        request->error = PackError::BadName;
        request->errorText =
            fmt::format("Pack name '{}' is refused: a pack is named without separators or ..", packName);
        Log::Error("{}", request->errorText);
        return request;
    }
    std::string folder = Path::Join(Path::Join(runtime.ContentFolder(), "packs"), request->name);
    std::string fileName = folder + ".zip";
    FileSystem* files = &runtime.Files();
    // Reading, checking and inflating are all kept off the main thread. The reading outlives the task: its
    // future, which it owns, waits for the task when it goes.
    PackRequest::Reading* reading = request->reading.get();
    reading->result = std::async(std::launch::async, [files, reading, fileName, folder] {
        std::pair<std::shared_ptr<const Pack>, std::string> result;
        FileRead file = files->Read(fileName);
        // Without the zip, as in the content folder an author edits, the folder the build zips serves.
        if (file.status == FileStatus::Missing && !files->List(folder).empty()) {
            result.first = Pack::ReadFolder(*files, folder, result.second);
            reading->failure = result.first ? PackError::None : PackError::Damaged;
            return result;
        }
        if (!file.ok()) {
            reading->failure = file.status == FileStatus::Missing ? PackError::Missing : PackError::Damaged;
            result.second = fmt::format("{}: {}", fileName,
                                        file.status == FileStatus::Missing ? "no such file" : file.error);
            return result;
        }
        result.first = Pack::Read(file.bytes, result.second);
        return result;
    });
    packs.push_back(request);
    return request;
}

void AssetStore::WaitForReading() {
    for (const std::weak_ptr<PackRequest>& pending : packs) {
        std::shared_ptr<PackRequest> request = pending.lock();
        if (request && !request->done && request->reading) {
            request->reading->result.wait();
        }
    }
}

void AssetStore::Poll() {
    for (size_t i = 0; i < packs.size();) {
        std::shared_ptr<PackRequest> request = packs[i].lock();
        if (request) {
            request->Finish();
        }
        if (!request || request->IsDone()) {
            packs.erase(packs.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

namespace Resources {

namespace {
AssetStore& Store() {
    AssetStore* store = Runtime::Current().Service<AssetStore>();
    if (!store) {
        throw std::logic_error("content is not installed in this runtime");
    }
    return *store;
}
} // namespace

Object* Load(std::string_view path, const TypeInfo& type) {
    return Store().Load(path, type);
}
std::vector<Object*> LoadAll(std::string_view folder, const TypeInfo& type) {
    return Store().LoadAll(folder, type);
}
int UnloadUnused() {
    return Store().UnloadUnused();
}
void KeepLoaded(const Object& asset) {
    Store().KeepLoaded(asset);
}
Object* FindLoaded(const TypeInfo& type) {
    return Store().FindLoaded(type);
}
std::shared_ptr<PackRequest> LoadPackAsync(std::string_view name) {
    return Store().LoadPackAsync(name);
}

} // namespace Resources

namespace {
/// Keeps the content scene source alive as long as the runtime that reads scenes through it.
struct SceneSourceService final : RuntimeService {
    explicit SceneSourceService(const ContentAccess& access) : source(access) {}
    ContentSceneSource source;
};
} // namespace

bool InstallContent(Runtime& runtime) {
    RegisterSceneTypes(TypeRegistry::Global());
    TypeRegistry::Global().Add<TextAsset>();
    AssetStore& store = runtime.AddService(std::make_unique<AssetStore>(runtime));
    auto& source = runtime.AddService(std::make_unique<SceneSourceService>(store.Access()));
    runtime.Scenes().SetSource(&source.source);
    std::string fileName = Path::Join(runtime.ContentFolder(), "build.yaml");
    FileRead file = runtime.Files().Read(fileName);
    if (file.status == FileStatus::Missing) {
        return true;
    }
    try {
        if (!file.ok()) {
            throw ContentError({std::make_shared<const std::string>(fileName), 1, 1}, file.error);
        }
        runtime.Scenes().SetBuildList(ReadBuildList(file.bytes, fileName));
        return true;
    } catch (const ContentError& problem) {
        Log::Error("The build list cannot be read: {}", problem.what());
        ContentFaults::Report(problem.what());
        return false;
    }
}

} // namespace Platform
