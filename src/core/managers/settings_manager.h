#pragma once
/// Project-wide settings: players, movement, input, scenes, saving and logging.

#include "core/scene_settings.h"
#include "interface/input/active_input.h"
#include "platform/object/type.h"
#include "save/player_template_entry.h"

#include <string>
#include <vector>

namespace Platform {
class SceneObject;
}

namespace Tovel {

class Player;

enum class PlayerSwitching : int { Allow, DoNotAllow };
/// How scenes are addressed: by build index or by name.
enum class ChooseSceneBy : int { Number, Name };
enum class MovementMethod : int { PointAndClick, Direct, FirstPerson, Drag, None, StraightToCursor };
enum class InputMethod : int { MouseAndKeyboard, KeyboardOrController, TouchScreen };
enum class ShowDebugLogs : int { Always, OnlyWarningsOrErrors, Never };
enum class InventoryInteractions : int { Multiple, Single };
enum class HotspotDetection : int { MouseOver, PlayerVicinity, CustomScript };
enum class SelectInteractions : int {
    ClickingMenu,
    CyclingMenuAndClickingHotspot,
    CyclingCursorAndClickingHotspot
};
enum class HotspotIconDisplay : int { Never, Always, OnlyWhenHighlighting, OnlyWhenFlashing, ViaScriptOnly };
enum class HotspotsInVicinity : int { NearestOnly, CycleMultiple, ShowAll };
enum class RightClickInventory : int { DeselectsItem, ExaminesItem, DoesNothing, ExaminesHotspot };
enum class InteractionMethod : int {
    ContextSensitive,
    ChooseInteractionThenHotspot,
    ChooseHotspotThenInteraction,
    CustomScript
};
enum class NavMeshSearchDirection : int { StraightDownFromCursor, RadiallyOutwardsFromCursor };
enum class DoubleClickMovement : int { MakesPlayerRun, RequiredToWalk, Disabled };
enum class ClickMarkerPosition : int { ColliderContactPoint, PlayerDestination };

class SettingsManager : public Platform::Object {
    DESCRIBED(SettingsManager, Platform::Object)

public:
    // Saving.
    std::string saveFileName;
    ChooseSceneBy referenceScenesInSave = ChooseSceneBy::Number;
    bool reloadSceneWhenLoading = false;

    // Players.
    PlayerSwitching playerSwitching = PlayerSwitching::DoNotAllow;
    Platform::Ref<Player> player;
    std::vector<PlayerTemplateEntry> players;
    bool shareInventory = false;

    // Movement and input.
    MovementMethod movementMethod = MovementMethod::PointAndClick;
    InputMethod inputMethod = InputMethod::MouseAndKeyboard;
    bool allowGameplayDuringConversations = false;

    // Cameras and perspective.
    bool cacheCameraMain = false;
    CameraPerspective cameraPerspective = CameraPerspective::ThreeD;
    MovingTurning movingTurning = MovingTurning::Engine2D;
    float verticalReductionFactor = 0.7f;

    // Scene loading.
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

    // Logging.
    ShowDebugLogs showDebugLogs = ShowDebugLogs::Always;

    // Inventory.
    InteractionMethod interactionMethod = InteractionMethod::ContextSensitive;
    InventoryInteractions inventoryInteractions = InventoryInteractions::Single;
    bool canReorderItems = false;
    bool canSelectItems = true;
    bool canGiveItems = false;
    bool reverseInventoryCombinations = false;
    bool inventoryDisableDefined = true;
    bool inventoryDisableUnhandled = true;
    bool allowInventoryInteractionsDuringConversations = false;
    bool selectInvWithUnhandled = false;
    int selectInvWithIconID = 0;
    bool giveInvWithUnhandled = false;
    int giveInvWithIconID = 0;

    // TODO(SettingsManager): the interface, hotspot, menu and camera settings, with the steps that read them.

    /// `saveFileName`, or, when that is empty, the data folder's name before its last part, which is then
    /// kept in `saveFileName`.
    std::string SavePrefix();
    /// Whether the active scene is the loading scene that scene changes pass through.
    bool IsInLoadingScene() const;

