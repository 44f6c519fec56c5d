#pragma once
/// Changing scenes, opening and closing sub-scenes, and testing the current or previous scene. Every
/// target goes by the project's way of naming scenes: a number becomes a name, or a name a number.

#include "actions/action.h"
#include "actions/action_parameter.h"
#include "actions/library/variables/variable_actions.h"

#include <string>

namespace Platform {
class Scene;
}

namespace Tovel {

enum class ChooseSceneBy : int;
class Cutscene;
class NavigationMesh;
class NavPolygon;
class PlayerStart;
class SceneSettings;
class SortingMap;
class TintMap;

/// A scene as an action names it, by build index or by name, either replaceable by a parameter.
struct SceneTarget {
    int number = -1;
    std::string name;
    bool byName = false;
    bool Empty() const { return byName ? name.empty() : number < 0; }
};

/// The target in the project's reference form.
SceneTarget ToProjectForm(SceneTarget target);

class ActionScene : public Action {
    DESCRIBED(ActionScene, Action)

public:
    ActionScene() : Action(ActionCategory::Scene, "Switch", "Changes scene or preloads one.") {}
    /// A real change ends the list; a preload, or a change from an asset's list, goes on.
    int NumSockets() const override { return onlyPreload || isAssetFile ? 1 : 0; }
    void AssignValues(const Parameters* parameters) override;
    float Run() override;

    ChooseSceneBy chooseSceneBy{};
    int sceneNumber = 0;
    int sceneNumberParameterID = -1;
    std::string sceneName;
    int sceneNameParameterID = -1;
    bool forceReload = false;
    bool assignScreenOverlay = false;
    bool onlyPreload = false;
    bool relativePosition = false;
    Platform::Ref<Platform::SceneObject> relativeMarker;
    int relativeMarkerID = 0;
    int relativeMarkerParameterID = -1;

private:
    SceneTarget target;
    Platform::Ref<Platform::SceneObject> runtimeRelativeMarker;
};

class ActionSceneSwitchPrevious : public Action {
    DESCRIBED(ActionSceneSwitchPrevious, Action)

public:
    ActionSceneSwitchPrevious()
        : Action(ActionCategory::Scene, "Switch previous", "Returns to the previous scene or preloads it.") {}
    int NumSockets() const override { return onlyPreload ? 1 : 0; }
    void AssignValues(const Parameters* parameters) override;
    float Run() override;

    bool useActivePlayer = false;
    bool assignScreenOverlay = false;
    bool onlyPreload = false;
    bool relativePosition = false;
    Platform::Ref<Platform::SceneObject> relativeMarker;
    int relativeMarkerID = 0;
    int relativeMarkerParameterID = -1;

private:
    Platform::Ref<Platform::SceneObject> runtimeRelativeMarker;
};

/// Opens or closes a sub-scene and waits, at most 50 steps, for the engine to report it done.
class ActionSceneAdd : public Action {
    DESCRIBED(ActionSceneAdd, Action)

public:
    enum class SceneAddRemove { Add, Remove };

    ActionSceneAdd() : Action(ActionCategory::Scene, "Add or remove", "Opens or closes a sub-scene.") {}
    ~ActionSceneAdd() override;
    void AssignValues(const Parameters* parameters) override;
    float Run() override;
    void Reset(ActionList* actionList) override;

    ChooseSceneBy chooseSceneBy{};
    int sceneNumber = 0;
    int sceneNumberParameterID = -1;
    std::string sceneName;
    int sceneNameParameterID = -1;
    SceneAddRemove sceneAddRemove = SceneAddRemove::Add;
    bool runCutsceneOnStart = false;
    bool runCutsceneIfAlreadyOpen = false;

private:
    void Subscribe();
    void Unsubscribe();
    void OnSceneLoaded(Platform::Scene& scene);
    void OnSceneUnloaded(Platform::Scene& scene);
    bool IsTarget(const Platform::Scene& scene) const;

