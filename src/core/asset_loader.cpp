#include "core/asset_loader.h"

#include "platform/object/object.h"

namespace Tovel {

std::string AssetLoader::GetAssetInstanceID(const Platform::Object* asset) {
    if (!asset) {
        return {};
    }
    std::string id = asset->TypeName() + asset->name;
    static constexpr std::string_view instance = " (Instance)";
    for (size_t at = id.find(instance); at != std::string::npos; at = id.find(instance, at)) {
        id.erase(at, instance.size());
    }
    return id;
}

} // namespace Tovel
