#include "world/drag_base.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/cursor_manager.h"
#include "core/managers/settings_manager.h"
#include "core/state_handler.h"
#include "core/tovel_screen.h"
#include "interface/cursor/cursor_icon.h"
#include "platform/render/camera.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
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

} // namespace

void DragBase::Describe(Platform::Type<DragBase>& type) {
    FIELDS(type, interactiveBoundary, limitToCamera, invertInput, maxSpeed, playerMovementReductionFactor,
           playerMovementInfluence, allowZooming, zoomSpeed, minZoom, maxZoom, rotationFactor, showIcon,
           iconID, childrenShareLayer, offScreenRelease);
    METHODS(type, TurnOn, TurnOff);
}
DEFINE_TYPE(DragBase)

void DragBase::OnCreate() {
    Platform::SceneObject& point =
        Platform::SceneObject::Create(Owner().name + " (Grab point)", Owner().GetScene());
    grabPoint = &point.GetTransform();
}

void DragBase::OnEnable() {
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->Register(this);
    }
    Moveable::OnEnable();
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
    bool shown = toCamera == limitToCamera.Get() && isOn;
    PlaceOnLayer(LayerNamed(shown ? settings->hotspotLayer : settings->deactivatedLayer));
}

bool DragBase::IsOn(bool accountForCamera) const {
    SettingsManager* settings = Settings();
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
    return !boundary || !player || boundary->PlayerIsPresent();
}

void DragBase::Grab(Platform::Vector3 grabPosition) {
    if (Platform::Transform* point = grabPoint.Get()) {
        point->SetPosition(grabPosition);
    }
    isHeld = true;
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnGrabMoveable(this);
    }
}

void DragBase::LetGo(bool ignoreInteractions) {
    (void)ignoreInteractions;
    isHeld = false;
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnDropMoveable(this);
    }
}

void DragBase::ApplyDragForce(Platform::Vector3, Platform::Vector3, float) {}

Platform::Vector3 DragBase::GetGrabPosition() const {
    Platform::Transform* point = grabPoint.Get();
    return point ? point->Position() : GetTransform().Position();
}

bool DragBase::IsOnScreen() const {
    if (offScreenRelease == OffScreenRelease::DoNotRelease) {
        return true;
    }
    Platform::Camera* camera = KickStarter::CameraMain();
    MainCamera* main = KickStarter::mainCamera();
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
    return Platform::Math::Distance(GetGrabPosition(), camera->GetTransform().Position()) < maxDistance;
}

void DragBase::DrawGrabIcon() {
    CursorManager* cursors = KickStarter::cursorManager();
    Platform::Camera* camera = KickStarter::CameraMain();
    if (!isHeld || !showIcon || iconID < 0 || !cursors || !camera) {
        return;
    }
    CursorIcon* icon = cursors->GetCursorIconFromID(iconID);
    Platform::Vector3 screen = camera->WorldToScreenPoint(GetGrabPosition());
    // Behind the camera there is nothing to draw.
    if (!icon || screen.z <= 0.0f) {
        return;
    }
    icon->Draw({screen.x, static_cast<float>(TovelScreen::height()) - screen.y}, true);
}

void DragBase::PlaceOnLayer(int layer) {
    if (layer < 0) {
        return;
    }
    Owner().layer = layer;
    if (!childrenShareLayer) {
        return;
    }
    Platform::Transform& own = GetTransform();
    for (int i = 0; i < own.ChildCount(); i++) {
        own.Child(i)->Owner().layer = layer;
    }
}

} // namespace Tovel
