#pragma once
/// Project-wide settings: saving, players, controls, interaction, inventory, movement, cameras, hotspots,
/// scene loading, sound, option defaults and logging. Every part reads them.

#include "core/scene_settings.h"
#include "interface/cursor/cursor_icon.h"
#include "interface/input/active_input.h"
#include "interface/sound/mixer_group.h"
#include "interface/sound/music_storage.h"
#include "platform/base/math.h"
#include "platform/object/type.h"
#include "save/player_template_entry.h"
#include "save/save_file.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {
class TextureAsset;
class SceneObject;
class TextureAsset;
} // namespace Platform

namespace Tovel {

class InvVar;
class Player;

enum class PlayerSwitching : int { Allow, DoNotAllow };
/// How scenes are addressed: by build index or by name.
enum class ChooseSceneBy : int { Number, Name };
enum class MovementMethod : int { PointAndClick, Direct, FirstPerson, Drag, None, StraightToCursor };
enum class InputMethod : int { MouseAndKeyboard, KeyboardOrController, TouchScreen };
enum class ShowDebugLogs : int { Always, OnlyWarningsOrErrors, Never };
enum class Tovel_InteractionMethod : int {
    ContextSensitive,
    ChooseInteractionThenHotspot,
    ChooseHotspotThenInteraction,
    CustomScript
};
enum class ActionCommentLogging : int { Never, OnlyIfVisible, Always };
enum class AspectRatioEnforcement : int { NoneEnforced, Fixed, Range };
enum class CancelInteractions : int {
    CursorLeavesMenuOrHotspot,
    CursorLeavesMenu,
    ClickOffMenu,
    ViaScriptOnly
};
enum class ClickMarkerPosition : int { ColliderContactPoint, PlayerDestination };
enum class DebugWindowDisplays : int { Never, EditorOnly, EditorAndBuild };
enum class DirectMovementType : int { RelativeToCamera, TankControls };
enum class DirectTouchScreen : int { DragBased, CustomInput };
enum class DoubleClickMovement : int { MakesPlayerRun, RequiredToWalk, Disabled };
enum class FirstPersonTouchScreen : int {
    TouchControlsTurningOnly,
    OneTouchToMoveAndTurn,
    OneTouchToTurnAndTwoTouchesToMove,
    CustomInput
};
enum class HotspotDetection : int { MouseOver, PlayerVicinity, CustomScript };
enum class HotspotIcon : int { Texture, UseIcon };
enum class HotspotIconDisplay : int { Never, Always, OnlyWhenHighlighting, OnlyWhenFlashing, ViaScriptOnly };
enum class HotspotsInVicinity : int { NearestOnly, CycleMultiple, ShowAll };
enum class InventoryActiveEffect : int { None, Simple, Pulse };
enum class InventoryInteractions : int { Multiple, Single };
enum class LimitDirectMovement : int { NoLimit, FourDirections, EightDirections };
enum class NavMeshSearchDirection : int { StraightDownFromCursor, RadiallyOutwardsFromCursor };
enum class RightClickInventory : int { DeselectsItem, ExaminesItem, DoesNothing, ExaminesHotspot };
enum class SaveScreenshots : int { Never, Always, ExceptWhenAutosaving };
enum class SaveTimeDisplay : int { DateOnly, TimeAndDate, None, CustomFormat };
enum class ScreenWorld : int { ScreenSpace, WorldSpace };
enum class SeeInteractions : int { ClickOnHotspot, CursorOverHotspot, ViaScriptOnly };
enum class SelectInteractions : int {
    ClickingMenu,
    CyclingMenuAndClickingHotspot,
    CyclingCursorAndClickingHotspot
};
enum class SelectInventoryDisplay : int { NoChange, ShowSelectedGraphic, ShowHoverGraphic, HideFromMenu };
enum class VolumeControl : int { AudioSources, AudioMixerGroups };
enum class WhenReselectHotspot : int { RestoreHotspotIcon, ResetIcon };

class ActionListAsset;

class SettingsManager : public Platform::Object {
    DESCRIBED(SettingsManager, Platform::Object)

public:
    // Saving.
    std::string saveFileName;
    SaveTimeDisplay saveTimeDisplay = SaveTimeDisplay::DateOnly;
    std::string customSaveFormat = "MMMM dd, yyyy";
    bool takeSaveScreenshots = false;
    SaveScreenshots saveScreenshots = SaveScreenshots::Never;
    float screenshotResolutionFactor = 1.0f;
    bool useProfiles = false;
    int maxSaves = 5;
    bool orderSavesByUpdateTime = false;
    bool reloadSceneWhenLoading = false;
    bool saveWithThreading = false;
    bool saveAssetReferencesByAddress = false;
    SaveLabels saveLabels;
    ChooseSceneBy referenceScenesInSave = ChooseSceneBy::Number;

