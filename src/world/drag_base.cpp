/*
 * Gives draggable scene objects their shared behaviour: being switched on and off, held, zoomed,
 * heard and kept from colliding with chosen things. Availability is shown by the object's layer,
 * while isOn remembers what was asked for, so an object limited to one camera can leave the
 * hotspot layer and come back. A grab places the grab point, marks the object held, raises the
 * body's drags and then tells listeners. Managers, player and camera are looked up at each use and
 * may be absent, in which case most steps are skipped.
 */
#include "world/drag_base.h"

#include "actions/action_list.h"
#include "actions/action_list_asset.h"
#include "actions/action_list_asset_manager.h"
#include "actions/action_list_kinds.h"
#include "actions/action_list_manager.h"
#include "actions/action_parameter.h"
#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/cursor_manager.h"
#include "core/managers/settings_manager.h"
#include "core/state_handler.h"
#include "core/tovel_debug.h"
#include "core/tovel_screen.h"
#include "interface/cursor/cursor_icon.h"
#include "interface/input/player_input.h"
#include "interface/sound.h"
#include "platform/audio/audio_assets.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "save/constant_id.h"
#include "world/boundaries/interactive_boundary.h"
#include "world/cameras/camera.h"
#include "world/cameras/main_camera.h"
#include "world/characters/player.h"

namespace Tovel {

namespace {

int LayerNamed(const std::string& name) {
    return Platform::Runtime::Current().LayerFromName(name);
}

SettingsManager* Settings() {
    return KickStarter::settingsManager();
}

float DeltaTime() {
    return Platform::Runtime::Current().time.deltaTime;
}

} // namespace

// Walks the hierarchy of each loaded scene, inactive objects included, so the cost grows with the
// scenes' size.
std::vector<Platform::Collider*> SceneColliders() {
    std::vector<Platform::Collider*> colliders;
    for (Platform::Scene* scene : Platform::Runtime::Current().Scenes().LoadedScenes()) {
        for (Platform::SceneObject* root : scene->RootObjects()) {
            std::vector<Platform::Collider*> found =
                root->GetComponentsInChildren<Platform::Collider>(Platform::IncludeInactive::Yes);
            colliders.insert(colliders.end(), found.begin(), found.end());
        }
    }
    return colliders;
}

void DragBase::Describe(Platform::Type<DragBase>& type) {
    FIELDS(type, interactiveBoundary, limitToCamera, invertInput, maxSpeed, playerMovementReductionFactor,
           playerMovementInfluence, allowZooming, zoomSpeed, minZoom, maxZoom, rotationFactor, showIcon,
           iconID, ignoreMoveableRigidbodies, ignorePlayerCollider, childrenShareLayer, offScreenRelease,
           speedFactor, moveSoundClip, collideSoundClip, slideSoundThreshold, slidePitchFactor,
           onlyPlayLowerCollisionSound, collideSound, moveSound);
    METHODS(type, TurnOn, TurnOff);
}
DEFINE_TYPE(DragBase)

void DragBase::OnCreate() {
    // A separate object marks the spot that was grabbed, which is seldom the object's own origin.
    // BeginHold moves it and GetGrabPosition reads it.
    Platform::SceneObject& point =
        Platform::SceneObject::Create(Owner().name + " (Grab point)", Owner().GetScene());
    grabPoint = &point.GetTransform();
    Sound* own = Owner().GetComponent<Sound>();
    // Both sounds may fall back to the same component, or stay null if the object has none; the
    // play methods check for that.
    if (!collideSound) {
        collideSound = own;
    }
    if (!moveSound) {
        moveSound = own;
    }
}

void DragBase::OnEnable() {
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->Register(this);
    }
    Moveable::OnEnable();
    // Paired with the unsubscription in OnDisable, so a disabled object does not change layer on a
    // camera switch.
    EventManager::OnSwitchCamera->Subscribe(this, &DragBase::OnSwitchCamera);
}

void DragBase::OnDisable() {
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->Unregister(this);
    }
    Moveable::OnDisable();
    EventManager::OnSwitchCamera->Unsubscribe(this, &DragBase::OnSwitchCamera);
}

