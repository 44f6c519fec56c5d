#pragma once
/// Finds the assets that save files refer to by name among the packaged resources. Each kind has a cache,
/// filled on first use from its "SaveableData/" folder, or, when that folder holds none of the kind, from
/// every packaged asset of the kind; the caches empty at every scene start.

#include <string>
#include <string_view>

namespace Platform {
class Object;
class TypeInfo;
class TextureAsset;
class AudioClipAsset;
class AnimationClip;
class MaterialAsset;
class AnimatorController;
class TimelineAsset;
class VideoClip;
} // namespace Platform

namespace Tovel {

class ActionListAsset;

class AssetLoader {
public:
    /// The folder, inside "SaveableData/", that holds the saveable assets of each kind.
    static constexpr std::string_view saveableFolder = "SaveableData";

    /// The key a saved reference to the asset is stored under: its kind's name, then its own, without
    /// " (Instance)"; empty for none.
    static std::string GetAssetInstanceID(const Platform::Object* asset);

    /// The asset that a saved key names, of the kind of `asset`; `asset` itself when the key is empty or
    /// names nothing, and null for a null `asset`.
    static Platform::Object* RetrieveAsset(Platform::Object* asset, const std::string& name);
    template <class T>
    static T* RetrieveAsset(T* asset, const std::string& name) {
        return static_cast<T*>(RetrieveAsset(static_cast<Platform::Object*>(asset), name));
    }

    /// The cached asset whose key, or plain name, is `name`; null when none is.
    static Platform::TextureAsset* RetrieveTextures(const std::string& name);
    static Platform::AudioClipAsset* RetrieveAudioClip(const std::string& name);
    static Platform::AnimationClip* RetrieveAnimClips(const std::string& name);
    static Platform::MaterialAsset* RetrieveMaterials(const std::string& name);
    static ActionListAsset* RetrieveActionListAssets(const std::string& name);
    static Platform::AnimatorController* RetrieveRuntimeAnimatorControllerAssets(const std::string& name);
    static Platform::TimelineAsset* RetrieveTimelines(const std::string& name);
    static Platform::VideoClip* RetrieveVideoClips(const std::string& name);

    /// Empties the caches and lets go of assets that nothing uses any more.
    static void UnloadAssets();

private:
    static Platform::Object* Retrieve(const Platform::TypeInfo& type, const std::string& name);
};

} // namespace Tovel
