/*
 * Holds a menu's settings, its elements and its run-time state, and answers the questions that
 * decide whether it shows speech, fades, takes clicks or accepts keyboard control. Copy carries
 * the settings into another menu and duplicates the elements, and Initalise puts a menu into its
 * hidden starting state and initialises the elements it has by then. Many answers depend on the
 * appear type, combined with the game state and the managers' settings. Interaction menus are
 * pointed at a hotspot or an inventory item and speech menus at a line, and the elements are
 * updated to match.
 */
#include "interface/menus/menu.h"

#include "actions/action_list_asset.h"
#include "actions/action_list_asset_manager.h"
#include "core/kick_starter.h"
#include "core/managers/cursor_manager.h"
#include "core/managers/menu_manager.h"
#include "core/managers/settings_manager.h"
#include "core/state_handler.h"
#include "core/vund_game.h"
#include "data/inventory/inv_instance.h"
#include "interface/dialog.h"
#include "interface/hotspots/hotspot.h"
#include "interface/input/player_input.h"
#include "interface/menus/menu_element.h"
#include "interface/menus/menu_interaction.h"
#include "interface/player_menus.h"
#include "interface/speech/speech.h"
#include "platform/gui/gui.h"
#include "platform/render/camera.h"
#include "platform/render/render_assets.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_text.h"
#include "save/constant_id.h"
#include "save/options.h"
#include "world/cameras/main_camera.h"
#include "world/characters/char.h"
#include "world/characters/player.h"

#include <cmath>