    // Scene start.
    /// The attributes that every scene gives its own values (`SceneSettings.attributes`).
    std::vector<std::shared_ptr<InvVar>> sceneAttributes;
    /// Run once when the game begins, and again after a restart.
    Platform::Ref<ActionListAsset> actionListOnStart;
    bool blackOutWhenSkipping = false;

    // Players.
    PlayerSwitching playerSwitching = PlayerSwitching::DoNotAllow;
    Platform::Ref<Player> player;
    std::vector<PlayerTemplateEntry> players;

    // Control scheme.
    MovementMethod movementMethod = MovementMethod::PointAndClick;
    InputMethod inputMethod = InputMethod::MouseAndKeyboard;
    Tovel_InteractionMethod interactionMethod = Tovel_InteractionMethod::ContextSensitive;

    // Interaction.
    SelectInteractions selectInteractions = SelectInteractions::ClickingMenu;
    bool autoHideInteractionIcons = true;
    CancelInteractions cancelInteractions = CancelInteractions::CursorLeavesMenuOrHotspot;
    SeeInteractions seeInteractions = SeeInteractions::ClickOnHotspot;
    bool closeInteractionMenuIfTapHotspot = true;
    bool stopPlayerOnClickHotspot = false;
    bool cycleInventoryCursors = true;
    bool scaleCursorSpeedWithScreen = true;
    bool autoCycleWhenInteract = false;
    bool showHoverInteractionInHotspotLabel = false;
    bool allowDefaultinteractions = false;
    bool alwaysCloseInteractionMenus = true;
    WhenReselectHotspot whenReselectHotspot = WhenReselectHotspot::RestoreHotspotIcon;
    bool lockCursorOnStart = false;
    bool hideLockedCursor = false;
    bool disableFreeAimWhenDragging = false;
    bool disableFreeAimWhenDraggingPickUp = false;
    bool runConversationsWithKeys = false;
    bool clickUpInteractions = false;
    bool defaultMouseClicks = true;
    bool allowGameplayDuringConversations = false;

    // Inventory.
    bool shareInventory = false;
    bool inventoryDragDrop = false;
    float dragDropThreshold = 0.0f;
    bool allowInventoryInteractionsDuringConversations = false;
    bool inventoryDropLook = false;
    bool inventoryDropLookNoDrag = false;
    InventoryInteractions inventoryInteractions = InventoryInteractions::Single;
    bool inventoryDisableLeft = true;
    bool allowDefaultInventoryInteractions = false;
    bool inventoryDisableUnhandled = true;
    bool inventoryDisableDefined = true;
    bool inventoryInteractionsHaltPlayer = false;
    bool activeWhenHover = false;
    InventoryActiveEffect inventoryActiveEffect = InventoryActiveEffect::Simple;
    float inventoryPulseSpeed = 1.0f;
    bool activeWhenUnhandled = true;
    bool canReorderItems = false;
    SelectInventoryDisplay selectInventoryDisplay = SelectInventoryDisplay::NoChange;
    RightClickInventory rightClickInventory = RightClickInventory::DeselectsItem;
    bool reverseInventoryCombinations = false;
    bool canMoveWhenActive = true;
    bool selectInvWithUnhandled = false;
    int selectInvWithIconID = 0;
    bool giveInvWithUnhandled = false;
    int giveInvWithIconID = 0;
    bool autoDisableUnhandledHotspots = false;

    // Movement.
    Platform::Ref<Platform::SceneObject> clickTemplate;
    ClickMarkerPosition clickMarkerPosition = ClickMarkerPosition::ColliderContactPoint;
    float walkableClickRange = 0.5f;
    float minimamWalkDistance = 0.8f;
    NavMeshSearchDirection navMeshSearchDirection = NavMeshSearchDirection::RadiallyOutwardsFromCursor;
    bool ignoreOffScreenNavMesh = true;
    DoubleClickMovement doubleClickMovement = DoubleClickMovement::MakesPlayerRun;
    bool magnitudeAffectsDirect = false;
    bool directTurnsInstantly = false;
    bool stopTurningWhenReleaseInput = false;
    bool disableMovementWhenInterationMenusAreOpen = false;
    DirectMovementType directMovementType = DirectMovementType::RelativeToCamera;
    LimitDirectMovement limitDirectMovement = LimitDirectMovement::NoLimit;
    float cameraLockSnapAngleThreshold = 5.0f;
    bool directMovementPerspective = false;
    float destinationAccuracy = 0.8f;
    bool experimentalAccuracy = false;
    bool canvasUIClicksAlwaysBlocks = false;
    float pathfindUpdateFrequency = 0.0f;
    float verticalReductionFactor = 0.7f;
    bool rotationsAffectedByVerticalReduction = true;
    float jumpSpeed = 4.0f;
    bool singleTapStraight = false;
    bool singleTapStraightPathfind = false;
    float clickHoldSeparationStraight = 0.3f;

