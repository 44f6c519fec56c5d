#pragma once
/// The packaged resources that the framework loads by name, each loaded once and kept for the run.

#include <string_view>

namespace Platform {
class SceneObject;
}

namespace Tovel {

class References;

/// The engine tag names that the framework compares against.
struct Tags {
    static constexpr std::string_view mainCamera = "MainCamera";
    static constexpr std::string_view untagged = "Untagged";
};

class Resource {
public:
    static constexpr std::string_view referencesName = "References";
    static constexpr std::string_view persistentEngineName = "PersistentEngine";
    static constexpr std::string_view backgroundImageUIName = "BackgroundImageUI";
    static constexpr std::string_view dragColliderName = "DragCollider";
    static constexpr std::string_view emptySlotName = "EmptySlot";
    // TODO(Resource): the BackgroundImageUI template, DragCollider and EmptySlot, each loaded once.

    /// The `References` asset, or null when the game packages none.
    static References* GetReferences();
    static void SetReferences(References* value);

    /// The template that the persistent engine is copied from, or null.
    static Platform::SceneObject* PersistentEngineTemplate();
    static void SetPersistentEngineTemplate(Platform::SceneObject* value);
};

} // namespace Tovel
