#include "interface/menus/menu.h"

#include "actions/action_list_asset.h"
#include "actions/action_list_asset_manager.h"
#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/cursor_manager.h"
#include "core/managers/menu_manager.h"
#include "core/managers/settings_manager.h"
#include "core/scene_changer.h"
#include "core/state_handler.h"
#include "core/tovel_debug.h"
#include "core/vund_game.h"
#include "data/inventory/inv_instance.h"
#include "data/runtime_documents.h"
#include "interface/dialog.h"
#include "interface/hotspots/hotspot.h"
#include "interface/hotspots/player_interaction.h"
#include "interface/input/player_input.h"
#include "interface/menu_system.h"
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

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tovel {

void Menu::Describe(Platform::Type<Menu>& type) {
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
Menu::~Menu() = default;

double Menu::Now() {
    // Real time, so that menus fade while the game is paused.
    return Platform::Runtime::Current().time.realtimeSinceStartup;
}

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

    transitionProgress = 0.0f;
    selected_element = nullptr;
    selected_slot = 0;
    visibleElements.clear();
    elements.clear();
    bool ignoreCanvasFields = !IsCanvasUI() && !fromEditor;
    for (const std::unique_ptr<MenuElement>& element : other.elements) {
        if (element) {
            elements.push_back(element->DuplicateSelf(fromEditor, ignoreCanvasFields));
        }
    }
    canDoSmoothing = CanDoSmoothing(false);
}

bool Menu::CanDoSmoothing(bool forGUI) const {
    if (menuSource != MenuSource::CanvasTemplate || IsBlocking()) {
        return false;
    }
    bool follows = uiPositionType == UIPositionType::FollowCursor ||
                   uiPositionType == UIPositionType::AboveSpeakingCharacter ||
                   uiPositionType == UIPositionType::AbovePlayer;
    return follows && (forGUI || positionSmoothing);
}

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
    isDuplicate = true;
    Copy(other, false, false);
}

bool Menu::GetsDuplicated() const {
    return menuSource != MenuSource::CanvasInScene && oneMenuPerSpeech &&
           appearType == AppearType::WhenSpeechPlays;
}

bool Menu::IsInGameplay(GameState state) const {
    if (state == GameState::Normal) {
        return true;
    }
    SettingsManager* settings = KickStarter::settingsManager();
    return state == GameState::DialogOptions && settings && settings->allowGameplayDuringConversations;
}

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
    if (ignoreMouseClicks ||
        (!IsCanvasUI() && settings && (settings->inputMethod == InputMethod::TouchScreen))) {
        return false;
    }
    MenuManager* manager = KickStarter::menuManager();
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
    return IsInGameplay(gameState) && input && input->canKeyboardControlMenusDuringGameplay && CanPause() &&
           !pauseWhenEnabled;
}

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
        return isFading && fadeType == MenuFadeType::fadeOut && isEnabled;
    }
    return isEnabled;
}

bool Menu::HasTransition() const {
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
        return timeCurve.Evaluate(span * transitionProgress);
    }
    }
    return 0.0f;
}

