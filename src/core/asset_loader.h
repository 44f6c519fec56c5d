#pragma once
/// Finds assets that saved games refer to by name.

#include <string>

namespace Platform {
class Object;
}

namespace Tovel {

class AssetLoader {
public:
    /// The key a saved reference to `asset` is stored under: its kind's type name followed by its name, with
    /// every " (Instance)" removed; empty for none.
    static std::string GetAssetInstanceID(const Platform::Object* asset);

    // TODO(AssetLoader): the per-kind caches, RetrieveAsset and UnloadAssets.
};

} // namespace Tovel
