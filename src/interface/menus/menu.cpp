#include "interface/menus/menu.h"

#include "actions/action_list_asset.h"
#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/scene_changer.h"
#include "core/state_handler.h"
#include "core/tovel_debug.h"
#include "interface/menu_system.h"
#include "interface/menus/menu_element.h"
#include "interface/player_menus.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "save/constant_id.h"
#include "save/options.h"

#include <algorithm>

namespace Tovel {

void Menu::Describe(Platform::Type<Menu>& type) {
    FIELDS(type, menuSource, canvas, canvasID, canvasRectID, uiTransitionType, isLocked, id, title,
           ignoreMouseClicks, pauseWhenEnabled, canClickInCutscene, enabledOnStart, actionListOnTurnOn,
           actionListOnTurnOff, appearType, transitionType, panMovement, fadeSpeed, deleteUIWhenTurnOff,
           elements);
}
DEFINE_TYPE(Menu)

Menu::Menu() = default;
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
    name = other.name;

    transitionProgress = 0.0f;
    visibleElements.clear();
    elements.clear();
    bool ignoreCanvasFields = !IsCanvasUI() && !fromEditor;
    for (const std::unique_ptr<MenuElement>& element : other.elements) {
        if (element) {
            elements.push_back(element->DuplicateSelf(fromEditor, ignoreCanvasFields));
        }
    }
}