void DragBase::OnFirstFrame() {
    // The state handler may have started after this was enabled; its set takes each object once.
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->Register(this);
    }
}

void DragBase::OnSwitchCamera(_Camera*, _Camera* toCamera, float) {
    SettingsManager* settings = Settings();
    if (!limitToCamera || !toCamera || !settings) {
        return;
    }
    // The isOn test keeps an object that was turned off from reappearing when its camera becomes
    // active.
    bool shown = toCamera == limitToCamera.Get() && isOn;
    PlaceOnLayer(LayerNamed(shown ? settings->hotspotLayer : settings->deactivatedLayer));
}

bool DragBase::IsOn(bool accountForCamera) const {
    SettingsManager* settings = Settings();
    // The deactivated layer alone does not mean off, since an object waiting for its camera sits
    // there too with isOn still true. Such an object counts as on unless the camera is taken into
    // account.
    if (settings && Owner().layer == LayerNamed(settings->deactivatedLayer) && !isOn) {
        return false;
    }
    MainCamera* camera = KickStarter::mainCamera();
    if (accountForCamera && limitToCamera && camera) {
        return camera->attachedCamera() == limitToCamera.Get();
    }
    return true;
}

void DragBase::TurnOn(bool manualSet) {
    SettingsManager* settings = Settings();
    if (!settings) {
        return;
    }
    PlaceOnLayer(LayerNamed(settings->hotspotLayer));
    // Without manualSet just the layer changes and isOn keeps its value, which later camera
    // switches go by.
    if (manualSet) {
        isOn = true;
    }
    MainCamera* camera = KickStarter::mainCamera();
    // On, but waiting for its camera.
    if (camera && limitToCamera && camera->attachedCamera() != limitToCamera.Get()) {
        PlaceOnLayer(LayerNamed(settings->deactivatedLayer));
    }
}

void DragBase::TurnOff(bool manualSet) {
    if (SettingsManager* settings = Settings()) {
        PlaceOnLayer(LayerNamed(settings->deactivatedLayer));
    }
    // With isOn left true, a switch to the limiting camera puts the object back on the hotspot
    // layer.
    if (manualSet) {
        isOn = false;
    }
}

bool DragBase::CanGrab() const {
    return IsOn(true) && PlayerIsWithinBoundary();
}

bool DragBase::PlayerIsWithinBoundary() const {
    InteractiveBoundary* boundary = interactiveBoundary.Get();
    Player* player = KickStarter::player();
    // No boundary means no restriction, and without a player there is nobody to restrict.
    return !boundary || !player || boundary->PlayerIsPresent();
}

void DragBase::Grab(Platform::Vector3 grabPosition) {
    // The order matters to listeners: by the time the grab is announced, the grab point, the held
    // flag and the drags are all in place.
    BeginHold(grabPosition);
    HoldBodyDrags();
    AnnounceGrab();
}

void DragBase::BeginHold(Platform::Vector3 grabPosition) {
    if (Platform::Transform* point = grabPoint.Get()) {
        point->SetPosition(grabPosition);
    }
    isHeld = true;
}

void DragBase::AnnounceGrab() {
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnGrabMoveable(this);
    }
}

void DragBase::HoldBodyDrags() {
    Platform::Rigidbody* body = Body();
    if (!body) {
        return;
    }
    // The body's own drags are saved before the heavier ones go on. A second call without a
    // restore in between would save 20 as the original and lose the real values.
    originalDrag = body->drag;
    originalAngularDrag = body->angularDrag;
    body->drag = 20.0f;
    body->angularDrag = 20.0f;
}

// Needs an earlier HoldBodyDrags, which fills in the saved values. LetGo does not call this, so
// whatever ends the hold has to.
void DragBase::RestoreBodyDrags() {
    if (Platform::Rigidbody* body = Body()) {
        body->drag = originalDrag;
        body->angularDrag = originalAngularDrag;
    }
}

Platform::Rigidbody* DragBase::Body() const {
    return Owner().GetComponent<Platform::Rigidbody>();
}

