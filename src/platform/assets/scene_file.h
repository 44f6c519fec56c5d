#pragma once
/// Scene files and object templates: YAML lists of scene objects with a name, an optional template used with
/// overrides, a pose, flags, component blocks keyed by type name, and children. A file is read and checked
/// whole before anything is built, so a file with any error builds nothing.
///
///     - name: Radio
///       template: templates/hotspot
///       position: [2.5, -1, 0]
///       Hotspot: {hotspotName: ラジオ}
///       children:
///         - name: Use
///           Interaction: {}

#include "platform/assets/yaml.h"
#include "platform/base/files.h"
#include "platform/scene/scene.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class Object;
class SceneObject;
class TypeInfo;
class TypeRegistry;

/// What reading content needs from the rest of the runtime. `Read` may run on any thread, so everything
/// it calls must be safe there; building runs on the main thread.
struct ContentAccess {
    const TypeRegistry* types = nullptr;
    /// Reads a YAML content file by asset path (no extension), giving its full name for messages.
    std::function<FileRead(std::string_view assetPath, std::string& fileName)> readYaml;
    /// Whether an asset of `type` exists at `path` and its file is whole (any thread). When the file exists
    /// but cannot give that asset, `why` says why; a missing file leaves it empty.
    std::function<bool(std::string_view path, const TypeInfo& type, std::string& why)> assetUsable;
    /// Loads the asset (main thread only).
    std::function<Object*(std::string_view path, const TypeInfo& type)> loadAsset;
    /// Runs `build`, the assets it loads made side by side and done when it returns (main thread only);
    /// empty: `build` is simply run.
    std::function<void(const std::function<void()>& build)> loadTogether;
    /// A layer's number by name, or -1.
    std::function<int(std::string_view name)> layerFromName;
};

/// A content file's object trees, templates expanded and every value checked.
class ObjectTreeDocument final : public SceneDocument {
public:
    std::vector<std::shared_ptr<const YamlNode>> roots;
};

/// Reads, expands and checks a file of scene objects. Throws `ContentError`.
std::shared_ptr<ObjectTreeDocument> ReadObjectTrees(std::string_view text, std::string fileName,
                                                    const ContentAccess& access);
/// Creates the document's objects, detached from any scene: templates when `asTemplates`. Throws
/// `ContentError`; nothing it made survives a throw.
std::vector<std::unique_ptr<SceneObject>> BuildObjectTrees(const ObjectTreeDocument& document,
                                                           const ContentAccess& access, bool asTemplates);

/// Scenes from content files: read and checked off the main thread, built on it.
class ContentSceneSource final : public SceneSource {
public:
    explicit ContentSceneSource(ContentAccess access) : access(std::move(access)) {}

    std::shared_ptr<SceneDocument> Read(const std::string& path, std::string& error) override;
    bool Build(const SceneDocument& document, Scene& scene, std::string& error) override;

private:
    ContentAccess access;
};

/// The scenes in the build, from a file of `{index, name, path}` entries; indices run from 0 without gaps.
/// Throws `ContentError`.
std::vector<BuildScene> ReadBuildList(std::string_view text, std::string fileName);

} // namespace Platform
