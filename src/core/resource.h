#pragma once
/// The packaged resources that the framework loads by name, each loaded once and kept for the run.

#include <string_view>

namespace Platform {
class Collider;
class SceneObject;
class Sprite;
} // namespace Platform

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

    /// The `References` asset; when the game packages none, the first one already loaded; else null.
    static References* GetReferences();
    static void SetReferences(References* value);

    /// The template that the persistent engine is copied from, or null.
    static Platform::SceneObject* PersistentEngineTemplate();
    static void SetPersistentEngineTemplate(Platform::SceneObject* value);

    /// The collider template that drag tracks copy for their end colliders, or null.
    static Platform::Collider* DragCollider();
    /// The sprite an empty inventory slot shows, or null.
    static Platform::Sprite* EmptySlot();
    /// The screen-filling canvas template that shows a scene's background picture, or null.
    static Platform::SceneObject* BackgroundImageUI();
};

} // namespace Tovel