void DragBase::LetGo(bool ignoreInteractions) {
    (void)ignoreInteractions;
    // Cleared before the event, so listeners already find the object released.
    isHeld = false;
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnDropMoveable(this);
    }
}

void DragBase::ApplyDragForce(Platform::Vector3, Platform::Vector3, float) {}

Platform::Vector3 DragBase::GetGrabPosition() const {
    Platform::Transform* point = grabPoint.Get();
    // Falls back to the object's own position if the grab point is gone.
    return point ? point->Position() : GetTransform().Position();
}

bool DragBase::IsOnScreen() const {
    if (offScreenRelease == OffScreenRelease::DoNotRelease) {
        return true;
    }
    Platform::Camera* camera = KickStarter::CameraMain();
    MainCamera* main = KickStarter::mainCamera();
    // Without a camera the answer is yes, so a missing camera does not count as a reason to let
    // go.
    if (!camera || !main) {
        return true;
    }
    Platform::Vector3 point =
        offScreenRelease == OffScreenRelease::GrabPoint ? GetGrabPosition() : GetTransform().Position();
    Platform::Vector3 screen = camera->WorldToScreenPoint(point);
    return main->GetPlayableScreenArea(false).Contains({screen.x, screen.y});
}

bool DragBase::IsCloseToCamera(float maxDistance) const {
    Platform::Camera* camera = KickStarter::CameraMain();
    if (!camera) {
        return true;
    }
    // The distance is taken from the grab point, not the object's origin, and one exactly at the
    // limit counts as too far.
    return Platform::Math::Distance(GetGrabPosition(), camera->GetTransform().Position()) < maxDistance;
}

void DragBase::DrawGrabIcon() {
    CursorManager* cursors = KickStarter::cursorManager();
    Platform::Camera* camera = KickStarter::CameraMain();
    if (!isHeld || !showIcon || iconID < 0 || !cursors || !camera) {
        return;
    }
    CursorIcon* icon = GetMainIcon();
    Platform::Vector3 screen = camera->WorldToScreenPoint(GetGrabPosition());
    // Behind the camera there is nothing to draw.
    if (!icon || screen.z <= 0.0f) {
        return;
    }
    DrawIconAt(*icon, screen);
}

void DragBase::DrawIconAt(CursorIcon& icon, Platform::Vector3 screen) {
    // Screen points count up from the bottom, while the icon is drawn from the top. On a screen
    // 1080 high, a y of 200 becomes 880.
    icon.Draw({screen.x, static_cast<float>(TovelScreen::height()) - screen.y}, true);
}

void DragBase::RunList(ActionListSource source, Cutscene* cutscene, ActionListAsset* asset, int parameterID,
                       bool notWhileRunning) {
    SettingsManager* settings = Settings();
    // Tested by layer and not by isOn, so an object waiting for its camera runs no list either.
    if (settings && Owner().layer == LayerNamed(settings->deactivatedLayer)) {
        return;
    }
    if (source == ActionListSource::AssetFile) {
        ActionListAssetManager* running = KickStarter::actionListAssetManager();
        // With notWhileRunning, a list already under way is neither restarted nor handed a new
        // parameter value.
        if (!asset || (notWhileRunning && running && running->IsListRunning(asset))) {
            return;
        }
        // The parameter is filled in before the list starts, so that its first actions already see
        // this object. An asset lives outside the scene, so the object's constant ID goes along
        // with the reference.
        PassToParameter(asset->GetParameter(parameterID), parameterID, true);
        asset->Interact();
        return;
    }
    if (!cutscene || (notWhileRunning && ActionListManager::IsListRunning(cutscene))) {
        return;
    }
    PassToParameter(cutscene->GetParameter(parameterID), parameterID, false);
    cutscene->Interact();
}

