// The half of the player input that deals with what a held pointer moves: the drag state, the objects a
// drag holds and the force that moves them each fixed step, the drag line, the direct movement input with
// arrow prompts, locks and running, and the author-defined active inputs.
#include "interface/input/player_input.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/state_handler.h"
#include "data/inventory/inv_instance.h"
#include "data/runtime_inventory.h"
#include "interface/hotspots/hotspot.h"
#include "interface/hotspots/player_interaction.h"
#include "interface/menus/menu_drag.h"
#include "interface/player_menus.h"
#include "platform/gui/gui.h"
#include "platform/input/input_service.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "world/boundaries/arrow_prompt.h"
#include "world/cameras/camera.h"
#include "world/cameras/main_camera.h"
#include "world/characters/player.h"
#include "world/drag_base.h"

#include <algorithm>
#include <cmath>

namespace Tovel {

// Null and objects already in the list are ignored, so an object has one entry at most and the
// lookups below can stop at the first match.
void PlayerInput::OnGrabMoveable(DragBase* dragBase) {
    if (!dragBase || IsDragObjectHeld(dragBase)) {
        return;
    }
    HeldObjectData held;
    held.dragBase = dragBase;
    heldObjectDatas.push_back(held);
}

void PlayerInput::OnDropMoveable(DragBase* dragBase) {
    // Entries whose object has gone are swept out along with the one named. Called with null, it
    // removes those dead entries and nothing else.
    std::erase_if(heldObjectDatas, [dragBase](const HeldObjectData& data) {
        return !data.dragBase || data.dragBase.Get() == dragBase;
    });
}

bool PlayerInput::IsDragObjectHeld(const DragBase* dragBase) const {
    // Without the null test, an entry whose object has gone would match a null argument and count
    // as held.
    return dragBase &&
           std::any_of(heldObjectDatas.begin(), heldObjectDatas.end(),
                       [dragBase](const HeldObjectData& data) { return data.dragBase.Get() == dragBase; });
}

// Gives back what the last fixed step stored in the entry, or zero for null and for an object that
// is not held.
Platform::Vector3 PlayerInput::GetDragForce(const DragBase* dragBase) const {
    for (const HeldObjectData& data : heldObjectDatas) {
        if (dragBase && data.dragBase.Get() == dragBase) {
            return data.dragForce;
        }
    }
    return Platform::Vector3(0.0f);
}

void PlayerInput::LetGo() {
    // A copy: each release removes its own entry.
    std::vector<HeldObjectData> held = heldObjectDatas;
    for (HeldObjectData& data : held) {
        // Tested as each entry is reached, since releasing one object may have done away with
        // another further down the copy.
        if (DragBase* dragBase = data.dragBase.Get()) {
            dragBase->LetGo(false);
        }
    }
}

// Turns the pointer's movement into a speed that the fixed step later applies, then either tries
// to grab something or checks whether what is held must be let go.
void PlayerInput::UpdateDrag(bool inGameplay) {
    float deltaTime = static_cast<float>(Platform::Runtime::Current().time.deltaTime);
    if (dragState != DragState::None) {
        // A paused frame has no time to divide by: the drag stands still.
        if (deltaTime <= 0.0f) {
            deltaDragMouse = Platform::Vector2(0.0f);
        } else if (freeAim != Platform::Vector2(0.0f)) {
            // A free aim takes precedence over the pointer's own movement. An aim of 0.01 in a
            // frame of 0.02 seconds gives 0.01 * 500 / 0.02 = 250.
            deltaDragMouse = freeAim * 500.0f / deltaTime;
        } else {
            // Kept as distance per second, so that the frame rate does not change the pull: 10
            // pixels in 0.02 seconds give 500.
            deltaDragMouse = (unconstrainedMousePosition - lastMousePosition) / deltaTime;
        }
    }
    StateHandler* stateHandler = KickStarter::stateHandler();
    PlayerMenus* menus = KickStarter::playerMenus();
    bool overMenu = menus && menus->IsMouseOverMenu();
    if (mouseState == MouseState::HeldDown && dragState == DragState::None && stateHandler &&
        stateHandler->CanInteractWithDraggables() && !overMenu && inGameplay) {
        // The release check is skipped in this frame. The drag state is still None just after a
        // grab, and AttemptRelease would take that as a reason to drop an object held by the
        // pointer.
        TryGrab();
        return;
    }
    // Worked through as a copy, because a release takes its entry out of the live list.
    std::vector<HeldObjectData> held = heldObjectDatas;
    for (HeldObjectData& data : held) {
        // Leaving play forces the release, whatever the pointer or the fingers are doing.
        AttemptRelease(data, !inGameplay);
    }
}

void PlayerInput::TryGrab() {
    // Something still held while no drag state is set is let go, and this call grabs nothing in
    // its place.
    if (IsDragObjectHeld()) {
        LetGo();
        return;
    }
    if (!canDragMoveable) {
        return;
    }
    // Spent before the ray is cast, so a miss, or a hit on something that cannot be grabbed, uses
    // up the attempt too. Nothing more is tried until the flag is set again.
    canDragMoveable = false;
    SettingsManager* settings = KickStarter::settingsManager();
    Platform::Camera* camera = KickStarter::CameraMain();
    if (!settings || !camera) {
        return;
    }
    Platform::Ray ray = camera->ScreenPointToRay(mousePosition);
    int layer = Platform::Runtime::Current().LayerFromName(settings->hotspotLayer);
    // A layer number picks one bit, so layer 8 gives a mask of 256. A negative number means the
    // name was not found; it must not be used as a shift, and the ray then tests all layers.
    Platform::LayerMask mask = layer >= 0 ? Platform::LayerMask(1u << layer) : Platform::AllLayers;
    std::optional<Platform::RaycastHit> hit =
        Platform::Physics::Raycast(ray.origin, ray.direction, settings->moveableRaycastLength, mask);
    if (!hit || !hit->collider) {
        return;
    }
    Platform::SceneObject& object = hit->collider->Owner();
    // An object that is also a hotspot with a working use button is left to that button. One whose
    // use button has nothing to run can still be dragged.
    if (Hotspot* hotspot = object.GetComponent<Hotspot>()) {
        Button* use = hotspot->GetFirstUseButton();
        if (use && (use->interaction || use->assetFile)) {
            return;
        }
    }
    DragBase* dragBase = object.GetComponent<DragBase>();
    if (!dragBase || !dragBase->CanGrab()) {
        return;
    }
    // The grab takes the point where the ray met the object, not the object's centre.
    dragBase->Grab(hit->point);
    // The next fixed step measures the camera's movement from here, so movement before the grab
    // does not pull on the object.
    lastCameraPosition = camera->GetTransform().Position();
}

bool PlayerInput::TouchIsDown(int index) {
    // A lifted finger is still listed for a frame, as ended; it holds nothing by then.
    if (index < 0 || index >= InputTouchCount()) {
        // The range is tested before the phase is read. A finger that has left the list therefore
        // counts as lifted, and so does a negative index, which stands for the pointer.
        return false;
    }
    TouchPhaseState phase = InputTouchPhase(index);
    return phase != TouchPhaseState::Ended && phase != TouchPhaseState::Canceled;
}

// Lets the object go unless every condition for keeping it holds: no forced release, still held by
// its own account, on screen, near enough to the camera, and with its pointer or finger still
// down.
void PlayerInput::AttemptRelease(HeldObjectData& data, bool force) {
    DragBase* dragBase = data.dragBase.Get();
    if (!dragBase) {
        return;
    }
    SettingsManager* settings = KickStarter::settingsManager();
    // A quarter more than the reach for grabbing, so that an object picked up at the limit does
    // not drop at the first small move away. With a ray length of 30 it is kept up to 37.5.
    float reach = settings ? settings->moveableRaycastLength * 1.25f : 0.0f;
    // An entry with a negative touch index follows the drag state, and one with an index follows
    // that finger alone. Ignoring the drag state bypasses only this test: the object still drops
    // when it leaves the screen or the reach.
    bool stillHeld = data.ignoreDragState || (data.touchIndex < 0 && dragState == DragState::Moveable) ||
                     (data.touchIndex >= 0 && TouchIsDown(data.touchIndex));
    bool keep = !force && dragBase->IsHeld() && dragBase->IsOnScreen() && dragBase->IsCloseToCamera(reach) &&
                stillHeld;
    if (!keep) {
        dragBase->LetGo(false);
    }
}

void PlayerInput::SetActiveDragElement(MenuDrag* element) {
    // While this is set, SetDragState gives the drag to the menu, unless a selected item that can
    // be dragged comes first. UpdateDragLine clears it once the handle stops.
    activeDragElement = element;
}

bool PlayerInput::IsDragMoveSpeedOverWalkThreshold() const {
    SettingsManager* settings = KickStarter::settingsManager();
    // The setting counts in tens: a threshold of 5 is passed only by a speed above 50.
    return settings && dragSpeed > settings->dragWalkThreshold * 10.0f;
}

float PlayerInput::GetDragMovementSlowDown() const {
    // Only the first object held slows the player. A reduction factor of 0.3 leaves 0.7 of the
    // speed, and with nothing held the result is 1.
    const DragBase* held = heldObjectDatas.empty() ? nullptr : heldObjectDatas.front().dragBase.Get();
    return held ? 1.0f - held->playerMovementReductionFactor : 1.0f;
}

// Decides what a held pointer drags. The first match wins, in this order: a selected item, a menu
// handle, the arrow prompts, a held object, the view, the player. The settings must exist, as they
// are used unchecked.
void PlayerInput::SetDragState() {
    DragState before = dragState;
    SettingsManager* settings = KickStarter::settingsManager();
    PlayerInteraction* interaction = KickStarter::playerInteraction();
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    bool itemSelected = inventory && InvInstance::IsValid(inventory->SelectedInstance());
    bool canDragItems = InGameplay() || CurrentState() == GameState::Paused;
    if (itemSelected && settings->inventoryDragDrop && canDragItems) {
        // With a threshold of 20, a drag of 12 is PreInventory and one of 25 is Inventory. Coming
        // back to 10 leaves it Inventory, because the branch below does not step back from that
        // state.
        if (Platform::Math::Distance(dragVector, Platform::Vector2(0.0f)) >= settings->dragDropThreshold) {
            dragState = DragState::Inventory;
        } else if (dragState != DragState::Inventory) {
            dragState = DragState::PreInventory;
        }
    } else if (activeDragElement && canDragItems) {
        dragState = DragState::Menu;
    } else if (activeArrows && settings->inputMethod == InputMethod::TouchScreen) {
        dragState = DragState::ScreenArrows;
    } else if (IsDragObjectHeld()) {
        dragState = DragState::Moveable;
    } else if (CameraIsDragged()) {
        // This may leave the state as it was, so the comparison with the earlier state has to come
        // after it.
        SetCameraDragState(*settings, interaction);
    } else {
        dragState = PlayerDragState(*settings, interaction);
    }
    // As a drag begins, the last position is brought up to the present one. Otherwise the distance
    // covered before the drag would count as its first movement and make it jump.
    if (before == DragState::None && dragState != DragState::None) {
        resetMouseDelta = true;
        lastMousePosition = unconstrainedMousePosition;
    }
}

// The form for two fingers, which can only set a drag of the player or none. Its tests repeat
// those of SetDragState up to the view's drag, so a change to the order or conditions there must
// be made here too.
void PlayerInput::SetDragStateTouchScreen() {
    SettingsManager* settings = KickStarter::settingsManager();
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    bool itemSelected = inventory && InvInstance::IsValid(inventory->SelectedInstance());
    bool canDragItems = InGameplay() || CurrentState() == GameState::Paused;
    // Whatever a single finger would drag first keeps its drag.
    if ((itemSelected && settings->inventoryDragDrop && canDragItems) ||
        (activeDragElement && canDragItems) ||
        (activeArrows && settings->inputMethod == InputMethod::TouchScreen) || IsDragObjectHeld() ||
        CameraIsDragged()) {
        return;
    }
    DragState before = dragState;
    dragState = PlayerDragState(*settings, KickStarter::playerInteraction());
    if (before == DragState::None && dragState != DragState::None) {
        resetMouseDelta = true;
        lastMousePosition = unconstrainedMousePosition;
    }
}

DragState PlayerInput::PlayerDragState(const SettingsManager& settings, PlayerInteraction* interaction) {
    // Drag and StraightToCursor steer with a held pointer on every input method, and the other
    // methods do so on a touch screen only. PointAndClick never does.
    bool dragsPlayer = settings.movementMethod == MovementMethod::Drag ||
                       settings.movementMethod == MovementMethod::StraightToCursor ||
                       (settings.movementMethod != MovementMethod::PointAndClick &&
                        settings.inputMethod == InputMethod::TouchScreen);
    // The None method needs its own test, as on a touch screen it would pass the condition above.
    if (!dragsPlayer || settings.movementMethod == MovementMethod::None || !InGameplay()) {
        return DragState::None;
    }
    // A finger on a menu works the menu: it does not also steer the player.
    PlayerMenus* menus = KickStarter::playerMenus();
    if (menus && (menus->IsMouseOverMenu() || menus->IsInteractionMenuOn())) {
        return DragState::None;
    }
    // A press over a hotspot belongs to the hotspot and does not steer the player.
    bool overHotspot = interaction && interaction->IsMouseOverHotspot();
    return overHotspot ? DragState::None : DragState::Player;
}

bool PlayerInput::CameraIsDragged() const {
    MainCamera* mainCamera = KickStarter::mainCamera();
    _Camera* attached = mainCamera ? mainCamera->attachedCamera() : nullptr;
    StateHandler* stateHandler = KickStarter::stateHandler();
    // With no state handler the cameras count as enabled.
    return attached && attached->isDragControlled && !(stateHandler && stateHandler->AreCamerasDisabled());
}

bool PlayerInput::TapWaitsForLift() const {
    // The menus' own record is of where the pointer was before this finger went down.
    PlayerMenus* menus = KickStarter::playerMenus();
    bool overMenu = menus && (menus->IsPointOverMenu(mousePosition) || menus->IsInteractionMenuOn());
    // Outside play or on a menu the press acts as the finger goes down, so this is settled before
    // the view and the hotspots are asked about.
    if (!InGameplay() || overMenu) {
        return false;
    }
    // Where a drag moves the view, a finger waits to lift even while the whole picture is in view, so that a
    // drag never walks the player, whether or not the view has room to follow it.
    if (CameraIsDragged()) {
        return true;
    }
    // Where the settings ask it, a finger put down on a hotspot uses it only once it lifts undragged, so
    // that a drag begun on a thing, as to look along the picture, does not take it.
    SettingsManager* settings = KickStarter::settingsManager();
    PlayerInteraction* interaction = KickStarter::playerInteraction();
    return settings && settings->touchUpInteractHotspots && interaction && interaction->IsMouseOverHotspot();
}

void PlayerInput::SetCameraDragState(const SettingsManager& settings, PlayerInteraction* interaction) {
    // SetDragState comes here only when no object is held, so this is a press whose object has
    // been let go. The rest of that press does not turn into a drag of the view.
    if (dragState == DragState::Moveable) {
        return;
    }
    if (interaction && interaction->IsMouseOverHotspot()) {
        // A drag that begins on a hotspot is the hotspot's, unless a tap there would only select it.
        Hotspot* selected = interaction->GetActiveHotspot();
        bool tapSelects =
            settings.interactionMethod == Tovel_InteractionMethod::ContextSensitive ||
            (settings.interactionMethod == Tovel_InteractionMethod::ChooseHotspotThenInteraction &&
             selected && selected->IsSingleInteraction());
        // Returning leaves the state untouched, so a view already being dragged goes on following
        // when the pointer passes over a hotspot.
        if (!tapSelects || !selected) {
            return;
        }
    }
    dragState = DragState::_Camera;
    // A pointer that has barely moved is still a tap, not a drag of the view.
    float frameTime = Platform::Runtime::Current().time.deltaTime;
    // It stays a tap only while it is both near its start and slow. At 0.02 seconds a frame, a
    // speed of 40 gives 0.8 and may still be a tap, while 100 gives 2 and drags at once. A locked
    // cursor skips the test, as its position does not show the movement.
    if (!cursorIsLocked && Platform::Math::Distance(GetInvertedMouse(), dragStartPosition) < TapSlop &&
        dragSpeed * frameTime <= 1.0f) {
        dragState = DragState::None;
    }
}

void PlayerInput::EnforcePreInventoryDragState() {
    SettingsManager* settings = KickStarter::settingsManager();
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    GameState state = CurrentState();
    // With a threshold of zero there is no stage before the item's drag, since any distance
    // already reaches it, so nothing is enforced.
    if (!settings || !inventory || !InvInstance::IsValid(inventory->SelectedInstance()) ||
        !settings->inventoryDragDrop || settings->dragDropThreshold <= 0.0f ||
        (!InGameplay() && state != GameState::Paused)) {
        return;
    }
    dragState = DragState::PreInventory;
    // The drag is measured afresh from here, so the pointer must travel the whole threshold before
    // the item counts as dragged.
    dragStartPosition = GetInvertedMouse();
}

void PlayerInput::UpdateActiveInputs() {
    SettingsManager* settings = KickStarter::settingsManager();
    if (!settings) {
        return;
    }
    for (ActiveInput& activeInput : settings->activeInputs) {
        // The first input that answers ends the pass, so the order in the settings is the order of
        // priority and one call accepts one input at most.
        if (activeInput.TestForInput()) {
            return;
        }
    }
}

void PlayerInput::UpdateDragLine() {
    // Zero stands for no line, and DrawDragLine relies on it.
    dragEndPosition = Platform::Vector2(0.0f);
    SettingsManager* settings = KickStarter::settingsManager();
    EventManager* events = KickStarter::eventManager();
    if (dragState == DragState::Player && settings &&
        settings->movementMethod != MovementMethod::StraightToCursor) {
        dragEndPosition = GetInvertedMouse();
        if (events) {
            events->Call_OnUpdateDragLine(dragStartPosition, dragEndPosition);
        }
    } else if (events) {
        // Sent on every call without a line as well, so that listeners learn that the line has
        // gone.
        events->Call_OnUpdateDragLine(Platform::Vector2(0.0f), Platform::Vector2(0.0f));
    }
    if (MenuDrag* handle = activeDragElement.Get()) {
        // In any mouse state other than the two below, the handle is released without being asked.
        bool release = true;
        if (mouseState == MouseState::Normal) {
            release = handle->CheckStop(GetInvertedMouse());
        } else if (mouseState == MouseState::HeldDown) {
            // Held on, the handle keeps its grip while it still moves something.
            release = !handle->DoDrag(dragVector);
        }
        if (release) {
            activeDragElement = nullptr;
        }
    }
}

void PlayerInput::UpdateDirectInput(bool isInGameplay) {
    if (!isInGameplay) {
        moveKeys = Platform::Vector2(0.0f);
    }
    ArrowPrompt* arrows = activeArrows.Get();
    SettingsManager* settings = KickStarter::settingsManager();
    if (!arrows || !settings) {
        // Direct movement is read only when no arrow prompt is active, and point-and-click has no
        // use for it.
        if (settings && settings->movementMethod != MovementMethod::PointAndClick) {
            ReadDirectMovement(*settings);
        }
        return;
    }
    if (arrows->arrowPromptType != ArrowPromptType::ClickOnly) {
        float h = InputGetAxis("Horizontal");
        // Negated so that up is negative, as it is in the drag vector, and both sources can share
        // the tests below.
        float v = -InputGetAxis("Vertical");
        if (dragState == DragState::ScreenArrows && settings->inputMethod == InputMethod::TouchScreen) {
            // Zero thresholds would divide by nothing: the drag then counts as no input.
            float scale = settings->dragRunThreshold * settings->dragWalkThreshold;
            // With thresholds of 10 and 5 the scale is 50, so a drag of 60 across gives 1.2 and
            // passes the limit of 0.95, while one of 40 gives 0.8 and does nothing.
            h = scale != 0.0f ? dragVector.x / scale : 0.0f;
            v = scale != 0.0f ? dragVector.y / scale : 0.0f;
        }
        // Keys need only a slight value, while a stick or a finger must go nearly all the way.
        float t = settings->inputMethod == InputMethod::MouseAndKeyboard ? 0.05f : 0.95f;
        if (h != 0.0f || v != 0.0f) {
            // One direction at most is taken in a call, and the horizontal is tried first: right
            // and up together go right.
            if (h > t) {
                arrows->DoRight();
            } else if (h < -t) {
                arrows->DoLeft();
            } else if (v < -t) {
                arrows->DoUp();
            } else if (v > t) {
                arrows->DoDown();
            }
        }
    }
    if (arrows->arrowPromptType != ArrowPromptType::KeyOnly && mouseState == MouseState::SingleClick) {
        Platform::Vector2 pointer = GetInvertedMouse();
        arrows->ClickAt(pointer);
    }
}

bool PlayerInput::CanDirectControlPlayer() const {
    Player* player = KickStarter::player();
    return player && !player->AllDirectionsLocked();
}

void PlayerInput::ReadDirectMovement(const SettingsManager& settings) {
    bool onTouchScreen = settings.inputMethod == InputMethod::TouchScreen;
    bool dragControlled = onTouchScreen || settings.movementMethod == MovementMethod::Drag;
    // Touch games with their own on-screen controls feed the axes, not the drag.
    bool customTouch =
        onTouchScreen && ((settings.movementMethod == MovementMethod::FirstPerson &&
                           settings.firstPersonTouchScreen == FirstPersonTouchScreen::CustomInput) ||
                          (settings.movementMethod == MovementMethod::Direct &&
                           settings.directTouchScreen == DirectTouchScreen::CustomInput));
    float h = 0.0f;
    float v = 0.0f;
    if (dragControlled && !customTouch) {
        if (dragState != DragState::None) {
            // With no drag both values stay zero. The vertical is turned round because the drag
            // vector grows downwards and the movement keys grow upwards.
            h = dragVector.x;
            v = -dragVector.y;
        }
    } else {
        h = InputGetAxis("Horizontal");
        v = InputGetAxis("Vertical");
    }
    Player* player = KickStarter::player();
    if (player) {
        // Locks are applied before the keys are limited to four or eight directions. With up
        // locked, right and up together become plain right and not a diagonal.
        if ((player->upMovementLocked && v > 0.0f) || (player->downMovementLocked && v < 0.0f)) {
            v = 0.0f;
        }
        if ((player->rightMovementLocked && h > 0.0f) || (player->leftMovementLocked && h < 0.0f)) {
            h = 0.0f;
        }
    }
    // The player is tested first because ReadRunning uses it unchecked.
    playerIsControlledRunning = player && ReadRunning(settings, dragControlled && !customTouch);
    moveKeys = CreateMoveKeys(settings, h, v);
    if (InputGetButtonDown("FlashHotspots")) {
        FlashHotspots();
    }
}

void PlayerInput::FlashHotspots() {
    StateHandler* stateHandler = KickStarter::stateHandler();
    if (!stateHandler) {
        return;
    }
    PlayerInteraction* interaction = KickStarter::playerInteraction();
    Hotspot* selected = interaction ? interaction->GetActiveHotspot() : nullptr;
    // The one under the pointer is lit already; the flash shows the others that could be used.
    stateHandler->Hotspots().ForEach([selected](Hotspot& hotspot) {
        if (&hotspot != selected && hotspot.highlight && hotspot.IsOn() && hotspot.PlayerIsWithinBoundary()) {
            hotspot.Flash();
        }
    });
}

bool PlayerInput::ReadRunning(const SettingsManager& settings, bool dragControlled) {
    Player& player = *KickStarter::player();
    // A lock decides before any input is read: AlwaysWalk walks, Free goes on to the input, and
    // any other value runs.
    switch (player.runningLocked) {
    case PlayerMoveLock::AlwaysWalk:
        return false;
    case PlayerMoveLock::Free:
        break;
    default:
        return true;
    }
    if (dragControlled) {
        // A start position of zero counts as no drag. As with walking, the threshold counts in
        // tens, so 5 asks for a speed above 50.
        return dragStartPosition != Platform::Vector2(0.0f) && dragSpeed > settings.dragRunThreshold * 10.0f;
    }
    bool running = InputGetAxis("Run") > 0.1f || InputGetButton("Run");
    if (InputGetButtonDown("ToggleRun")) {
        player.toggleRun = !player.toggleRun;
    }
    bool togglable = settings.movementMethod == MovementMethod::Direct ||
                     settings.movementMethod == MovementMethod::FirstPerson;
    // The toggle turns the button's meaning round: while it is on the player runs by default, and
    // holding Run makes them walk.
    if (togglable && settings.inputMethod != InputMethod::TouchScreen && player.toggleRun) {
        running = !running;
    }
    return running;
}

Platform::Vector2 PlayerInput::CreateMoveKeys(const SettingsManager& settings, float h, float v) {
    Platform::Vector2 keys(h, v);
    if (settings.movementMethod != MovementMethod::Direct) {
        return keys;
    }
    if (settings.limitDirectMovement == LimitDirectMovement::FourDirections) {
        // The weaker axis is dropped, so (0.8, 0.5) becomes (0.8, 0). When both are equal the
        // vertical one stays.
        if (std::fabs(h) > std::fabs(v)) {
            keys.y = 0.0f;
        } else {
            keys.x = 0.0f;
        }
    } else if (settings.limitDirectMovement == LimitDirectMovement::EightDirections &&
               (h != 0.0f || v != 0.0f)) {
        // Measured from up, counter-clockwise, and snapped to the nearest of the eight compass points.
        float angle = std::atan2(-h, v) * Platform::Math::Rad2Deg;
        if (angle < 0.0f) {
            angle += 360.0f;
        }
        // For (1, 0.3) the angle is about 287 degrees, which is 6.4 steps of 45 and rounds to 6,
        // or 270 degrees: straight right. The length of about 1.04 is kept, so only the direction
        // changes.
        float snapped = std::round(angle / 45.0f) * 45.0f * Platform::Math::Deg2Rad;
        float length = Platform::Math::Magnitude(keys);
        keys = Platform::Vector2(-std::sin(snapped), std::cos(snapped)) * length;
    }
    if (settings.directMovementType == DirectMovementType::RelativeToCamera) {
        // The movement keys must still hold the previous result here, as the new value is worked
        // out from it. The caller stores the new one only after this returns.
        keys = directMoveLerp.Update(moveKeys, keys, directMovementResponsiveness);
        if (cameraLockSnap) {
            float threshold = settings.cameraLockSnapAngleThreshold;
            bool letGo = keys == Platform::Vector2(0.0f);
            bool turned = !letGo && cameraLockSnapKeys != Platform::Vector2(0.0f) &&
                          Platform::Math::Angle(Platform::Vector3(keys.x, keys.y, 0.0f),
                                                Platform::Vector3(cameraLockSnapKeys.x, cameraLockSnapKeys.y,
                                                                  0.0f)) > threshold;
            // The snap ends when the keys come to zero or turn far enough. With a threshold of 30,
            // going from up to up and right is a turn of 45 degrees and ends it. If no keys were
            // held as it began, only the zero test can end it.
            if (letGo || turned) {
                cameraLockSnap = false;
            }
        }
    }
    return keys;
}

void PlayerInput::BeginCameraLockSnap() {
    SettingsManager* settings = KickStarter::settingsManager();
    Player* player = KickStarter::player();
    // The snap applies only to direct movement relative to the camera, in play, and a threshold of
    // zero or less turns it off.
    if (!settings || !player || !InGameplay() || settings->movementMethod != MovementMethod::Direct ||
        settings->directMovementType != DirectMovementType::RelativeToCamera ||
        settings->cameraLockSnapAngleThreshold <= 0.0f || player->IsTurning()) {
        return;
    }
    cameraLockSnap = true;
    // The direction held at this moment is what CreateMoveKeys compares later keys with.
    cameraLockSnapKeys = moveKeys;
}

// Turns the speed of each held object's pointer or finger into a force in the plane of the view.
// The force is divided by the step times 50, so a step of 0.02 seconds leaves it as it is and one
// of 0.01 doubles it.
void PlayerInput::_FixedUpdate() {
    Platform::Camera* camera = KickStarter::CameraMain();
    if (!camera) {
        return;
    }
    Platform::Transform& view = camera->GetTransform();
    Platform::Vector3 cameraMovement = view.Position() - lastCameraPosition;
    float fixedDeltaTime = static_cast<float>(Platform::Runtime::Current().time.fixedDeltaTime);
    float deltaTime = static_cast<float>(Platform::Runtime::Current().time.deltaTime);
    // A copy: a drag can run a list that lets go, which removes that object's own entry.
    std::vector<HeldObjectData> held = heldObjectDatas;
    for (HeldObjectData& data : held) {
        DragBase* dragBase = data.dragBase.Get();
        // Objects that do without the built-in input get no force here, and their stored force is
        // left alone.
        if (!dragBase || data.ignoreBuiltInDragInput) {
            continue;
        }
        Platform::Vector2 delta;
        Platform::Vector2 position;
        if (data.touchIndex < 0) {
            delta = dragBase->invertInput ? -deltaDragMouse : deltaDragMouse;
            position = mousePosition;
        } else {
            // A lifted finger drags nothing; the frame's release check lets go.
            if (!TouchIsDown(data.touchIndex)) {
                continue;
            }
            // Read per second, as the pointer's movement is, so that a finger drags as far as a mouse.
            Platform::Vector2 moved = InputTouchDeltaPosition(data.touchIndex);
            delta = deltaTime > 0.0f ? moved / deltaTime : Platform::Vector2(0.0f);
            position = InputTouchPosition(data.touchIndex);
        }
        // Movement across the screen pulls along the camera's right and movement up the screen
        // along its up, so the pull follows the view however the camera is turned.
        Platform::Vector3 force = view.Right() * delta.x + view.Up() * delta.y;
        if (dragBase->playerMovementInfluence > 0.0f) {
            // Adds the camera's own shift since the last step. An influence of 0.001 and a shift
            // of 0.01 add a force of 1.
            force += cameraMovement * dragBase->playerMovementInfluence * 100000.0f;
        }
        // A step of no time moves nothing.
        Platform::Vector3 dragForce =
            fixedDeltaTime > 0.0f ? force / (fixedDeltaTime * 50.0f) : Platform::Vector3(0.0f);
        // The loop works on a copy, so the force has to be written to the live entry for
        // GetDragForce to see it.
        for (HeldObjectData& live : heldObjectDatas) {
            if (live.dragBase.Get() == dragBase) {
                live.dragForce = dragForce;
            }
        }
        float distance = Platform::Math::Distance(view.Position(), dragBase->GetTransform().Position());
        // Comes last for the object, since this call may let it go and remove its entry.
        dragBase->ApplyDragForce(dragForce, Platform::Vector3(position.x, position.y, 0.0f), distance);
    }
    // Updated even when nothing is held, so that the next step sees only its own share of the
    // camera's movement.
    lastCameraPosition = view.Position();
}

void PlayerInput::DrawDragLine() {
    SettingsManager* settings = KickStarter::settingsManager();
    // UpdateDragLine leaves the end at zero when the player is not being dragged, so nothing is
    // drawn then.
    if (!settings || !settings->drawDragLine || dragEndPosition == Platform::Vector2(0.0f)) {
        return;
    }
    Platform::Gui::DrawLine(dragStartPosition, dragEndPosition, settings->dragLineWidth,
                            settings->dragLineColor);
}

} // namespace Tovel