bool Menu::TurnOn(bool doFade) {
    if (isLocked || IsOn()) {
        return false;
    }
    if (IsCanvasUI() && !runtimeCanvas) {
        LoadCanvasUI(true);
    }
    StateHandler* state = KickStarter::stateHandler();
    gameStateWhenTurnedOn = state ? state->gameState() : GameState::Normal;
    PlayerMenus* menus = KickStarter::playerMenus();
    if (menus) {
        menus->UpdateMenuPosition(*this, /*force=*/true);
    }
    bool useFade = doFade && HasTransition();
    if (!isEnabled || IsFadingOut()) {
        selected_element = nullptr;
        selected_slot = 0;
        if (positionType == Tovel_PositionType::AppearAtCursorAndFreeze && !IsCanvasUI()) {
            PlacedAtPointer();
        } else if (uiPositionType == UIPositionType::AppearAtCursorAndFreeze && IsCanvasUI()) {
            EnableUI();
            if (PlayerInput* input = KickStarter::playerInput()) {
                SetCentre(input->GetMousePosition());
            }
        }
        if (MenuSystem* hooks = KickStarter::menuSystem()) {
            hooks->OnMenuEnable(this);
        }
        for (const std::unique_ptr<MenuElement>& element : elements) {
            element->OnMenuTurnOn(this);
        }
        ChangeGameState();
        Recalculate();
        InitUIElements();
        dragOffset = {};
        isEnabled = true;
        shownAt = Platform::Runtime::Current().time.unscaledTime;
        isFading = useFade;
        // Set before the turn-on list runs, so a TurnOff made by it, by a listener or by the canvas's own
        // enable step is not overwritten; once the menu is off again nothing below undoes that.
        fadeType = MenuFadeType::fadeIn;
        RunList(actionListOnTurnOn.Get());
        if (!isEnabled || IsFadingOut()) {
            return true;
        }
        EnableUI();
        if (!isEnabled || IsFadingOut()) {
            return true;
        }
        UpdatePauseRecord();
        if (menus) {
            menus->UpdateMenuPosition(*this, /*force=*/true);
        }
        if (EventManager* events = KickStarter::eventManager()) {
            events->Call_OnMenuTurnOn(this, !useFade);
        }
        if (!isEnabled || IsFadingOut()) {
            return true;
        }
        if (menus && !selected_element && IsClickable() &&
            CanCurrentlyKeyboardControl(gameStateWhenTurnedOn)) {
            menus->FindFirstSelectedElement(nullptr);
        }
        if (useFade) {
            fadeStartTime = Now() - transitionProgress * fadeSpeed;
        } else {
            transitionProgress = 1.0f;
            isFading = false;
            UpdateTransition();
        }
        SetAnimState();
    }
    UpdateInteractability();
    UpdatePauseRecord();
    return true;
}

void Menu::PlacedAtPointer() {
    PlayerInput* input = KickStarter::playerInput();
    MainCamera* camera = KickStarter::mainCamera();
    if (!input) {
        return;
    }
    Platform::Vector2 pointer = input->GetInvertedMouse();
    Platform::Vector2 screen = PlayerInput::ScreenSize();
    Platform::Vector2 menuSpace = camera ? camera->ConvertToMenuSpace(pointer)
                                         : Platform::Vector2(pointer.x / std::max(screen.x, 1.0f),
                                                             pointer.y / std::max(screen.y, 1.0f));
    SetCentre(menuSpace + (manualPosition - Platform::Vector2(50.0f, 50.0f)) / 100.0f);
}

void Menu::ChangeGameState() {
    if (!IsBlocking() || appearType == AppearType::OnInteraction) {
        return;
    }
    if (PlayerInteraction* interaction = KickStarter::playerInteraction()) {
        interaction->DeselectHotspot(true);
    }
}

bool Menu::TurnOff(bool doFade) {
    if (isLocked || !isEnabled) {
        return false;
    }
    SceneChanger* changer = KickStarter::sceneChanger();
    bool loading = changer && changer->IsLoading();
    bool useFade = doFade && HasTransition() && !loading;
    bool wasFadingOut = IsFadingOut();
    if (!(wasFadingOut && useFade)) {
        if (EventManager* events = KickStarter::eventManager()) {
            events->Call_OnMenuTurnOff(this, !useFade);
        }
    }
    if (appearType == AppearType::OnViewDocument) {
        if (RuntimeDocuments* documents = KickStarter::runtimeDocuments()) {
            documents->CloseDocument();
        }
    } else if (appearType == AppearType::OnContainer) {
        if (PlayerInput* input = KickStarter::playerInput()) {
            input->activeContainer = nullptr;
        }
    }
    if (!useFade) {
        transitionProgress = 0.0f;
        UpdateTransition();
        isEnabled = false;
        isFading = false;
        PlayerMenus* menus = CanPause() ? nullptr : KickStarter::playerMenus();
        if (menus) {
            menus->DiableUIInNextFrame(this);
        } else {
            DisableUI();
        }
        ClearSpeechText();
    } else if (!wasFadingOut) {
        fadeType = MenuFadeType::fadeOut;
        isFading = true;
        fadeStartTime = Now() - (1.0f - transitionProgress) * fadeSpeed;
        SetAnimState();
    }
    if (!wasFadingOut) {
        RunList(actionListOnTurnOff.Get());
        if (PlayerMenus* menus = KickStarter::playerMenus()) {
            menus->OnTurnOffMenu(this);
        }
    }
    UpdatePauseRecord();
    return true;
}