void DragBase::PassToParameter(ActionParameter* parameter, int parameterID, bool byConstantID) {
    // A negative ID means no parameter was chosen. One of another type is left untouched, as it
    // could not hold an object.
    if (parameterID < 0 || !parameter || parameter->parameterType != ParameterType::SceneObject) {
        return;
    }
    if (!byConstantID) {
        parameter->SetValue(&Owner());
        return;
    }
    ConstantID* id = Owner().GetComponent<ConstantID>();
    // A missing ID brings a warning but does not stop the call: the object is still passed, with 0
    // as its ID.
    if (!id) {
        TovelDebug::LogWarning("Cannot set the value of parameter " + std::to_string(parameterID) + " ('" +
                                   parameter->label + "') as " + Owner().name +
                                   " has no Constant ID component.",
                               this);
    }
    parameter->SetValue(&Owner(), id ? id->constantID : 0);
}

void DragBase::PlayMoveSound(float speed) {
    if (!moveSound) {
        return;
    }
    Platform::AudioSource* source = moveSound->audioSource();
    // Pitch follows the speed gradually and its target is capped at 1. With a factor of 0.5, a
    // speed of 1 and a frame of 0.02 s, it covers 0.06 of the gap, going from 1 to 0.97. A factor
    // of 0 leaves the pitch alone.
    if (slidePitchFactor > 0.0f && source) {
        source->pitch =
            Platform::Math::Lerp(source->pitch, std::min(1.0f, slidePitchFactor * speed), DeltaTime() * 3.0f);
    }
    if (speed > slideSoundThreshold) {
        // Checked each time, so a slide lasting many frames does not restart its sound on each of
        // them.
        if (moveSoundClip && !moveSound->IsPlaying()) {
            moveSound->Play(moveSoundClip.Get(), true, 0);
        }
    } else if (moveSound->IsPlaying() && !moveSound->IsFadingOut()) {
        // A fade already under way is left to finish; starting it again each frame would hold it up.
        moveSound->FadeOut(0.2f);
    }
}

void DragBase::PlayCollideSound() {
    // Contacts reported at time zero, when objects may simply start out touching, make no sound.
    if (collideSound && collideSoundClip && Platform::Runtime::Current().time.time > 0.0) {
        collideSound->Play(collideSoundClip.Get(), false, 0);
    }
}

void DragBase::BaseOnCollisionEnter(const Platform::Collider& other) {
    Player* player = KickStarter::player();
    // Contacts with the player's own object are not counted. The comparison is by object, so a
    // collider on one of the player's children does count.
    if (player && &other.Owner() != &player->Owner()) {
        numCollisions++;
        PlayCollideSound();
    }
}

void DragBase::BaseOnCollisionExit(const Platform::Collider& other) {
    Player* player = KickStarter::player();
    // The same test as on entry, so that each contact counted there is taken off again here.
    if (player && &other.Owner() != &player->Owner()) {
        numCollisions--;
    }
}

void DragBase::UpdateZoom() {
    PlayerInput* input = KickStarter::playerInput();
    Platform::Camera* camera = KickStarter::CameraMain();
    if (!input || !camera) {
        return;
    }
    float zoom = input->InputGetAxis("ZoomMoveable");
    // Zoom moves the object along the line from the camera through it: positive input pushes it
    // away, negative draws it in.
    Platform::Vector3 offset = GetTransform().Position() - camera->GetTransform().Position();
    float distance = Platform::Math::Magnitude(offset);
    // At zero distance the line has no direction, and the division below would fail.
    if (zoom == 0.0f || distance <= 0.0f) {
        return;
    }
    Platform::Vector3 direction = offset / distance;
    // Within one unit of a limit the push shrinks with the room left, so the object slows instead
    // of stopping dead. With minZoom 1 and a distance of 1.4, drawing in works at 0.4 strength;
    // beyond the limit it is 0.
    if (zoom < 0.0f && distance - minZoom < 1.0f) {
        direction *= std::max(distance - minZoom, 0.0f);
    } else if (zoom > 0.0f && maxZoom - distance < 1.0f) {
        direction *= std::max(maxZoom - distance, 0.0f);
    }
    // Just the limit being approached is tested, so an object that is already too close can still
    // be pushed away.
    bool allowed = zoom < 0.0f ? distance >= minZoom : distance <= maxZoom;
    Platform::Rigidbody* body = Body();
    if (!body) {
        if (allowed) {
            // Without a body the step is scaled by frame time here. A force is not, because the
            // physics step applies it over time.
            GetTransform().SetPosition(GetTransform().Position() +
                                       direction * zoom * zoomSpeed * DeltaTime());
        }
        return;
    }
    if (allowed) {
        body->AddForce(direction * zoom * zoomSpeed);
    } else {
        body->AddForce(-direction * zoom * zoomSpeed);
        // Clearing the velocity keeps momentum from carrying the body further past the limit.
        body->SetVelocity(Platform::Vector3(0.0f));
    }
}

