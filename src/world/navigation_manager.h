#pragma once
/// The scene's navigation engine: a plug-in built by class name from the scene's navigation method,
/// kept while that name stays the same, and the walkable-area mesh it currently works on.

#include "platform/scene/component.h"

#include <memory>

namespace Tovel {

class NavigationMesh;
class NavigationEngine;

class NavigationManager : public Platform::Component {
    DESCRIBED(NavigationManager, Platform::Component)

public:
    NavigationManager();
    ~NavigationManager() override;

    /// Scene start: resets the engine, switches off every mesh but the default, and turns that one on.
    void OnAwake(NavigationMesh* navMesh);
    /// Creates the engine named by the scene's navigation method, or keeps the current one.
    void ResetEngine();
    bool Is2D() const;
    NavigationMesh* CurrentMesh() const;
    void SetCurrentMesh(NavigationMesh* navMesh);

    std::unique_ptr<NavigationEngine> navigationEngine;

private:
    Platform::Ref<NavigationMesh> currentMesh;
};

} // namespace Tovel
