// Whether an asset would load, asked on any thread before anything is built: a scene file's assets are
// checked while it is read, before the scene it replaces is gone.

#include "platform/assets/resources.h"

#include "platform/assets/object_reader.h"
#include "platform/assets/resources_reading.h"
#include "platform/assets/scene_file.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

#include <algorithm>
#include <fmt/format.h>

namespace Platform {

using Detail::IsSafeAssetPath;
using Detail::StackEntry;
using Detail::TemplateRootsError;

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

} // namespace Platform
