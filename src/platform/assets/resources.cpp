// The asset store: its kinds, and assets loaded by path from the content folder and kept for the run.

#include "platform/assets/resources.h"

#include "platform/assets/object_reader.h"
#include "platform/assets/resources_finishing.h"
#include "platform/assets/resources_reading.h"
#include "platform/assets/scene_file.h"
#include "platform/assets/text_asset.h"
#include "platform/base/log.h"
#include "platform/scene/content_faults.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/scene_types.h"

#include <algorithm>

namespace Platform {

using Detail::IsSafeAssetPath;
using Detail::StackEntry;
using Detail::TemplateRootsError;

namespace {

/// The asset as `type`; a template asked for as one of its components gives its root's component, so that
/// a field can name "a template with this component" by the template's path.
Object* AsKind(Object* asset, const TypeInfo& type) {
    // A null asset, as kept for a damaged file, passes through. A template asked for as a
    // SceneObject or Object already fits, so its components are not searched.
    if (!asset || asset->IsA(type)) {
        return asset;
    }
    auto* root = dynamic_cast<SceneObject*>(asset);
    return root && type.IsA(TypeOf<Component>()) ? root->GetComponent(type) : nullptr;
}

} // namespace

// The callbacks below capture this store by pointer, so the access is good only while the store
// lives. They lead scene reading back into IsUsable, Load and LoadTogether, so checks and builds
// follow the same path rules.
AssetStore::AssetStore(Runtime& runtime) : runtime(runtime), access(std::make_unique<ContentAccess>()) {
    access->types = &TypeRegistry::Global();
    access->readYaml = [this](std::string_view assetPath, std::string& fileName) {
        // The name is filled in before the path is checked, so a refused read still tells the
        // caller which file was meant.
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
    // This kind sets no `load`, which is how LoadFile and Load know to treat its files as YAML.
    // Its type is Object, so Candidates offers it for each asset type asked for.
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
        // The lock is needed because IsUsable adds to this list from whichever thread does the
        // checking.
        madeByChecks.clear();
    });
}

AssetStore::~AssetStore() = default;

void AssetStore::RegisterKind(AssetKind kind) {
    // Each kind sits behind its own pointer, so its address holds when the list grows; candidates
    // and queued finishing jobs keep plain pointers to it.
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
    // The newest kind is asked first, so one registered later for a narrower type wins over an
    // earlier, broader one. The Object kind is passed over since it would match everything; a type
    // that no other kind covers goes by its own name.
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
        // Either direction counts. Asked for Object, a text kind fits because its type is
        // narrower; asked for a narrow described type, the YAML kind fits because its type is
        // broader. Whether the file really gives the type is settled after loading.
        if (!kind->type->IsA(type) && !type.IsA(*kind->type)) {
            continue;
        }
        for (const std::string& extension : kind->extensions) {
            std::string file = std::string(path) + "." + extension;
            // Two kinds may share an extension. The one registered first keeps the file, so it is
            // tried once and by one loader.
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
    // A kind with its own loader reports damage through `error`; it is logged here, so callers
    // only have to deal with null.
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
        // Without a `type` key the file is an object template, which must hold exactly one root
        // because one path stands for one asset.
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
        // References go through Load, so reading one file may load others, and these enter the
        // cache before this one does. A reference that gives null is reported to the reader as
        // unresolved.
        reader.ResolveReferences(
            [this](std::string_view path, const TypeInfo& target, Object** found, std::string&) {
                *found = Load(path, target);
                return *found != nullptr;
            });
        return asset;
    } catch (const ContentError& problem) {
        // The half-made asset has already been freed by its unique_ptr here. Assets it referred to
        // that did load stay in the cache.
        Log::Error("{}", problem.what());
        ContentFaults::Report(problem.what());
        return nullptr;
    }
}