namespace Tovel {

void Menu::Describe(Platform::Type<Menu>& type) {
    // Copy assigns these same fields one by one, so a field added here needs a line there too, or
    // duplicated menus will not receive it.
    FIELDS(type, menuSource, canvas, canvasID, canvasRectID, uiTransitionType, isLocked, id, title,
           ignoreMouseClicks, pauseWhenEnabled, canClickInCutscene, enabledOnStart, actionListOnTurnOn,
           actionListOnTurnOff, appearType, transitionType, panMovement, fadeSpeed, deleteUIWhenTurnOff,
           elements, uiPositionType, manualSize, positionType, manualPosition, alignment, toggleKey,
           showWhenPaused, updateWhenFadeOut, hideDuringSaveScreenshots, fitWithinScreen, backgroundTexture,
           speechMenuType, speechMenuLimit, limitToCharacters, forceSubtitles, moveWithCharacter,
           autoSelectFirstVisibleElement, firstSelectedElement, spacing, sizeType, autoSizeEveryFrame,
           orientation, panDirection, timeCurve, panDistance, zoomAnchor, zoomElements, oneMenuPerSpeech,
           speechProximityLimit, speechProximityDistance, positionSmoothing);
}
DEFINE_TYPE(Menu)

Menu::Menu()
    : alignment(Platform::TextAnchor::MiddleCenter), speechMenuType(SpeechMenuType::All),
      speechMenuLimit(SpeechMenuLimit::All), sizeType(Tovel_SizeType::Automatic),
      orientation(MenuOrientation::Vertical), zoomAnchor(Platform::TextAnchor::MiddleCenter),
      gameStateWhenTurnedOn(GameState::Normal) {}
// Destroying the unique_ptrs in elements needs the complete MenuElement type, which is included
// above.
Menu::~Menu() = default;

double Menu::Now() {
    // Real time, so that menus fade while the game is paused.
    return Platform::Runtime::Current().time.realtimeSinceStartup;
}

// The single pass finds the lowest free id when idArray is in ascending order: {0, 1, 3} gives id
// 2 and the title "Menu 3". An empty array gives id 0 and "Menu 1".
void Menu::Declare(const std::vector<int>& idArray) {
    id = 0;
    for (int existing : idArray) {
        if (existing == id) {
            id++;
        }
    }
    title = "Menu " + std::to_string(id + 1);
}

void Menu::Copy(const Menu& other, bool fromEditor, bool forceUIFields) {
    menuSource = other.menuSource;
    // When the source menu does not use a canvas and the fields are not forced, this menu keeps
    // the canvas values it already had.
    if (other.IsCanvasUI() || forceUIFields) {
        canvas = other.canvas;
        canvasID = other.canvasID;
        canvasRectID = other.canvasRectID;
        uiTransitionType = other.uiTransitionType;
    }
    isLocked = other.isLocked;
    id = other.id;
    title = other.title;
    ignoreMouseClicks = other.ignoreMouseClicks;
    pauseWhenEnabled = other.pauseWhenEnabled;
    canClickInCutscene = other.canClickInCutscene;
    enabledOnStart = other.enabledOnStart;
    actionListOnTurnOn = other.actionListOnTurnOn;
    actionListOnTurnOff = other.actionListOnTurnOff;
    appearType = other.appearType;
    transitionType = other.transitionType;
    panMovement = other.panMovement;
    fadeSpeed = other.fadeSpeed;
    deleteUIWhenTurnOff = other.deleteUIWhenTurnOff;
    uiPositionType = other.uiPositionType;
    manualSize = other.manualSize;
    positionType = other.positionType;
    manualPosition = other.manualPosition;
    alignment = other.alignment;
    toggleKey = other.toggleKey;
    showWhenPaused = other.showWhenPaused;
    updateWhenFadeOut = other.updateWhenFadeOut;
    hideDuringSaveScreenshots = other.hideDuringSaveScreenshots;
    fitWithinScreen = other.fitWithinScreen;
    positionSmoothing = other.positionSmoothing;
    backgroundTexture = other.backgroundTexture;
    speechMenuType = other.speechMenuType;
    speechMenuLimit = other.speechMenuLimit;
    limitToCharacters = other.limitToCharacters;
    forceSubtitles = other.forceSubtitles;
    moveWithCharacter = other.moveWithCharacter;
    autoSelectFirstVisibleElement = other.autoSelectFirstVisibleElement;
    firstSelectedElement = other.firstSelectedElement;
    spacing = other.spacing;
    sizeType = other.sizeType;
    autoSizeEveryFrame = other.autoSizeEveryFrame;
    orientation = other.orientation;
    panDirection = other.panDirection;
    timeCurve = other.timeCurve;
    panDistance = other.panDistance;
    zoomAnchor = other.zoomAnchor;
    zoomElements = other.zoomElements;
    oneMenuPerSpeech = other.oneMenuPerSpeech;
    speechProximityLimit = other.speechProximityLimit;
    speechProximityDistance = other.speechProximityDistance;
    name = other.name;

    // Run-time state starts afresh instead of being copied: the new menu is fully hidden, has
    // nothing selected and drops references to its former elements before those are destroyed.
    transitionProgress = 0.0f;
    selected_element = nullptr;
    selected_slot = 0;
    visibleElements.clear();
    elements.clear();
    // Reads the menuSource assigned above, so it reflects the source menu's kind. Canvas fields
    // are left out of the elements only for a menu without a canvas, copied outside the editor.
    bool ignoreCanvasFields = !IsCanvasUI() && !fromEditor;
    for (const std::unique_ptr<MenuElement>& element : other.elements) {
        // Empty entries are dropped. Loops such as those in Initalise and SetSpeech dereference
        // each element without a check.
        if (element) {
            elements.push_back(element->DuplicateSelf(fromEditor, ignoreCanvasFields));
        }
    }
    // Comes after the assignments because the answer depends on the copied menuSource,
    // uiPositionType and positionSmoothing.
    canDoSmoothing = CanDoSmoothing(false);
}

// Smoothing applies only to canvases made from a template whose position follows the cursor or a
// character. With forGUI set, the answer ignores positionSmoothing and tells whether that option
// applies at all.
bool Menu::CanDoSmoothing(bool forGUI) const {
    if (menuSource != MenuSource::CanvasTemplate || IsBlocking()) {
        return false;
    }
    bool follows = uiPositionType == UIPositionType::FollowCursor ||
                   uiPositionType == UIPositionType::AboveSpeakingCharacter ||
                   uiPositionType == UIPositionType::AbovePlayer;
    return follows && (forGUI || positionSmoothing);
}

// Progress is zeroed and the menu turned off before the elements are initialised. SetAnimState and
// UpdateTransition come last, so they work from that hidden state and from elements that are
// ready.
void Menu::Initalise() {
    transitionProgress = 0.0f;
    HideCanvas();
    TurnOff(false);
    if (transitionType == MenuTransition::Zoom) {
        zoomAmount = 0.0f;
    }
    for (const std::unique_ptr<MenuElement>& element : elements) {
        element->Initialise(this);
    }
    SetAnimState();
    UpdateTransition();
}

void Menu::DuplicateInGame(const Menu& other) {
    // Copy does not touch this flag, so it still marks the menu as a duplicate afterwards.
    isDuplicate = true;
    Copy(other, false, false);
}

// A canvas that lives in the scene is a single object, so such a menu is not multiplied for each
// speech line even when oneMenuPerSpeech is set.
bool Menu::GetsDuplicated() const {
    return menuSource != MenuSource::CanvasInScene && oneMenuPerSpeech &&
           appearType == AppearType::WhenSpeechPlays;
}

// Choosing dialogue options counts as gameplay only when the settings allow play to go on during
// conversations; without a SettingsManager it does not.
bool Menu::IsInGameplay(GameState state) const {
    if (state == GameState::Normal) {
        return true;
    }
    SettingsManager* settings = KickStarter::settingsManager();
    return state == GameState::DialogOptions && settings && settings->allowGameplayDuringConversations;
}

// Both CanClickInCutscenes and IsClickable check this as well as canClickInCutscene, so a flag
// left set on a menu of another appear type has no effect.
bool Menu::ShowClickInCutscenesOption() const {
    switch (appearType) {
    case AppearType::Manual:
    case AppearType::DuringConversation:
    case AppearType::WhenSpeechPlays:
    case AppearType::DuringCutscene:
    case AppearType::ExceptWhenPaused:
        return true;
    default:
        return false;
    }
}

bool Menu::CanClickInCutscenes() const {
    return ShowClickInCutscenesOption() && !ignoreMouseClicks && canClickInCutscene;
}

bool Menu::CanCurrentlyKeyboardControl(GameState gameState) const {
    SettingsManager* settings = KickStarter::settingsManager();
    // Touch screen input rules out keyboard control only for menus that do not use a canvas.
    if (ignoreMouseClicks ||
        (!IsCanvasUI() && settings && (settings->inputMethod == InputMethod::TouchScreen))) {
        return false;
    }
    MenuManager* manager = KickStarter::menuManager();
    // The order of these tests matters: a blocking menu follows the paused setting whatever the
    // game state is, even during a cutscene. Without a MenuManager the answer is no.
    if (gameState == GameState::Paused || IsBlocking()) {
        return manager && manager->keyboardControlWhenPaused;
    }
    if (gameState == GameState::Cutscene) {
        return CanClickInCutscenes() && manager && manager->keyboardControlWhenCutscene;
    }
    if (gameState == GameState::DialogOptions && appearType == AppearType::DuringConversation) {
        return manager && manager->keyboardControlWhenDialogOptions;
    }
    PlayerInput* input = KickStarter::playerInput();
    // Other menus shown while dialogue options are up also reach this line, and pass only if
    // conversations count as gameplay.
    return IsInGameplay(gameState) && input && input->canKeyboardControlMenusDuringGameplay && CanPause() &&
           !pauseWhenEnabled;
}

// Picks out menus that the player or a script opens and that contain a saves list; other appear
// types are left to their own conditions.
bool Menu::ShouldTurnOffWhenLoading() const {
    if (!IsManualControlled()) {
        return false;
    }
    for (const std::unique_ptr<MenuElement>& element : elements) {
        if (element->IsSavesList()) {
            return true;
        }
    }
    return false;
}

bool Menu::IsEnabled() const {
    if (isLocked) {
        // A menu locked while it fades out still counts as enabled until the fade ends, so it is
        // not cut off halfway.
        return isFading && fadeType == MenuFadeType::fadeOut && isEnabled;
    }
    return isEnabled;
}

bool Menu::HasTransition() const {
    // A fade speed of zero or less means an instant change, whichever transition type is chosen.
    if (fadeSpeed <= 0.0f) {
        return false;
    }
    return IsCanvasUI() ? uiTransitionType != UITransition::None : transitionType != MenuTransition::None;
}

bool Menu::CanPause() const {
    switch (appearType) {
    case AppearType::Manual:
    case AppearType::MouseOver:
    case AppearType::OnInputKey:
    case AppearType::OnInteraction:
    case AppearType::OnContainer:
    case AppearType::OnViewDocument:
        return true;
    default:
        return false;
    }
}

// Narrower than CanPause: MouseOver and OnInteraction menus can pause but are not counted as
// manually controlled.
bool Menu::IsManualControlled() const {
    switch (appearType) {
    case AppearType::Manual:
    case AppearType::OnInputKey:
    case AppearType::OnContainer:
    case AppearType::OnViewDocument:
        return true;
    default:
        return false;
    }
}

bool Menu::IsClickable() const {
    if (ignoreMouseClicks) {
        return false;
    }
    StateHandler* state = KickStarter::stateHandler();
    if (state && state->IsInCutscene()) {
        return canClickInCutscene && ShowClickInCutscenesOption();
    }
    return true;
}

float Menu::GetFadeProgress() const {
    // The result is 1 for a fully hidden menu and 0 for a fully shown one. At a progress of 0.75,
    // Linear gives 0.25 and Smooth gives 0.0625.
    float hidden = 1.0f - transitionProgress;
    switch (panMovement) {
    case PanMovement::Linear:
        return hidden;
    case PanMovement::Smooth:
        return hidden * hidden;
    case PanMovement::CustomCurve: {
        int count = timeCurve.Length();
        if (count == 0) {
            return hidden;
        }
        float span = timeCurve[count - 1].time - timeCurve[0].time;
        // The curve is read forwards with transitionProgress, not with the hidden share, so it has
        // to fall from 1 to 0 to behave like the other two modes. With keys from time 0 to 2, a
        // progress of 0.5 reads it at 1.
        return timeCurve.Evaluate(span * transitionProgress);
    }
    }
    return 0.0f;
}

void Menu::SetHotspot(Hotspot* hotspot, const std::shared_ptr<InvInstance>& invInstance) {
    forHotspot = hotspot;
    forInvInstance = invInstance;
}

void Menu::MatchInteractions(Hotspot* hotspot, bool includeInventory) {
    // Passing null for the item clears any earlier one, so the menu has one target at a time; the
    // inventory overload clears the hotspot in the same way.
    SetHotspot(hotspot, nullptr);
    SettingsManager* settings = KickStarter::settingsManager();
    for (const std::unique_ptr<MenuElement>& element : elements) {
        if (auto* icons = dynamic_cast<MenuInteraction*>(element.get())) {
            // With automatic hiding switched off, the icons keep their present visibility. A
            // missing SettingsManager counts as switched on.
            if (!settings || settings->autoHideInteractionIcons) {
                icons->MatchInteractions(hotspot);
            }
        } else if (auto* box = dynamic_cast<MenuInventoryBox*>(element.get())) {
            box->RecalculateSize(menuSource);
            box->SetVisible(includeInventory);
        }
    }
    // The layout is worked out once, after icons and inventory boxes have their final size and
    // visibility.
    Recalculate();
}

void Menu::MatchInteractions(const std::shared_ptr<InvInstance>& invInstance, bool includeInventory) {
    SetHotspot(nullptr, invInstance);
    for (const std::unique_ptr<MenuElement>& element : elements) {
        if (auto* icons = dynamic_cast<MenuInteraction*>(element.get())) {
            // An invalid item leaves the icons as they were, but inventory boxes and the layout
            // are still updated. Unlike the hotspot overload, this one does not consult
            // autoHideInteractionIcons.
            if (InvInstance::IsValid(invInstance)) {
                icons->MatchInteractions(*invInstance);
            }
        } else if (auto* box = dynamic_cast<MenuInventoryBox*>(element.get())) {
            box->RecalculateSize(menuSource);
            box->SetVisible(includeInventory);
        }
    }
    Recalculate();
}

void Menu::MatchLookInteraction() {
    CursorManager* cursors = KickStarter::cursorManager();
    MatchUseInteraction(cursors ? cursors->lookCursor_ID : 0);
}

// Changes the icons only: the stored target stays as it is and the layout is not recalculated.
void Menu::MatchUseInteraction(int iconID) {
    for (const std::unique_ptr<MenuElement>& element : elements) {
        if (auto* icons = dynamic_cast<MenuInteraction*>(element.get())) {
            icons->MatchInteraction(iconID);
        }
    }
}

void Menu::HideInteractions() {
    for (const std::unique_ptr<MenuElement>& element : elements) {
        if (auto* icons = dynamic_cast<MenuInteraction*>(element.get())) {
            icons->HideInteractions();
        }
    }
}

Hotspot* Menu::TargetHotspot() const {
    return forHotspot.Get();
}

void Menu::SetSpeech(const std::shared_ptr<Speech>& line) {
    speech = line;
    for (const std::unique_ptr<MenuElement>& element : elements) {
        element->SetSpeech(line);
    }
}

// Clears the elements only; the line stored by SetSpeech stays in speech.
void Menu::ClearSpeechText() {
    for (const std::unique_ptr<MenuElement>& element : elements) {
        element->ClearSpeech();
    }
}

bool Menu::CanShowSpeech(const Speech& line) const {
    if (!line.isAlive || (line.displayText.empty() && line.FullText().empty())) {
        return false;
    }
    // A line that has been continued past stays visible only if it is held forever or this menu is
    // one of those made for each line.
    if (line.continueState == Speech::ContinueState::Continued && !line.holdForever && !GetsDuplicated()) {
        return false;
    }
    if (speechProximityLimit != SpeechProximityLimit::NoLimit && speechProximityDistance > 0.0f) {
        // A line without a speaker, or a missing player or camera to measure from, skips the
        // distance test and is not hidden by it.
        if (Char* speaker = line.speaker()) {
            Platform::Transform* target = nullptr;
            if (speechProximityLimit == SpeechProximityLimit::LimitByDistanceToPlayer) {
                Player* player = KickStarter::player();
                target = player ? &player->GetTransform() : nullptr;
            } else {
                target = KickStarter::CameraMainTransform();
            }
            if (target) {
                Platform::Vector3 delta = speaker->GetTransform().Position() - target->Position();
                // The limit itself still passes: an offset of (3, 0, 4) is a distance of 5, which
                // shows with a limit of 5 and is hidden with 4.9.
                if (std::sqrt(delta.x * delta.x + delta.y * delta.y + delta.z * delta.z) >
                    speechProximityDistance) {
                    return false;
                }
            }
        }
    }
    return Dialog::HasConditions(line, speechMenuLimit, speechMenuType, limitToCharacters);
}

void Menu::RefreshDialogueOptions() {
    for (const std::unique_ptr<MenuElement>& element : elements) {
        element->RefreshDialogueOptions();
    }
    // Runs after all elements have refreshed, so the layout reflects the new set of options.
    Recalculate();
}

void Menu::RunList(ActionListAsset* list) {
    if (list) {
        VundGame::RunActionListAsset(list, -1, 0);
    }
}

void Menu::UpdatePauseRecord() {
    if (PlayerMenus* menus = KickStarter::playerMenus()) {
        menus->UpdatePauseMenusRecord();
    }
}

} // namespace Tovel