    /// Inventory interactions as in force: always single when context-sensitive.
    InventoryInteractions EffectiveInventoryInteractions() const;

    int GetDefaultPlayerID() const;
    /// The ID of the first entry without a template, for a save made with no active player.
    int GetEmptyPlayerID() const;
    /// With switching allowed, the first entry with that ID; null otherwise.
    PlayerTemplateEntry* GetPlayerTemplate(int ID);
    PlayerTemplateEntry* GetDefaultPlayerTemplate();
    Player* GetDefaultPlayer(bool showWarnings);
    void SetDefaultPlayer(Player* value);
    /// The IDs of the entries, in list order.
    std::vector<int> GetPlayerIDArray() const;

    // Characters and point-and-click movement.
    /// 0 to 1: how near a character must come to a node to have reached it.
    float destinationAccuracy = 0.9f;
    bool experimentalAccuracy = false;
    /// Seconds between route recalculations while walking or holding a touch; 0 or less never.
    float pathfindUpdateFrequency = 0.0f;
    bool rotationsAffectedByVerticalReduction = true;
    NavMeshSearchDirection navMeshSearchDirection = NavMeshSearchDirection::RadiallyOutwardsFromCursor;
    /// A share of the screen height searched around a tap beside the walkable area.
    float walkableClickRange = 0.5f;
    float minimamWalkDistance = 1.0f;
    float navMeshRaycastLength = 100.0f;
    std::string navMeshLayer = "NavMesh";
    std::string deactivatedLayer = "Ignore Raycast";
    DoubleClickMovement doubleClickMovement = DoubleClickMovement::MakesPlayerRun;
    Platform::Ref<Platform::SceneObject> clickTemplate;
    ClickMarkerPosition clickMarkerPosition = ClickMarkerPosition::ColliderContactPoint;
    bool canMoveWhenActive = true;
    bool inventoryDisableLeft = true;
    bool disableMovementWhenInterationMenusAreOpen = false;
    /// How near counts as arrived: 1 + offset - `destinationAccuracy`.
    float GetDestinationThreshold(float offset = 0.1f) const { return 1.0f + offset - destinationAccuracy; }
    // Interface: input, hotspots and interactions.
    std::string hotspotLayer = "Default";
    std::string distantHotspotLayer = "DistantHotspot";
    HotspotDetection hotspotDetection = HotspotDetection::MouseOver;
    bool assumeInputsDefined = false;
    bool defaultMouseClicks = true;
    bool lockCursorOnStart = false;
    bool offsetTouchCursor = false;
    bool touchUpInteractScene = false;
    bool doubleTapHotspots = true;
    bool inventoryDragDrop = false;
    float dragDropThreshold = 0.0f;
    bool cycleInventoryCursors = true;
    RightClickInventory rightClickInventory = RightClickInventory::DeselectsItem;
    bool allowDefaultinteractions = false;
    bool autoCycleWhenInteract = false;
    bool alwaysCloseInteractionMenus = true;
    bool runConversationsWithKeys = false;
    SelectInteractions selectInteractions = SelectInteractions::ClickingMenu;
    bool autoHideInteractionIcons = true;
    /// Hotspots with no interaction for the chosen item or icon cannot be picked.
    bool autoDisableUnhandledHotspots = false;
    HotspotsInVicinity hotspotsInVicinity = HotspotsInVicinity::NearestOnly;
    bool scaleHighlightWithMouseProximity = false;
    float highlightProximityFactor = 4.0f;
    HotspotIconDisplay hotspotIconDisplay = HotspotIconDisplay::Never;
    float freeAimTouchSpeed = 0.01f;
    float freeAimSmoothSpeed = 0.0f;
    float dragWalkThreshold = 5.0f;
    float dragRunThreshold = 20.0f;
    bool drawDragLine = false;
    std::vector<ActiveInput> activeInputs;

    /// Whether a touch moves a cursor about rather than pointing where it lands.
    bool CanDragCursor() const {
        return offsetTouchCursor && inputMethod == InputMethod::TouchScreen &&
               movementMethod != MovementMethod::FirstPerson;
    }
};

} // namespace Tovel