void Menu::ForceOff(bool ignoreActionList) {
    if (!isEnabled && !isFading) {
        return;
    }
    if (!ignoreActionList && !IsFadingOut()) {
        RunList(actionListOnTurnOff.Get());
    }
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnMenuTurnOff(this, true);
    }
    transitionProgress = 0.0f;
    UpdateTransition();
    isEnabled = false;
    isFading = false;
    DisableUI();
    ClearSpeechText();
    UpdatePauseRecord();
}

void Menu::EnableOnStart() {
    if (appearType != AppearType::Manual || !enabledOnStart || isLocked) {
        return;
    }
    transitionProgress = 1.0f;
    EnableUI();
    TurnOn(false);
}

void Menu::AfterSceneChange() {
    if (menuSource == MenuSource::CanvasTemplate) {
        Platform::Canvas* found = runtimeCanvas.Get();
        if (found && found->renderMode != Platform::CanvasRenderMode::ScreenSpaceOverlay &&
            !found->worldCamera) {
            found->worldCamera = KickStarter::CameraMain();
        }
    } else if (menuSource == MenuSource::CanvasInScene) {
        LoadCanvasUI(true);
        Initalise();
        EnableOnStart();
    }
    if (IsOn()) {
        ChangeGameState();
    }
}

void Menu::HandleTransition() {
    if (!isFading || !isEnabled) {
        return;
    }
    // A fade that lands exactly on its end shows that end for one frame before the menu is on or off.
    float t = static_cast<float>((Now() - fadeStartTime) / fadeSpeed);
    if (fadeType == MenuFadeType::fadeIn) {
        transitionProgress = std::min(t, 1.0f);
        UpdateTransition();
        if (t > 1.0f) {
            EndTransitionOn();
        }
        return;
    }
    transitionProgress = std::max(1.0f - t, 0.0f);
    UpdateTransition();
    if (1.0f - t < 0.0f) {
        EndTransitionOff();
    }
}

void Menu::EndTransitionOn() {
    isEnabled = true;
    transitionProgress = 1.0f;
    isFading = false;
}

void Menu::UpdateTransition() {
    if (IsCanvasUI() && uiTransitionType == UITransition::CanvasGroupFade && fadeSpeed > 0.0f) {
        if (Platform::CanvasGroup* group = canvasGroup.Get()) {
            group->alpha = 1.0f - GetFadeProgress();
        }
    }
    if (IsCanvasUI()) {
        return;
    }
    Platform::Rect area = PlayableArea();
    float hidden = GetFadeProgress();
    switch (transitionType) {
    case MenuTransition::Pan:
    case MenuTransition::FadeAndPan: {
        float d = hidden * panDistance;
        switch (panDirection) {
        case PanDirection::Up:
            panOffset = {0.0f, -d * area.height};
            break;
        case PanDirection::Down:
            panOffset = {0.0f, d * area.height};
            break;
        case PanDirection::Left:
            panOffset = {-d * area.width, 0.0f};
            break;
        case PanDirection::Right:
            panOffset = {d * area.width, 0.0f};
            break;
        }
        break;
    }
    case MenuTransition::Zoom: {
        zoomAmount = 1.0f - hidden;
        // The anchor's corner or edge stays put while the rest grows from it.
        float spareX = (1.0f - zoomAmount) * rect.width;
        float spareY = (1.0f - zoomAmount) * rect.height;
        int anchor = static_cast<int>(zoomAnchor);
        float column = static_cast<float>(anchor % 3) * 0.5f;
        int anchorRow = anchor / 3;
        float row = static_cast<float>(anchorRow) * 0.5f;
        panOffset = {spareX * column, spareY * row};
        break;
    }
    default:
        break;
    }
}

void Menu::EndTransitionOff() {
    isFading = false;
    transitionProgress = 0.0f;
    isEnabled = false;
    SetAnimState();
    DisableUI();
    ClearSpeechText();
    if (PlayerMenus* menus = KickStarter::playerMenus()) {
        menus->CheckCrossfade(this);
    }
    UpdatePauseRecord();
}