    // First person and inputs.
    bool useFPCamDuringConversations = true;
    bool onlyInteractWhenCursorUnlocked = false;
    float freeAimSmoothSpeed = 50.0f;
    bool firstPersonMovementSmoothing = true;
    bool assumeInputsDefined = false;
    std::vector<ActiveInput> activeInputs;

    // Touch screen.
    float freeAimTouchSpeed = 0.01f;
    float dragWalkThreshold = 5.0f;
    float dragRunThreshold = 20.0f;
    bool drawDragLine = false;
    float dragLineWidth = 3.0f;
    Platform::Color dragLineColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool offsetTouchCursor = false;
    bool doubleTapHotspots = true;
    FirstPersonTouchScreen firstPersonTouchScreen = FirstPersonTouchScreen::OneTouchToMoveAndTurn;
    DirectTouchScreen directTouchScreen = DirectTouchScreen::DragBased;
    bool touchUpWhenPaused = false;
    bool touchUpInteractScene = false;
    /// A touch that goes down on a hotspot uses it only once it lifts without dragging, so that a drag begun
    /// on a thing does not take it; off, the touch uses it as it goes down.
    bool touchUpInteractHotspots = false;

    // Camera and screen.
    bool forceAspectRatio = false;
    AspectRatioEnforcement aspectRatioEnforcement = AspectRatioEnforcement::NoneEnforced;
    float wantedAspectRatio = 1.5f;
    float maxAspectRatio = 2.39f;
    bool renderBorderCamera = true;
    bool landscapeModeOnly = true;
    CameraPerspective cameraPerspective = CameraPerspective::ThreeD;
    bool cacheCameraMain = false;
    bool linearColorTextures = false;
    int cameraPerspective_int = 0;
    bool relyOnSafeArea = true;
    MovingTurning movingTurning = MovingTurning::Engine2D;

    // Hotspots.
    HotspotDetection hotspotDetection = HotspotDetection::MouseOver;
    bool closeInteractionMenusIfPlayerLeavesVicinity = false;
    bool placeDistantHotspotsOnSeparateLayer = true;
    HotspotsInVicinity hotspotsInVicinity = HotspotsInVicinity::NearestOnly;
    HotspotIconDisplay hotspotIconDisplay = HotspotIconDisplay::Never;
    HotspotIcon hotspotIcon = HotspotIcon::Texture;
    Platform::Ref<Platform::TextureAsset> hotspotIconTexture;
    /// The icon each hotspot copies for its own, with its animation.
    CursorIconBase hotspotIconGraphic;
    float hotspotIconSize = 0.04f;
    bool playerFacesHotspots = false;
    bool onlyFaceHotspotOnSelect = false;
    bool scaleHighlightWithMouseProximity = false;
    float highlightProximityFactor = 4.0f;
    bool occludeIcons = false;
    bool hideIconUnderInteractionMenu = false;
    ScreenWorld hotspotDrawing = ScreenWorld::ScreenSpace;
    bool hideUnhandledHotspots = false;

    // Ray casts and layers.
    float navMeshRaycastLength = 100.0f;
    float hotspotRaycastLength = 100.0f;
    float moveableRaycastLength = 30.0f;
    std::string hotspotLayer = "Default";
    std::string distantHotspotLayer = "DistantHotspot";
    std::string navMeshLayer = "NavMesh";
    std::string backgroundImageLayer = "BackgroundImage";
    std::string deactivatedLayer = "Ignore Raycast";

    // Scene loading and start-up.
    bool useLoadingScreen = false;
    bool manualSceneActivation = false;
    ChooseSceneBy loadingSceneIs = ChooseSceneBy::Number;
    bool loadScenesByAddress = false;
    std::string loadingSceneName;
    int loadingScene = 0;
    bool useAsyncLoading = false;
    float loadingDelay = 0.0f;
    bool blackOutWhenInitialising = true;
    bool spawnPersistentEngineTemplate = true;

