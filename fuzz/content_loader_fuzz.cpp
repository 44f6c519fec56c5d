// Feeds arbitrary text to the content loader as a file of scene objects: the YAML reader, then template
// expansion against the game's real templates, every value checked against the game's types, and the
// objects built. Damage must give a `ContentError` with a place in the file; it may not crash, hang or
// allocate without bound.

#include "game/game_types.h"
#include "platform/assets/scene_file.h"
#include "platform/assets/yaml.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/object/type.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

/// What the loader may reach: the built content's YAML files for templates, and no other asset.
Platform::ContentAccess GameContent() {
    Platform::TypeRegistry& types = Platform::TypeRegistry::Global();
    Quorrin::RegisterAllTypes(types);
    Platform::ContentAccess access;
    access.types = &types;
    access.readYaml = [](std::string_view assetPath, std::string& fileName) {
        static Platform::DiskFileSystem disk;
        fileName = std::string(QUORRIN_CONTENT_DIR) + "/" + std::string(assetPath) + ".yaml";
        if (assetPath.find("..") != std::string_view::npos || assetPath.starts_with('/')) {
            return Platform::FileRead{Platform::FileStatus::Missing, {}, {}};
        }
        return disk.Read(fileName);
    };
    access.assetUsable = [](std::string_view, const Platform::TypeInfo&, std::string&) {
        return false;
    };
    access.loadAsset = [](std::string_view, const Platform::TypeInfo&) -> Platform::Object* {
        return nullptr;
    };
    access.layerFromName = [](std::string_view name) {
        return name == "Default" ? 0 : -1;
    };
    return access;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Platform::MemoryFileSystem files;
    static Platform::Runtime runtime(Platform::RuntimeOptions{.files = &files});
    static const Platform::ContentAccess access = GameContent();
    static bool quiet = (Platform::Log::SetEcho(false), true);
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        Platform::ParseYaml(text, "fuzz.yaml");
        std::shared_ptr<Platform::ObjectTreeDocument> document =
            Platform::ReadObjectTrees(text, "fuzz.yaml", access);
        Platform::BuildObjectTrees(*document, access, true);
    } catch (const Platform::ContentError& error) {
        if (error.Spot().line < 0 || error.Spot().column < 0) {
            __builtin_trap();
        }
    }
    return 0;
}