void Menu::Initalise() {
    transitionProgress = 0.0f;
    HideCanvas();
    TurnOff(false);
    for (const std::unique_ptr<MenuElement>& element : elements) {
        element->Initialise(this);
    }
    UpdateTransition();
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
        switch (appearType) {
        case AppearType::Manual:
        case AppearType::DuringConversation:
        case AppearType::WhenSpeechPlays:
        case AppearType::DuringCutscene:
        case AppearType::ExceptWhenPaused:
            return canClickInCutscene;
        default:
            return false;
        }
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
    case PanMovement::CustomCurve:
        // TODO(Menu): evaluate timeCurve across its keys.
        return hidden;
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
    bool useFade = doFade && HasTransition();
    if (!isEnabled || IsFadingOut()) {
        if (MenuSystem* hooks = KickStarter::menuSystem()) {
            hooks->OnMenuEnable(this);
        }
        for (const std::unique_ptr<MenuElement>& element : elements) {
            element->OnMenuTurnOn(this);
        }
        Recalculate();
        InitUIElements();
        isEnabled = true;
        isFading = useFade;
        // Set before the turn-on list runs, so a TurnOff made by it, or by a listener, is not overwritten.
        fadeType = MenuFadeType::fadeIn;
        RunList(actionListOnTurnOn.Get());
        if (!isEnabled) {
            return true;
        }
        EnableUI();
        UpdatePauseRecord();
        if (EventManager* events = KickStarter::eventManager()) {
            events->Call_OnMenuTurnOn(this, !useFade);
        }
        if (!isEnabled || IsFadingOut()) {
            return true;
        }
        if (useFade) {
            fadeStartTime = Now() - transitionProgress * fadeSpeed;
        } else {
            transitionProgress = 1.0f;
            isFading = false;
            UpdateTransition();
        }
    }
    UpdateInteractability();
    UpdatePauseRecord();
    return true;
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
    // TODO(RuntimeDocuments), TODO(PlayerInput): an OnViewDocument menu closes its document, an OnContainer
    // menu clears the open container.
    if (!useFade) {
        transitionProgress = 0.0f;
        UpdateTransition();
        isEnabled = false;
        isFading = false;
        DisableUI();
    } else if (!wasFadingOut) {
        fadeType = MenuFadeType::fadeOut;
        isFading = true;
        fadeStartTime = Now() - (1.0f - transitionProgress) * fadeSpeed;
    }
    if (!wasFadingOut) {
        RunList(actionListOnTurnOff.Get());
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
    // TODO(MainCamera): a canvas template without a camera gets the main camera.
    if (menuSource != MenuSource::CanvasInScene) {
        return;
    }
    LoadCanvasUI(true);
    Initalise();
    EnableOnStart();
}

void Menu::HandleTransition() {
    if (!isFading || !isEnabled) {
        return;
    }
    float t = static_cast<float>((Now() - fadeStartTime) / fadeSpeed);
    if (fadeType == MenuFadeType::fadeIn) {
        transitionProgress = std::min(t, 1.0f);
        UpdateTransition();
        if (t >= 1.0f) {
            isFading = false;
        }
        return;
    }
    transitionProgress = std::max(1.0f - t, 0.0f);
    UpdateTransition();
    if (1.0f - t <= 0.0f) {
        EndTransitionOff();
    }
}

void Menu::UpdateTransition() {
    if (IsCanvasUI() && uiTransitionType == UITransition::CanvasGroupFade && fadeSpeed > 0.0f) {
        if (Platform::CanvasGroup* group = canvasGroup.Get()) {
            group->alpha = 1.0f - GetFadeProgress();
        }
    }
    // TODO(Menu): the framework-drawn pan and zoom offsets.
}

void Menu::EndTransitionOff() {
    isFading = false;
    transitionProgress = 0.0f;
    isEnabled = false;
    DisableUI();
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

void Menu::ResetVisibleElements() {
    visibleElements.clear();
    for (const std::unique_ptr<MenuElement>& element : elements) {
        element->RecalculateSize(menuSource);
        if (element->IsVisible()) {
            visibleElements.push_back(element.get());
        }
    }
}

void Menu::Recalculate() {
    ResetVisibleElements();
    // TODO(Menu): framework-drawn layout: PositionElements, sizing by sizeType, and positioning.
}

void Menu::LocateLocalCanvas() {
    if (menuSource == MenuSource::CanvasInScene) {
        if (Platform::Canvas* found = ConstantID::GetComponent<Platform::Canvas>(canvasID)) {
            runtimeCanvas = found;
        }
        return;
    }
    if (menuSource == MenuSource::CanvasTemplate && canvas) {
        Platform::SceneObject& copy = Platform::Instantiate(*canvas);
        copy.name = canvas->name;
        runtimeCanvas = copy.GetComponent<Platform::Canvas>();
        // TODO(SceneChanger): keep the copy across scene loads.
    }
}

void Menu::LoadCanvasUI(bool addEventListeners) {
    if (!IsCanvasUI()) {
        return;
    }
    LocateLocalCanvas();
    Platform::Canvas* found = runtimeCanvas.Get();
    if (!found) {
        const char* source = menuSource == MenuSource::CanvasTemplate ? "CanvasTemplate" : "CanvasInScene";
        TovelDebug::LogWarning("The Menu '" + title + "' has its Source set to " + source +
                               ", but no Linked Canvas can be found!");
        return;
    }
    EnableUI();
    canvasRect = static_cast<Platform::RectTransform*>(
        FindControlBelow(found->Owner(), canvasRectID, Platform::TypeOf<Platform::RectTransform>()));
    if (canvasRect && &canvasRect->Owner() == &found->Owner()) {
        TovelDebug::LogWarning(
            "The Menu '" + title +
                "' uses its canvas as its boundary; the boundary should be a child object of "
                "the canvas.",
            found);
    }
    canvasGroup = found->Owner().GetComponent<Platform::CanvasGroup>();
    if (uiTransitionType == UITransition::CanvasGroupFade) {
        if (!canvasGroup) {
            TovelDebug::LogWarning(
                "The canvas " + found->Owner().name +
                    " has no canvas group, so its menu's fade transition cannot be performed.",
                found);
        } else if (!IsOn()) {
            canvasGroup->alpha = 0.0f;
        }
    }
    for (const std::unique_ptr<MenuElement>& element : elements) {
        element->LoadCanvasUI(this, found, addEventListeners);
    }
    if (!isEnabled) {
        HideCanvas();
    }
}

void Menu::EnableUI() {
    if (Platform::Canvas* found = runtimeCanvas.Get()) {
        found->Owner().SetActive(true);
        found->SetEnabled(true);
    }
}

void Menu::HideCanvas() {
    if (Platform::Canvas* found = runtimeCanvas.Get()) {
        found->Owner().SetActive(false);
    }
}

void Menu::DisableUI() {
    Platform::Canvas* found = runtimeCanvas.Get();
    if (!found) {
        return;
    }
    found->Owner().SetActive(false);
    if (!deleteUIWhenTurnOff) {
        return;
    }
    // The next TurnOn makes or finds a new canvas.
    if (SceneChanger* changer = KickStarter::sceneChanger()) {
        changer->ScheduleForDeletion(&found->Owner());
    } else {
        found->Owner().Destroy();
    }
    runtimeCanvas = nullptr;
    canvasGroup = nullptr;
    if (PlayerMenus* menus = KickStarter::playerMenus()) {
        menus->UnregisterCustomMenu(this);
    }
}

void Menu::InitUIElements() {
    if (!IsCanvasUI()) {
        return;
    }
    int language = Options::GetLanguage();
    for (const std::unique_ptr<MenuElement>& element : elements) {
        if (element->GetNumSlots() == 0 || !element->IsVisible()) {
            element->HideAllUISlots();
        }
        for (int slot = 0; slot < element->GetNumSlots(); slot++) {
            element->PreDisplay(slot, language, false);
        }
    }
}

void Menu::UpdateInteractability() {
    if (!IsCanvasUI()) {
        return;
    }
    bool clickable = IsClickable();
    for (const std::unique_ptr<MenuElement>& element : elements) {
        element->SetUIInteractableState(clickable);
    }
}

Platform::Canvas* Menu::RuntimeCanvas() const {
    return runtimeCanvas.Get();
}

bool Menu::IsPointInside(Platform::Vector2 point) const {
    if (!IsCanvasUI()) {
        // TODO(Menu): the framework-drawn menu's rectangle.
        return false;
    }
    Platform::Canvas* found = runtimeCanvas.Get();
    Platform::RectTransform* panel = canvasRect.Get();
    if (!found || !panel) {
        return false;
    }
    if (ignoreMouseClicks && canvasGroup && !canvasGroup->interactable) {
        return false;
    }
    // The test is pure geometry, so an inactive canvas answers as it would when shown.
    std::optional<Platform::CameraView> view = found->EventCamera();
    return panel->ContainsScreenPoint(point, view ? &*view : nullptr);
}

void Menu::RunList(ActionListAsset* list) {
    if (!list) {
        return;
    }
    // TODO(VundGame): VundGame::RunActionListAsset(list, -1, 0) once action-list assets run.
}

void Menu::UpdatePauseRecord() {
    if (PlayerMenus* menus = KickStarter::playerMenus()) {
        menus->UpdatePauseMenusRecord();
    }
}

} // namespace Tovel
