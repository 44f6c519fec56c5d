#pragma once
/// A scene's own settings: its start and load lists, its player start, navigation, maps, default sound,
/// and overrides of the project's perspective. It also answers which perspective and movement plane are
/// in force in the current scene.

#include "actions/action_list_kinds.h"
#include "platform/scene/component.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {
class AudioClipAsset;
class AudioSource;
} // namespace Platform

namespace Tovel {

class ManagerPackage;
class NavigationMesh;
class SortingMap;
class TintMap;
class Sound;
class InvVar;
class PlayerStart;
class Cutscene;
class ActionListAsset;

enum class CameraPerspective : int { TwoD, TwoPointFiveD, ThreeD };
enum class MovingTurning : int { WorldSpace, ScreenSpace, TopDown, Engine2D };
enum class Tovel_NavigationMethod : int { NavMesh3D, meshCollider, PolygonCollider, Custom };

class SceneSettings : public Platform::Component {
    DESCRIBED(SceneSettings, Platform::Component)

public:
    /// The manager package that the scene was made for; only a record.
    Platform::Ref<ManagerPackage> requiredManagerPackage;
    ActionListSource actionListSource = ActionListSource::InScene;
    Platform::Ref<Cutscene> cutsceneOnStart;
    Platform::Ref<Cutscene> cutsceneOnLoad;
    Platform::Ref<Cutscene> cutsceneOnVarChange;
    Platform::Ref<ActionListAsset> actionListAssetOnStart;
    Platform::Ref<ActionListAsset> actionListAssetOnLoad;
    Platform::Ref<ActionListAsset> actionListAssetOnVarChange;
    Platform::Ref<PlayerStart> defaultPlayerStart;
    Platform::Ref<NavigationMesh> navMesh;
    Platform::Ref<SortingMap> sortingMap;
    /// Plays the menus' and the interface's clips.
    Platform::Ref<Sound> defaultSound;
    Platform::Ref<TintMap> tintMap;
    /// This scene's values of the project's scene attributes.
    std::vector<std::shared_ptr<InvVar>> attributes;
    bool overrideVerticalReductionFactor = false;
    float verticalReductionFactor = 0.7f;
    float sharedLayerSeparationDistance = 0.001f;
    bool overrideCameraPerspective = false;
    CameraPerspective cameraPerspective = CameraPerspective::TwoD;
    MovingTurning movingTurning = MovingTurning::Engine2D;

    /// Scene start-up, run by the service hub when the scene's engine object starts.
    void OnInitGameEngine();
    /// Places the player at the start that matches the scene it came from, else at the default one.
    void AssignPlayerStart();
    /// The first of the scene's starts that fits the player's previous scene, else the default start.
    PlayerStart* GetPlayerStart(int playerID) const;
    /// The settings' on-start list (once per engine), `OnStartScene`, then the scene's own start list.
    void PlayStartCutscene();
    void OnStart();
    /// The scene's on-load list, after a saved game was restored into it.
    void OnLoad();
    /// The scene's variable-change list or asset, as `actionListSource` says.
    void PlayVariableChangeCutscene();

    /// Makes the map the scene's, and lets every sorting-map follower take it.
    void SetSortingMap(SortingMap* map);
    /// Makes the map the scene's, and lets every tint-map follower of the loaded scenes take it.
    void SetTintMap(TintMap* map);
    /// Plays an interface clip through the default sound: looping, once unless it already plays, or as a
    /// one-shot over whatever the sound plays.
    void PlayDefaultSound(Platform::AudioClipAsset* clip, bool doLoop, bool avoidRestarting = false);
    /// The first attribute with this ID; null for a negative ID.
    InvVar* GetAttribute(int ID) const;
    float GetVerticalReductionFactor() const;
    /// Whether this scene's perspective or movement plane really differs from the project's.
    bool OverridesCameraPerspective() const;

    /// The perspective in force: the scene's override, else the project's; ThreeD without either.
    static CameraPerspective GetCameraPerspective();
    static bool ActInScreenSpace();
    static bool IsEngine2D();
    static bool IsTopDown();

    // Navigation: the engine is built by class name from the method, or from the custom class name.
    Tovel_NavigationMethod navigationMethod = Tovel_NavigationMethod::PolygonCollider;
    std::string customNavigationClass;

private:
    static MovingTurning GetMovingTurning();

    Platform::Ref<Platform::AudioSource> defaultAudioSource;
};

} // namespace Tovel