void DragBase::LimitZoom() {
    Platform::Camera* camera = KickStarter::CameraMain();
    if (!camera) {
        return;
    }
    Platform::Vector3 eye = camera->GetTransform().Position();
    Platform::Vector3 offset = GetTransform().Position() - eye;
    // At the camera itself there is no direction to scale along.
    if (distanceToCamera <= 0.0f || Platform::Math::Magnitude(offset) <= 0.0f) {
        return;
    }
    // The offset is scaled by a ratio, so the object keeps its direction from the camera. At
    // distance 10 with maxZoom 8 it is multiplied by 0.8 and ends at 8. This holds only if
    // distanceToCamera matches the current distance when the method is called.
    if (distanceToCamera < minZoom) {
        GetTransform().SetPosition(eye + offset * (minZoom / distanceToCamera));
    } else if (distanceToCamera > maxZoom) {
        GetTransform().SetPosition(eye + offset * (maxZoom / distanceToCamera));
    }
}

void DragBase::LimitCollisions() {
    std::vector<Platform::Collider*> own =
        Owner().GetComponentsInChildren<Platform::Collider>(Platform::IncludeInactive::Yes);
    // Triggers are left out, so they go on detecting the object's other parts, the player and
    // other moveables.
    std::erase_if(own, [](Platform::Collider* collider) { return collider->isTrigger; });
    for (size_t i = 0; i < own.size(); i++) {
        // Starting at i + 1 takes each pair once and never pairs a collider with itself; four
        // colliders make six pairs.
        for (size_t j = i + 1; j < own.size(); j++) {
            Platform::Physics::IgnoreCollision(*own[i], *own[j]);
        }
    }
    auto ignoreAll = [&own](const std::vector<Platform::Collider*>& others) {
        for (Platform::Collider* other : others) {
            for (Platform::Collider* mine : own) {
                Platform::Physics::IgnoreCollision(*other, *mine);
            }
        }
    };
    Player* player = KickStarter::player();
    if (ignorePlayerCollider && player) {
        ignoreAll(
            player->Owner().GetComponentsInChildren<Platform::Collider>(Platform::IncludeInactive::Yes));
    }
    if (!ignoreMoveableRigidbodies) {
        return;
    }
    std::vector<Platform::Collider*> movers;
    // The scan covers the scenes as they are at this moment, so objects added later keep colliding
    // unless it is run again.
    for (Platform::Collider* collider : SceneColliders()) {
        Platform::SceneObject& object = collider->Owner();
        // The body and the Moveable must sit on the collider's own object. A collider on a child
        // without them is not included.
        if (&object != &Owner() && object.GetComponent<Platform::Rigidbody>() &&
            object.GetComponent<Moveable>()) {
            movers.push_back(collider);
        }
    }
    ignoreAll(movers);
}

CursorIcon* DragBase::GetMainIcon() const {
    CursorManager* cursors = KickStarter::cursorManager();
    // Null stands for no icon, whether none was chosen or there is no cursor manager; DrawGrabIcon
    // then draws nothing.
    if (iconID < 0 || !cursors) {
        return nullptr;
    }
    return cursors->GetCursorIconFromID(iconID);
}

void DragBase::PlaceOnLayer(int layer) {
    // A negative number is not a usable layer, so the object stays where it is.
    if (layer < 0) {
        return;
    }
    Owner().layer = layer;
    if (!childrenShareLayer) {
        return;
    }
    Platform::Transform& own = GetTransform();
    // Direct children follow, but deeper descendants keep their layers.
    for (int i = 0; i < own.ChildCount(); i++) {
        own.Child(i)->Owner().layer = layer;
    }
}

} // namespace Tovel