MenuElement* Menu::GetElementWithName(const std::string& elementName) const {
    for (const std::unique_ptr<MenuElement>& element : elements) {
        if (element->title == elementName) {
            return element.get();
        }
    }
    return nullptr;
}

MenuElement* Menu::GetElementWithSceneObject(const Platform::SceneObject* object) const {
    if (!IsCanvasUI() || !object) {
        return nullptr;
    }
    for (const std::unique_ptr<MenuElement>& element : elements) {
        if (element->ReferencesObjectOrID(object, 0)) {
            return element.get();
        }
    }
    return nullptr;
}

bool Menu::IsElementSelectedByUINavigation(int elementIndex, int slotIndex) const {
    if (!IsCanvasUI() || elementIndex < 0 || elementIndex >= NumElements()) {
        return false;
    }
    return elements[static_cast<size_t>(elementIndex)]->IsSelectedByUINavigation(slotIndex);
}

void Menu::ResetVisibleElements() {
    visibleElements.clear();
    for (const std::unique_ptr<MenuElement>& element : elements) {
        element->RecalculateSize(menuSource);
        if (element->IsVisible()) {
            visibleElements.push_back(element.get());
        }
    }
}

MenuElement* Menu::GetFirstVisibleElement() const {
    for (const Platform::Ref<MenuElement>& element : visibleElements) {
        if (element) {
            return element.Get();
        }
    }
    return nullptr;
}

void Menu::Select(const std::string& elementName, int slotIndex) {
    MenuElement* element = GetElementWithName(elementName);
    if (!element) {
        TovelDebug::LogWarning("Cannot find element '" + elementName + "' inside Menu '" + title + "'");
        return;
    }
    Select(element, slotIndex);
}

void Menu::Select(MenuElement* elementToSelect, int slotIndex) {
    if (!elementToSelect) {
        return;
    }
    if (!elementToSelect->IsVisible()) {
        TovelDebug::LogWarning("Cannot select element '" + elementToSelect->title + "' inside Menu '" +
                               title + "' because it is not visible!");
        return;
    }
    selected_element = elementToSelect;
    selected_slot = slotIndex;
    if (IsCanvasUI() && (IsEnabled() && (!isLocked || IsFadingOut()))) {
        if (PlayerMenus* menus = KickStarter::playerMenus()) {
            menus->SelectUIElement(elementToSelect->GetObjectToSelect(slotIndex));
        }
    }
}

MenuElement* Menu::SelectedElement() const {
    return selected_element.Get();
}

bool Menu::GetNextSlot(Platform::Vector2 direction, bool scrollingLocked) {
    if (scrollingLocked || (direction.x == 0.0f && direction.y == 0.0f)) {
        return false;
    }
    MenuElement* current = selected_element.Get();
    if (!current) {
        if (MenuElement* first = GetFirstClickableElement()) {
            Select(first, 0);
            return true;
        }
        return false;
    }
    // The nearest slot whose centre lies in the direction asked, within a half-plane; screen y grows down,
    // so "up" looks for smaller y.
    Platform::Vector2 from = GetSlotCentre(*current, selected_slot);
    Platform::Vector2 want{direction.x, -direction.y};
    float best = std::numeric_limits<float>::max();
    MenuElement* bestElement = nullptr;
    int bestSlot = 0;
    for (const Platform::Ref<MenuElement>& ref : visibleElements) {
        MenuElement* element = ref.Get();
        if (!element || !element->isClickable) {
            continue;
        }
        for (int slot = 0; slot < element->GetNumSlots(); slot++) {
            if (element == current && slot == selected_slot) {
                continue;
            }
            Platform::Vector2 delta = GetSlotCentre(*element, slot) - from;
            float along = delta.x * want.x + delta.y * want.y;
            if (along <= 0.0f) {
                continue;
            }
            float distance = std::sqrt(delta.x * delta.x + delta.y * delta.y);
            if (distance < best) {
                best = distance;
                bestElement = element;
                bestSlot = slot;
            }
        }
    }
    if (!bestElement) {
        return false;
    }
    Select(bestElement, bestSlot);
    return true;
}

