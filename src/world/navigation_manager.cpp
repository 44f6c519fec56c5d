/*
 * Keeps one navigation engine, chosen by class name from the scene settings, and switches the
 * scene's meshes so that at most the one passed in is turned on. On awake the old engine is
 * dropped, a new one is made, and only then are meshes switched, because the engine says whether
 * it needs one. Without an engine, the 2D query answers false.
 */
#include "world/navigation_manager.h"

#include "core/kick_starter.h"
#include "core/scene_settings.h"
#include "core/state_handler.h"
#include "core/tovel_debug.h"
#include "platform/object/enum.h"
#include "platform/object/type.h"
#include "platform/scene/runtime.h"
#include "world/navigation/navigation_engine.h"
#include "world/navigation/navigation_mesh.h"

namespace Tovel {

void NavigationManager::Describe(Platform::Type<NavigationManager>& type) {}
DEFINE_TYPE(NavigationManager)

NavigationManager::NavigationManager() = default;
NavigationManager::~NavigationManager() = default;

void NavigationManager::OnAwake(NavigationMesh* navMesh) {
    // Dropping the engine first defeats the same-class early return in `ResetEngine`, so waking
    // builds a fresh one.
    navigationEngine.reset();
    currentMesh = {};
    ResetEngine();
    // A null `navMesh` matches nothing, so every mesh found is turned off.
    for (NavigationMesh* mesh : Platform::Runtime::Current().FindComponents<NavigationMesh>()) {
        if (mesh != navMesh) {
            mesh->TurnOff();
        }
    }
    if (!navigationEngine || !navigationEngine->RequiresNavMeshObject()) {
        return;
    }
    if (navMesh) {
        navMesh->TurnOn();
        return;
    }
    StateHandler* handler = KickStarter::stateHandler();
    if (handler && handler->Characters().Count() > 0) {
        TovelDebug::LogWarning(
            "No NavMesh set. Characters will not be able to PathFind until one is defined - "
            "please choose one using the Scene Manager.");
    }
}

void NavigationManager::ResetEngine() {
    SceneSettings* settings = KickStarter::sceneSettings();
    // Without settings, any engine already held stays in place.
    if (!settings) {
        return;
    }
    std::string className;
    if (settings->navigationMethod == Tovel_NavigationMethod::Custom) {
        className = settings->customNavigationClass;
        if (className.empty()) {
            TovelDebug::LogWarning(
                "Could not initialise navigation - a custom script must be assigned if the "
                "Pathfinding method is set to Custom.");
            navigationEngine.reset();
            return;
        }
    } else {
        className = "NavigationEngine_" + Platform::EnumName(settings->navigationMethod);
    }
    // An engine of the wanted class is kept as it is, and `OnReset` does not run again.
    if (navigationEngine && navigationEngine->GetType().Name() == className) {
        return;
    }
    std::unique_ptr<Platform::Object> created = Platform::TypeRegistry::Global().Create(className);
    // `created` still owns the object here, so one of the wrong type is destroyed on return;
    // ownership moves only once the cast has succeeded.
    if (!Platform::Cast<NavigationEngine>(created.get())) {
        navigationEngine.reset();
        return;
    }
    navigationEngine.reset(static_cast<NavigationEngine*>(created.release()));
    navigationEngine->OnReset(settings->navMesh.Get());
}

bool NavigationManager::Is2D() const {
    return navigationEngine && navigationEngine->is2D;
}

NavigationMesh* NavigationManager::CurrentMesh() const {
    return currentMesh.Get();
}

void NavigationManager::SetCurrentMesh(NavigationMesh* navMesh) {
    currentMesh = navMesh;
}

} // namespace Tovel
