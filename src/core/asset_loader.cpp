/*
 * Finds packaged assets by the key or plain name that a save holds, through one lazily filled
 * cache for each listed kind. A lookup strips the instance suffix, picks the cache whose kind the
 * wanted type is or derives from, fills it if needed and compares its assets in turn. A type with
 * no cache is searched for through the content folder at every call. UnloadAssets empties the
 * caches, and the next lookup of a kind fills its cache again.
 */
#include "core/asset_loader.h"

#include "actions/action_list_asset.h"
#include "platform/animation/timeline.h"
#include "platform/assets/resources.h"
#include "platform/audio/audio_assets.h"
#include "platform/render/render_assets.h"
#include "platform/scene/runtime.h"
#include "platform/video/video_clip.h"

#include <algorithm>
#include <vector>

namespace Tovel {

/// The animation kinds, from a file of their own (see there).
namespace AssetLoaderKinds {
const Platform::TypeInfo& AnimationClip();
const Platform::TypeInfo& AnimatorController();
} // namespace AssetLoaderKinds

namespace {

/// One kind's cache. `filled` stays set, even with nothing found, until the caches are emptied, so that a
/// kind the game does not package is searched for once a scene, not at every lookup.
struct KindCache {
    // Lookups of this type, and of types derived from it, go to this cache.
    const Platform::TypeInfo* type = nullptr;
    // A subfolder of the saveable folder. The view points at a string literal, so nothing has to
    // own the text.
    std::string_view folder;
    /// Held weakly: the store may let go of an asset that nothing else uses.
    std::vector<Platform::Ref<Platform::Object>> assets;
    bool filled = false;
};

// CacheFor takes the first entry that fits, so a kind derived from another listed kind would have
// to stand before it.
struct Caches {
    std::vector<KindCache> kinds = {
        {&Platform::TypeOf<Platform::TextureAsset>(), "Textures"},
        {&Platform::TypeOf<Platform::AudioClipAsset>(), "Audio"},
        {&AssetLoaderKinds::AnimationClip(), "Animations"},
        {&Platform::TypeOf<Platform::MaterialAsset>(), "Materials"},
        {&Platform::TypeOf<ActionListAsset>(), "ActionLists"},
        {&AssetLoaderKinds::AnimatorController(), "Animators"},
        {&Platform::TypeOf<Platform::TimelineAsset>(), "Timelines"},
        {&Platform::TypeOf<Platform::VideoClip>(), "VideoClips"},
    };
};

Platform::PerRuntime<Caches> caches;

constexpr std::string_view instanceSuffix = " (Instance)";

// Removes every occurrence, wherever it stands: "Lamp (Instance) (Instance)" becomes "Lamp". Each
// search starts from the front again, so a suffix formed by joining the text around an erased one
// goes too.
std::string WithoutInstance(std::string text) {
    for (size_t at = text.find(instanceSuffix); at != std::string::npos; at = text.find(instanceSuffix)) {
        text.erase(at, instanceSuffix.size());
    }
    return text;
}

// Null while no runtime exists; callers take that as nothing to search.
Platform::AssetStore* Store() {
    if (!Platform::Runtime::Exists()) {
        return nullptr;
    }
    return Platform::Runtime::Current().Service<Platform::AssetStore>();
}

/// Whether a described YAML file declares `type`; scene files and other kinds' assets are left unread.
bool DeclaresType(const std::string& bytes, std::string_view typeName) {
    std::string line = "type: " + std::string(typeName);
    // A hit inside a longer word does not count: for the type "Clip", "type: ClipSet" fails at its
    // end and "subtype: Clip" at its start, and the search goes on one character later.
    for (size_t at = bytes.find(line); at != std::string::npos; at = bytes.find(line, at + 1)) {
        size_t end = at + line.size();
        bool startsLine = at == 0 || bytes[at - 1] == '\n';
        bool endsLine = end == bytes.size() || bytes[end] == '\n' || bytes[end] == '\r' || bytes[end] == ' ';
        if (startsLine && endsLine) {
            return true;
        }
    }
    return false;
}

/// Every packaged asset of the kind under `folder` and the folders inside it, in name order.
void LoadEverywhere(Platform::AssetStore& store, const Platform::TypeInfo& type, const std::string& folder,
                    int depth, std::vector<Platform::Object*>& found) {
    // Deep enough for any authored layout; a folder that links back to itself ends here.
    if (depth > 16) {
        return;
    }
    // Needs no check of its own: callers get here only with a store, and Store has found a runtime
    // by then.
    Platform::Runtime& runtime = Platform::Runtime::Current();
    const Platform::AssetKind* kind = store.FindKind(store.KindNameOf(type));
    std::string root = Platform::Path::Join(runtime.ContentFolder(), folder);
    for (const std::string& name : runtime.Files().List(root)) {
        std::string extension = Platform::Path::Extension(name);
        std::string path = Platform::Path::Join(folder, name);
        // A name without an extension is taken for a folder and searched one level deeper.
        if (extension.empty()) {
            LoadEverywhere(store, type, path, depth + 1, found);
            continue;
        }
        std::string bare = extension.substr(extension.front() == '.' ? 1 : 0);
        std::string stem = path.substr(0, path.size() - extension.size());
        bool fits = false;
        // A kind with its own loader is told by file extension alone. Anything else has to be a
        // YAML file that declares the type, which costs reading the file.
        if (kind && kind->load) {
            fits =
                std::find(kind->extensions.begin(), kind->extensions.end(), bare) != kind->extensions.end();
        } else if (bare == "yaml") {
            fits = DeclaresType(runtime.Files().Read(Platform::Path::Join(root, name)).bytes, type.Name());
        }
        if (!fits) {
            continue;
        }
        Platform::Object* asset = store.Load(stem, type);
        // Files that share a stem can lead to the same asset, which is then listed once, at its
        // first place.
        if (asset && std::find(found.begin(), found.end(), asset) == found.end()) {
            found.push_back(asset);
        }
    }
}

// Null tells Retrieve that the type has no cache and must be searched for directly.
KindCache* CacheFor(const Platform::TypeInfo& type) {
    for (KindCache& cache : caches->kinds) {
        if (type.IsA(*cache.type)) {
            return &cache;
        }
    }
    return nullptr;
}

// Searches once between two unloads. Without a store it returns with `filled` still unset, so a
// lookup made too early does not leave the kind empty for later ones.
void Fill(KindCache& cache) {
    if (cache.filled) {
        return;
    }
    Platform::AssetStore* store = Store();
    if (!store) {
        return;
    }
    std::vector<Platform::Object*> found =
        store->LoadAll(Platform::Path::Join(AssetLoader::saveableFolder, cache.folder), *cache.type);
    // An empty saveable folder falls back at once, so that this very lookup can succeed.
    if (found.empty()) {
        LoadEverywhere(*store, *cache.type, "", 0, found);
    }
    // The raw pointers become weak references here, so an entry may be null by the time Retrieve
    // reads it.
    cache.assets.assign(found.begin(), found.end());
    cache.filled = true;
}

// Takes the plain name or the full key. The key has lost its suffix but `asset.name` is compared
// as it stands, so an asset still named "Lamp (Instance)" matches only through its ID.
bool Matches(const Platform::Object& asset, const std::string& key) {
    return asset.name == key || AssetLoader::GetAssetInstanceID(&asset) == key;
}

} // namespace

// For a kind named "Texture", an asset "Lamp (Instance)" gives "TextureLamp". Without a store the
// type's own name takes the place of the kind's, so the key may differ from one made with a store.
std::string AssetLoader::GetAssetInstanceID(const Platform::Object* asset) {
    if (!asset) {
        return {};
    }
    Platform::AssetStore* store = Store();
    std::string kind(store ? store->KindNameOf(asset->GetType()) : asset->GetType().Name());
    return WithoutInstance(kind + asset->name);
}

Platform::Object* AssetLoader::Retrieve(const Platform::TypeInfo& type, const std::string& name) {
    std::string key = WithoutInstance(name);
    if (KindCache* cache = CacheFor(type)) {
        Fill(*cache);
        for (const Platform::Ref<Platform::Object>& asset : cache->assets) {
            if (asset && Matches(*asset, key)) {
                return asset.Get();
            }
        }
        // A type that has a cache is not searched for elsewhere, even when the name is missing
        // from it.
        return nullptr;
    }
    std::vector<Platform::Object*> everywhere;
    if (Platform::AssetStore* store = Store()) {
        LoadEverywhere(*store, type, "", 0, everywhere);
    }
    for (Platform::Object* asset : everywhere) {
        if (Matches(*asset, key)) {
            return asset;
        }
    }
    return nullptr;
}

// The asset passed in gives the type to look for and is also the fallback, so a key that finds
// nothing keeps the present reference.
Platform::Object* AssetLoader::RetrieveAsset(Platform::Object* asset, const std::string& name) {
    if (name.empty() || !asset) {
        return asset;
    }
    Platform::Object* found = Retrieve(asset->GetType(), name);
    return found ? found : asset;
}

// The cast relies on this type having a cache of its own, filled with that kind.
Platform::TextureAsset* AssetLoader::RetrieveTextures(const std::string& name) {
    return static_cast<Platform::TextureAsset*>(Retrieve(Platform::TypeOf<Platform::TextureAsset>(), name));
}

Platform::AudioClipAsset* AssetLoader::RetrieveAudioClip(const std::string& name) {
    return static_cast<Platform::AudioClipAsset*>(
        Retrieve(Platform::TypeOf<Platform::AudioClipAsset>(), name));
}

Platform::MaterialAsset* AssetLoader::RetrieveMaterials(const std::string& name) {
    return static_cast<Platform::MaterialAsset*>(Retrieve(Platform::TypeOf<Platform::MaterialAsset>(), name));
}

Platform::TimelineAsset* AssetLoader::RetrieveTimelines(const std::string& name) {
    return static_cast<Platform::TimelineAsset*>(Retrieve(Platform::TypeOf<Platform::TimelineAsset>(), name));
}

Platform::VideoClip* AssetLoader::RetrieveVideoClips(const std::string& name) {
    return static_cast<Platform::VideoClip*>(Retrieve(Platform::TypeOf<Platform::VideoClip>(), name));
}

ActionListAsset* AssetLoader::RetrieveActionListAssets(const std::string& name) {
    return static_cast<ActionListAsset*>(Retrieve(Platform::TypeOf<ActionListAsset>(), name));
}

void AssetLoader::UnloadAssets() {
    *caches = Caches{};
    // The caches are emptied either way; unused resources are unloaded only while a runtime with a
    // store exists.
    if (Store()) {
        Platform::Resources::UnloadUnused();
    }
}

} // namespace Tovel