MenuElement* Menu::GetFirstClickableElement() const {
    for (const Platform::Ref<MenuElement>& element : visibleElements) {
        if (element && element->isClickable && element->GetNumSlots() > 0) {
            return element.Get();
        }
    }
    return nullptr;
}

void Menu::AutoSelect() {
    if (IsCanvasUI() || visibleElements.empty()) {
        return;
    }
    MenuElement* current = selected_element.Get();
    if (!current) {
        if (MenuElement* first = GetFirstClickableElement()) {
            Select(first, 0);
        }
        return;
    }
    if (current->IsVisible()) {
        return;
    }
    GetNearestSlot(current, selected_slot);
}

bool Menu::GetNearestSlot(const MenuElement* currentElement, int currentSlotIndex) {
    if (IsCanvasUI() || !currentElement) {
        return false;
    }
    Platform::Vector2 from = GetSlotCentre(*currentElement, currentSlotIndex);
    float best = std::numeric_limits<float>::max();
    MenuElement* bestElement = nullptr;
    int bestSlot = 0;
    for (const Platform::Ref<MenuElement>& ref : visibleElements) {
        MenuElement* element = ref.Get();
        if (!element || !element->isClickable || !element->IsVisible()) {
            continue;
        }
        for (int slot = 0; slot < element->GetNumSlots(); slot++) {
            Platform::Vector2 delta = GetSlotCentre(*element, slot) - from;
            float distance = delta.x * delta.x + delta.y * delta.y;
            if (distance < best) {
                best = distance;
                bestElement = element;
                bestSlot = slot;
            }
        }
    }
    if (!bestElement) {
        return false;
    }
    selected_element = bestElement;
    selected_slot = bestSlot;
    return true;
}

Platform::SceneObject* Menu::GetObjectToSelect() const {
    if (autoSelectFirstVisibleElement) {
        for (const Platform::Ref<MenuElement>& element : visibleElements) {
            if (!element) {
                continue;
            }
            if (Platform::SceneObject* control = element->GetObjectToSelect(0)) {
                return control;
            }
        }
        return nullptr;
    }
    if (!firstSelectedElement.empty()) {
        MenuElement* element = GetElementWithName(firstSelectedElement);
        if (element && element->IsVisible()) {
            return element->GetObjectToSelect(0);
        }
    }
    return nullptr;
}

void Menu::SetHotspot(Hotspot* hotspot, const std::shared_ptr<InvInstance>& invInstance) {
    forHotspot = hotspot;
    forInvInstance = invInstance;
}

void Menu::MatchInteractions(Hotspot* hotspot, bool includeInventory) {
    SetHotspot(hotspot, nullptr);
    SettingsManager* settings = KickStarter::settingsManager();
    for (const std::unique_ptr<MenuElement>& element : elements) {
        if (auto* icons = dynamic_cast<MenuInteraction*>(element.get())) {
            if (!settings || settings->autoHideInteractionIcons) {
                icons->MatchInteractions(hotspot);
            }
        } else if (auto* box = dynamic_cast<MenuInventoryBox*>(element.get())) {
            box->RecalculateSize(menuSource);
            box->SetVisible(includeInventory);
        }
    }
    Recalculate();
}

void Menu::MatchInteractions(const std::shared_ptr<InvInstance>& invInstance, bool includeInventory) {
    SetHotspot(nullptr, invInstance);
    for (const std::unique_ptr<MenuElement>& element : elements) {
        if (auto* icons = dynamic_cast<MenuInteraction*>(element.get())) {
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

void Menu::ClearSpeechText() {
    for (const std::unique_ptr<MenuElement>& element : elements) {
        element->ClearSpeech();
    }
}

bool Menu::CanShowSpeech(const Speech& line) const {
    if (!line.isAlive || (line.displayText.empty() && line.FullText().empty())) {
        return false;
    }
    if (line.continueState == Speech::ContinueState::Continued && !line.holdForever && !GetsDuplicated()) {
        return false;
    }
    if (speechProximityLimit != SpeechProximityLimit::NoLimit && speechProximityDistance > 0.0f) {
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