// Looks in the cache, then among assets made by checks this frame, then on disk, for each
// candidate in turn. The first candidate found decides the result, even when it is of the wrong
// kind. The cache owns what is returned, so callers must not delete it.
Object* AssetStore::Load(std::string_view path, const TypeInfo& type) {
    if (!IsSafeAssetPath(path)) {
        Log::Error("Asset path '{}' is refused: it must stay inside the content folder", path);
        return nullptr;
    }
    for (const Candidate& candidate : Candidates(path, type)) {
        auto cached = std::find_if(cache.begin(), cache.end(),
                                   [&](const auto& entry) { return entry.first == candidate.file; });
        if (cached != cache.end()) {
            // A damaged file has a null entry, so asking again gives null without another read or
            // log line.
            return AsKind(cached->second.get(), type);
        }
        std::string fileName = Path::Join(runtime.ContentFolder(), candidate.file);
        // Taking the checked asset moves it out of the list, so from here on the cache is its only
        // owner.
        if (std::unique_ptr<Object> made = TakeMadeByCheck(fileName)) {
            made->name = made->name.empty() ? Path::FileName(path) : made->name;
            Object* loaded = made.get();
            cache.emplace_back(candidate.file, std::move(made));
            return AsKind(loaded, type);
        }
        FileRead file = runtime.Files().Read(fileName);
        // Only a missing file moves on to the next extension: with {"png", "jpg"}, `a.jpg` is
        // tried when `a.png` does not exist, but not when `a.png` is damaged.
        if (file.status == FileStatus::Missing) {
            continue;
        }
        // Nothing is cached on this path, so a file that could not be read is tried again by the
        // next Load.
        if (!file.ok()) {
            Log::Error("{}: cannot be read: {}", fileName, file.error);
            return nullptr;
        }
        // An asset enters the cache only when its load ends, so the cache cannot reveal a loop. If
        // `a` refers to `b` and `b` back to `a`, the list holds a, b when `a` is asked for again,
        // and that inner load gives null.
        if (std::find(loading.begin(), loading.end(), candidate.file) != loading.end()) {
            Log::Error("{}: refers back to itself while it loads", fileName);
            return nullptr;
        }
        loading.push_back(candidate.file);
        std::unique_ptr<Object> asset;
        {
            // The entry must be pushed before the guard is made, since the guard pops the last one
            // when the block ends, also when a loader throws.
            StackEntry guard(loading);
            if (!candidate.kind->load) {
                // What a described asset or template names loads side by side, whole once it is made.
                LoadTogether([&] { asset = LoadFile(*candidate.kind, fileName, file.bytes); });
            } else if (together > 0 && candidate.kind->finish) {
                // Only inside LoadTogether is there someone to finish the job, hence the test of
                // `together`. The asset comes back with its contents still to be filled in, and
                // the bytes are moved because the job outlives this call.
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
        // `icon.png` and `icon.yaml` share the stem `icon`, and Load picks one file for it, so a
        // second call would only list the same asset twice.
        if (std::find(seen.begin(), seen.end(), stem) != seen.end()) {
            continue;
        }
        seen.push_back(stem);
        // Files that give no asset of the type, damaged ones included, are left out, so the result
        // holds no nulls.
        if (Object* asset = Load(folder.empty() ? stem : Path::Join(folder, stem), type)) {
            found.push_back(asset);
        }
    }
    return found;
}

Object* AssetStore::FindLoaded(const TypeInfo& type) const {
    // Entries are added as loads end, so an asset comes after those it refers to. Null entries of
    // damaged files are skipped, and a template does not match by its components here.
    for (const auto& [file, asset] : cache) {
        if (asset && asset->IsA(type)) {
            return asset.get();
        }
    }
    return nullptr;
}

namespace Resources {

namespace {
AssetStore& Store() {
    AssetStore* store = Runtime::Current().Service<AssetStore>();
    if (!store) {
        // Throwing here lets the functions below use the store without a null check;
        // InstallContent must have run on the current runtime first.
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
    // The store has to be added first because the source reads through its access. The runtime
    // owns both services and is given only a plain pointer to the source inside this one.
    auto& source = runtime.AddService(std::make_unique<SceneSourceService>(store.Access()));
    runtime.Scenes().SetSource(&source.source);
    std::string fileName = Path::Join(runtime.ContentFolder(), "build.yaml");
    FileRead file = runtime.Files().Read(fileName);
    // The build list is optional: without the file, content still counts as installed.
    if (file.status == FileStatus::Missing) {
        return true;
    }
    try {
        if (!file.ok()) {
            // An unreadable file is thrown as a ContentError so that it is logged and reported in
            // the same way as a damaged one.
            throw ContentError({std::make_shared<const std::string>(fileName), 1, 1}, file.error);
        }
        runtime.Scenes().SetBuildList(ReadBuildList(file.bytes, fileName));
        return true;
    } catch (const ContentError& problem) {
        Log::Error("The build list cannot be read: {}", problem.what());
        ContentFaults::Report(problem.what());
        // The store and the scene source stay installed, so assets can still be loaded after a
        // false result.
        return false;
    }
}

} // namespace Platform