    // Sound.
    bool playMusicWhilePaused = false;
    bool playAmbienceWhilePaused = false;
    std::vector<MusicStorage> musicStorages;
    std::vector<MusicStorage> ambienceStorages;
    float loadAmbienceFadeTime = 0.0f;
    bool crossfadeAmbienceWhenLoading = false;
    bool restartAmbienceTrackWhenLoading = false;
    float loadMusicFadeTime = 0.0f;
    bool crossfadeMusicWhenLoading = false;
    bool restartMusicTrackWhenLoading = false;
    bool autoEndOtherMusicWhenPlayed = true;
    VolumeControl volumeControl = VolumeControl::AudioSources;
    AudioMixerGroup musicMixerGroup;
    AudioMixerGroup sfxMixerGroup;
    AudioMixerGroup speechMixerGroup;
    std::string musicAttentuationParameter = "musicVolume";
    std::string sfxAttentuationParameter = "sfxVolume";
    std::string speechAttentuationParameter = "speechVolume";

    // Option defaults.
    int defaultLanguage = 0;
    int defaultVoiceLanguage = 0;
    bool defaultShowSubtitles = false;
    float defaultSfxVolume = 0.9f;
    float defaultMusicVolume = 0.6f;
    float defaultSpeechVolume = 1.0f;

    // Debugging.
    ShowDebugLogs showDebugLogs = ShowDebugLogs::Always;
    bool printActionCommentsInConsole = false;
    ActionCommentLogging actionCommentLogging = ActionCommentLogging::Never;
    DebugWindowDisplays showActiveActionLists = DebugWindowDisplays::Never;

    /// `saveFileName`, or, when that is empty, the data folder's name before its last part, which is then
    /// kept in `saveFileName`.
    std::string SavePrefix();
    /// Whether the active scene is the loading scene that scene changes pass through.
    bool IsInLoadingScene() const;

    int GetDefaultPlayerID() const;
    /// The ID of the first entry without a template, for a save made with no active player.
    int GetEmptyPlayerID() const;
    /// With switching allowed, the first entry with that ID; null otherwise.
    PlayerTemplateEntry* GetPlayerTemplate(int ID);
    PlayerTemplateEntry* GetDefaultPlayerTemplate();
    Player* GetDefaultPlayer(bool showWarnings);
    void SetDefaultPlayer(Player* value);
    /// The IDs of the entries, in ascending order.
    std::vector<int> GetPlayerIDArray() const;
    /// Whether every player template animates with the same engine as the first.
    bool DoPlayerAnimEnginesMatch() const;
    /// The inputs these settings need, one a line with its kind, for setting up the project's input map.
    std::string GetInputList() const;

    // What the settings come to together. Where a field has the same name as one of these but for its
    // case, the two may differ: callers mean one or the other.
    InventoryInteractions GetInventoryInteractions() const;
    bool CanSelectItems(bool showWarning) const;
    bool CanGiveItems() const;
    bool InventoryDragDrop() const;
    RightClickInventory GetRightClickInventory() const;
    bool AutoDisableUnhandledHotspots() const;
    SeeInteractions GetSeeInteractions() const;
    SelectInteractions SelectInteractionMethod() const;
    bool ShowHoverInteractionInHotspotLabel() const;
    bool CanClickOffInteractionMenu() const;
    bool MouseOverForInteractionMenu() const;
    bool CanUseCursor() const;
    bool CanDragCursor() const;
    bool ReleaseClickInteractions() const;
    bool IsFirstPersonDragRotation() const;
    bool IsFirstPersonDragMovement() const;
    bool IsFirstPersonDragComplex() const;
    bool PlayerCanReverse() const;
    float GetDestinationThreshold(float offset = 0.1f) const;
    /// Moves the older `forceAspectRatio` flag over to `aspectRatioEnforcement` first.
    AspectRatioEnforcement GetAspectRatioEnforcement();
    /// -1 when no ratio is enforced.
    float AspectRatio();
    /// First-person movement, or an active player whose first-person camera is the main camera's attached
    /// camera.
    bool IsInFirstPerson() const;

private:
    /// Adds the input on a line of its own unless the list has it already.
    static void SmartAddInput(std::string& list, const std::string& input);
    void AddInteractionInputs(std::string& list) const;
    bool IsTouch() const { return inputMethod == InputMethod::TouchScreen; }
    bool HasOffsetCursor() const {
        return offsetTouchCursor && movementMethod != MovementMethod::FirstPerson;
    }
};

} // namespace Tovel
