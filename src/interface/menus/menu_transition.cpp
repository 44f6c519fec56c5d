// A menu turning on and off: what it runs and tells as it does, placing it at the pointer, the game state
// it sets, its start and a scene change, and the fade, pan or zoom of its transition each frame.
#include "interface/menus/menu.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/scene_changer.h"
#include "core/state_handler.h"
#include "data/runtime_documents.h"
#include "interface/hotspots/player_interaction.h"
#include "interface/input/player_input.h"
#include "interface/menu_system.h"
#include "interface/menus/menu_element.h"
#include "interface/player_menus.h"
#include "platform/render/camera.h"
#include "platform/scene/runtime.h"
#include "platform/ui/canvas.h"
#include "world/cameras/main_camera.h"

#include <algorithm>

namespace Tovel {

// Returns false when the menu is locked or already on, and otherwise true, even if something run
// on the way turns it off again. A menu caught fading out goes through the same steps as one that
// was off, and fades back in from the point it had reached.
bool Menu::TurnOn(bool doFade) {
    if (isLocked || IsOn()) {
        return false;
    }
    if (IsCanvasUI() && !runtimeCanvas) {
        LoadCanvasUI(true);
    }
    StateHandler* state = KickStarter::stateHandler();
    // Taken before the steps below can change the state; the keyboard check further down relies on
    // it.
    gameStateWhenTurnedOn = state ? state->gameState() : GameState::Normal;
    PlayerMenus* menus = KickStarter::playerMenus();
    if (menus) {
        menus->UpdateMenuPosition(*this, /*force=*/true);
    }
    bool useFade = doFade && HasTransition();
    if (!isEnabled || IsFadingOut()) {
        // Cleared first, so that anything selected by the time of the keyboard check was chosen
        // during this turn-on and is kept.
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
        // Elements come before Recalculate, because turning on can change them: a conversation
        // timer, for one, may hide itself.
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
        // Placed a second time, as Recalculate and the turn-on list may have changed what the
        // first placing went by.
        if (menus) {
            menus->UpdateMenuPosition(*this, /*force=*/true);
        }
        if (EventManager* events = KickStarter::eventManager()) {
            // The flag is true when the menu appears at once, without a fade.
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
            // The start is moved back to match the progress already made, so a reversed fade does
            // not jump. With progress 0.4 and fadeSpeed 2 the start lies 0.8 in the past, and
            // HandleTransition gets t = 0.8 / 2 = 0.4.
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
    // Without a camera the pointer is divided by the screen size; the floor of 1 prevents a
    // division by zero.
    Platform::Vector2 menuSpace = camera ? camera->ConvertToMenuSpace(pointer)
                                         : Platform::Vector2(pointer.x / std::max(screen.x, 1.0f),
                                                             pointer.y / std::max(screen.y, 1.0f));
    // Here manualPosition is an offset in percent, with 50 meaning none: (60, 50) moves the centre
    // 0.1 along x from the pointer.
    SetCentre(menuSpace + (manualPosition - Platform::Vector2(50.0f, 50.0f)) / 100.0f);
}

// Only deselects the hotspot, and only for blocking menus. An OnInteraction menu leaves the
// hotspot selected.
void Menu::ChangeGameState() {
    if (!IsBlocking() || appearType == AppearType::OnInteraction) {
        return;
    }
    if (PlayerInteraction* interaction = KickStarter::playerInteraction()) {
        interaction->DeselectHotspot(true);
    }
}

// Returns false when the menu is locked or already off. Otherwise it goes off at once, starts
// fading, or, if a fade-out is under way and another fade is asked for, lets that one run on. An
// instant call during a fade-out cuts it short.
bool Menu::TurnOff(bool doFade) {
    if (isLocked || !isEnabled) {
        return false;
    }
    SceneChanger* changer = KickStarter::sceneChanger();
    bool loading = changer && changer->IsLoading();
    bool useFade = doFade && HasTransition() && !loading;
    bool wasFadingOut = IsFadingOut();
    // Listeners hear of the start of a fade-out and again, with true, if it is cut short; only a
    // repeated request to fade is silent.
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
        // A menu that can pause has its UI disabled right away. Others leave that to PlayerMenus
        // for the next frame, unless there is no PlayerMenus.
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
        // Fading out counts down, so the part already hidden sets the start. With progress 0.75
        // and fadeSpeed 2 it lies 0.5 back, so t is 0.25 and 1 - t carries on from 0.75.
        fadeStartTime = Now() - (1.0f - transitionProgress) * fadeSpeed;
        SetAnimState();
    }
    // Runs once per turn-off: a call that cuts a fade-out short must not run the list a second
    // time.
    if (!wasFadingOut) {
        RunList(actionListOnTurnOff.Get());
        if (PlayerMenus* menus = KickStarter::playerMenus()) {
            menus->OnTurnOffMenu(this);
        }
    }
    UpdatePauseRecord();
    return true;
}

// Works on locked menus too and never fades. It does nothing only when the menu is neither enabled
// nor fading.
void Menu::ForceOff(bool ignoreActionList) {
    if (!isEnabled && !isFading) {
        return;
    }
    // During a fade-out the list has already been run by TurnOff.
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
    // The lock is tested here because EnableUI runs before TurnOn, which would refuse a locked
    // menu only after its UI had been enabled.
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
        // An overlay canvas draws without a camera; other modes get the current main camera if
        // theirs is gone.
        if (found && found->renderMode != Platform::CanvasRenderMode::ScreenSpaceOverlay &&
            !found->worldCamera) {
            found->worldCamera = KickStarter::CameraMain();
        }
    } else if (menuSource == MenuSource::CanvasInScene) {
        // A canvas that lives in the scene has to be found again in the new one before the menu
        // can be set up and started.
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
        // Progress stops at 1, but the end is judged by the raw t: 0.98 keeps fading, while 1.02
        // shows the menu fully and ends the fade in the same call.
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

// Turns the current progress into what is seen. Canvas menus get at most an alpha from it; the pan
// and zoom below apply only to menus drawn without a canvas.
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
    // The hidden part: 0 leaves the menu in place at full size, 1 moves it the whole pan distance
    // or shrinks it to nothing.
    float hidden = GetFadeProgress();
    switch (transitionType) {
    case MenuTransition::Pan:
    case MenuTransition::FadeAndPan: {
        // Half hidden, with a panDistance of 0.5 and an area 800 high, d is 0.25 and Up gives an
        // offset of -200, which returns to 0 as the menu appears.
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
        // Anchors count row by row, three to a row. Anchor 5 gives column 1 and row 0.5; at zoom
        // 0.6 a 200 by 100 menu has 80 by 40 to spare, so the offset (80, 20) holds the middle of
        // its right edge still.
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

// Finishes what TurnOff began. The turn-off list and event belong to the start of the fade and are
// not repeated here. The menu is marked off before CheckCrossfade, so PlayerMenus finds it already
// disabled.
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

} // namespace Tovel
