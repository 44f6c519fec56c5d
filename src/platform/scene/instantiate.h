#pragma once
/// Copies of scene objects and templates. A copy's inner references point into the copy, and copying runs
/// `OnCreate` and `OnEnable` on what is active before it returns.

#include "platform/base/math.h"

#include <memory>
#include <string>

namespace Platform {

class SceneObject;
class Scene;

/// A new template: an object in no scene that is never active. The caller owns it.
std::unique_ptr<SceneObject> MakeTemplate(std::string name);

/// Copies `original` (a template or a live object) under `parent`, or as a root of `scene` (the active
/// scene when null). The copy keeps the original's local pose.
SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr, Scene* scene = nullptr);
SceneObject& Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation,
                         SceneObject* parent = nullptr);

/// A copy that is not yet in any scene and runs no hooks; the content loader places it.
std::unique_ptr<SceneObject> CopyDetached(const SceneObject& original, bool asTemplate);

/// Puts `child` last under `parent`, a tree in no scene that the content loader is filling. No hooks run;
/// the child becomes a template when its parent is one.
SceneObject& AdoptDetached(SceneObject& parent, std::unique_ptr<SceneObject> child);

} // namespace Platform