    SceneTarget target;
    bool awaitingCallback = false;
    int numIterations = 0;
    int loadedToken = 0;
    int unloadedToken = 0;
};

/// Changes a scene setting: the walkable area or its holes, or the start and load lists.
class ActionNavMesh : public Action {
    DESCRIBED(ActionNavMesh, Action)

public:
    enum class SceneSetting {
        DefaultNavMesh,
        DefaultPlayerStart,
        SortingMap,
        OnStartCutscene,
        OnLoadCutscene,
        TintMap
    };
    enum class ChangeNavMeshMethod { ChangeNavMesh, ChangeNumberOfHoles };
    enum class HoleAction { Add, Remove, Replace };

    ActionNavMesh()
        : Action(ActionCategory::Scene, "Change setting",
                 "Changes a scene setting (walkable area and its holes, default start, sorting map, tint "
                 "map, start "
                 "or load list).") {}
    /// A list changes the settings of the scene it lives in.
    void AssignParentList(ActionList* actionList) override;
    void AssignValues(const Parameters* parameters) override;
    float Run() override;

    SceneSetting sceneSetting = SceneSetting::DefaultNavMesh;
    ChangeNavMeshMethod changeNavMeshMethod = ChangeNavMeshMethod::ChangeNavMesh;
    HoleAction holeAction = HoleAction::Add;
    Platform::Ref<NavigationMesh> newNavMesh;
    Platform::Ref<Cutscene> cutscene;
    Platform::Ref<PlayerStart> playerStart;
    Platform::Ref<SortingMap> sortingMap;
    Platform::Ref<TintMap> tintMap;
    Platform::Ref<NavPolygon> hole;
    Platform::Ref<NavPolygon> replaceHole;
    int constantID = 0;
    int parameterID = -1;
    int replaceConstantID = 0;
    int replaceParameterID = -1;

private:
    Platform::Ref<SceneSettings> sceneSettings;
    Platform::Ref<NavigationMesh> runtimeNewNavMesh;
    Platform::Ref<Cutscene> runtimeCutscene;
    Platform::Ref<PlayerStart> runtimePlayerStart;
    Platform::Ref<SortingMap> runtimeSortingMap;
    Platform::Ref<TintMap> runtimeTintMap;
    Platform::Ref<NavPolygon> runtimeHole;
    Platform::Ref<NavPolygon> runtimeReplaceHole;
};

/// Output 0 when the current or previous scene is (or is not) the target.
class ActionSceneCheck : public ActionCheck {
    DESCRIBED(ActionSceneCheck, ActionCheck)

public:
    enum class SceneToCheck { Current, Previous };
    enum class IntCondition { EqualTo, NotEqualTo };

    ActionSceneCheck()
        : ActionCheck(ActionCategory::Scene, "Check", "Tests the current or previous scene.") {}
    void AssignValues(const Parameters* parameters) override;
    bool CheckCondition() override;

    ChooseSceneBy chooseSceneBy{};
    int sceneNumber = 0;
    int sceneNumberParameterID = -1;
    std::string sceneName;
    int sceneNameParameterID = -1;
    SceneToCheck sceneToCheck = SceneToCheck::Current;
    IntCondition intCondition = IntCondition::EqualTo;
    int playerID = -1;
    int playerParameterID = -1;
    /// -1 keeps `chooseSceneBy`.
    int chooseSceneByPlayerSwitching = -1;

private:
    /// The scenes of the player's record in place of the game's; false, with a warning, without one.
    bool PlayerSceneMatches() const;
    SceneTarget target;
    int runtimePlayerID = -1;
};

/// Compares one of the scene's attribute values with an entered value.
class ActionSceneCheckAttribute : public ActionCheck {
    DESCRIBED(ActionSceneCheckAttribute, ActionCheck)

public:
    ActionSceneCheckAttribute()
        : ActionCheck(ActionCategory::Scene, "Check attribute", "Tests a scene attribute.") {}
    void AssignParentList(ActionList* actionList) override;
    /// An attribute that the scene lacks stops the list, with a warning.
    int GetNextOutputIndex() override;

    int attributeID = 0;
    int intValue = 0;
    float floatValue = 0.0f;
    IntCondition intCondition = IntCondition::EqualTo;
    BoolValue boolValue = BoolValue::True;
    BoolCondition boolCondition = BoolCondition::EqualTo;
    std::string stringValue;
    bool checkCase = false;

private:
    bool Meets(const GVar& attribute) const;

    Platform::Ref<SceneSettings> sceneSettings;
};

} // namespace Tovel
