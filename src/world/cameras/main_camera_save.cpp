/*
 * Copies the main camera's state into a PlayerData record and rebuilds it from one. Cameras are
 * stored as constant IDs, with 0 for none, and looked up again on loading. LoadData first clears
 * the present split and shake, then settles the attached camera, and restores the split last. The
 * two methods share a convention: a non-zero overlay rectangle marks an overlay box, so ordinary
 * splits write zeros there. A transition under way can survive a load, which is why LoadData notes
 * its target before it changes anything.
 */
#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/tovel_debug.h"
#include "core/vund_game.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "save/constant_id.h"
#include "save/player_data.h"
#include "save/save_system.h"
#include "world/cameras/camera.h"
#include "world/cameras/first_person_camera.h"
#include "world/cameras/main_camera.h"

namespace Tovel {

using Platform::Vector3;

namespace {

bool InFirstPerson() {
    SettingsManager* settings = KickStarter::settingsManager();
    return settings && settings->movementMethod == MovementMethod::FirstPerson;
}

/// The constant ID on a camera's object; 0 for none, reported unless a first-person camera in first-person
/// movement, which players carry and need none.
int CameraID(const _Camera* camera) {
    if (!camera) {
        return 0;
    }
    // A ConstantID component that holds 0 counts as having none.
    if (ConstantID* identity = camera->Owner().GetComponent<ConstantID>();
        identity && identity->constantID != 0) {
        return identity->constantID;
    }
    if (!(InFirstPerson() && dynamic_cast<const FirstPersonCamera*>(camera))) {
        TovelDebug::LogWarning("The camera '" + camera->Owner().name +
                                   "' has no Constant ID, so it cannot be saved.",
                               const_cast<_Camera*>(camera));
    }
    return 0;
}

// Zero is answered without a lookup, matching what CameraID returns for no camera.
_Camera* FindCamera(int id) {
    return id != 0 ? ConstantID::GetComponent<_Camera>(id) : nullptr;
}

} // namespace

PlayerData& MainCamera::SaveData(PlayerData& record) {
    // A camera not recorded is saved as no camera rather than read through an empty reference.
    record.lastNavCamera = CameraID(lastNavCamera.Get());
    record.lastNavCamera2 = CameraID(lastNavCamera2.Get());
    // When no shake is running zeros are written, which LoadData takes as nothing to restart.
    if (IsShaking()) {
        record.shakeIntensity = shakeIntensity;
        record.shakeDuration = shakeDuration;
        record.shakeEffect = static_cast<int>(shakeEffect);
    } else {
        record.shakeIntensity = 0.0f;
        record.shakeDuration = 0.0f;
        record.shakeEffect = 0;
        StopShaking();
    }
    // Starts from the main camera's own transform and swaps in the attached camera's when there is
    // one, so a save during a transition stores its destination and not a point along the way.
    Vector3 position = GetTransform().Position();
    Vector3 euler = GetTransform().EulerAngles();
    if (_Camera* camera = attached.Get()) {
        record.gameCamera = CameraID(camera);
        Platform::Scene* cameraScene = camera->Owner().GetScene();
        bool persistent = cameraScene && cameraScene->IsPersistent();
        // A camera in a persistent scene passes this check. The warning does not stop the save:
        // the ID and position are still written.
        if (cameraScene != Owner().GetScene() && !persistent) {
            TovelDebug::LogWarning("Cannot save the active camera '" + camera->Owner().name +
                                       "' as it is not in the active scene.",
                                   this);
        }
        position = camera->GetTransform().Position();
        euler = camera->GetTransform().EulerAngles();
    }
    record.mainCameraLocX = position.x;
    record.mainCameraLocY = position.y;
    record.mainCameraLocZ = position.z;
    record.mainCameraRotX = euler.x;
    record.mainCameraRotY = euler.y;
    record.mainCameraRotZ = euler.z;

    record.isSplitScreen = isSplitScreen;
    // The split details are written just for a split screen. LoadData returns before reading them
    // when the flag is false, so values left from an earlier save have no effect.
    if (isSplitScreen) {
        if (splitOrientation == CameraSplitOrientation::Overlay) {
            record.splitIsVertical = false;
            record.overlayRectX = overlayRect.x;
            record.overlayRectY = overlayRect.y;
            record.overlayRectWidth = overlayRect.width;
            record.overlayRectHeight = overlayRect.height;
            record.isTopLeftSplit = false;
            // Kept as stored files have it: the overlay's depth backup rides in the main amount.
            record.splitAmountMain = overlayDepthBackup;
            record.splitAmountOther = 0.0f;
        } else {
            // Zeros tell LoadData that this is a plain split and not an overlay box.
            record.overlayRectX = record.overlayRectY = record.overlayRectWidth = record.overlayRectHeight =
                0.0f;
            record.splitIsVertical = splitOrientation == CameraSplitOrientation::Vertical;
            record.isTopLeftSplit = isTopLeftSplit;
            record.splitAmountMain = splitAmountMain;
            record.splitAmountOther = splitAmountOther;
        }
        record.splitCameraID = splitCamera ? CameraID(splitCamera.Get()) : 0;
    }
    return record;
}

void MainCamera::LoadData(const PlayerData& record, bool snapCamera) {
    // Taken first, because the calls below can change the timer or the attached camera.
    _Camera* transitioningTo = transitionTimer > 0.0f ? attached.Get() : nullptr;
    // The old split goes before the record is looked at, so a record without a split leaves the
    // screen whole.
    if (isSplitScreen) {
        RemoveSplitScreen();
    }
    StopShaking();
    if (record.shakeIntensity > 0.0f && record.shakeDuration > 0.0f) {
        Shake(record.shakeIntensity, record.shakeDuration,
              static_cast<CameraShakeEffect>(record.shakeEffect));
    }

    SaveSystem* saveSystem = KickStarter::saveSystem();
    bool loadingGame = saveSystem && saveSystem->loadingGame() != LoadingGame::No;
    _Camera* saved = FindCamera(record.gameCamera);
    bool snapped = false;
    // With no camera to restore, the attached one stays unless movement is first-person.
    if (!saved) {
        if (InFirstPerson()) {
            SetFirstPerson();
        }
    } else if (saved == attached.Get() && !snapCamera) {
        // A running transition to this very camera goes on; re-attaching it at once would end it.
        bool continues = !loadingGame && transitioningTo == saved;
        if (!continues) {
            SetGameCamera(saved, 0.0f, MoveMethod::Linear, nullptr, false, false);
        }
    } else {
        saved->MoveCameraInstant();
        SetGameCamera(saved, 0.0f, MoveMethod::Linear, nullptr, false, true);
        // Rules out continuing a transition from before the load, so ResetMoving and
        // SnapToAttached both run below.
        snapped = true;
    }
    lastNavCamera = FindCamera(record.lastNavCamera);
    lastNavCamera2 = FindCamera(record.lastNavCamera2);

    // With a transition to the saved camera running, snapCamera false and no game loading, this is
    // true and the movement carries on untouched. While a game loads it is false, and the camera
    // arrives at once.
    bool continues = !snapped && !loadingGame && transitioningTo && transitioningTo == attached.Get();
    if (!continues) {
        ResetMoving();
    }
    SettingsManager* settings = KickStarter::settingsManager();
    if (settings && settings->playerSwitching == PlayerSwitching::DoNotAllow) {
        // The stored pose goes in before SnapToAttached, so that an attached camera has the last
        // word when it is snapped to.
        GetTransform().SetPosition({record.mainCameraLocX, record.mainCameraLocY, record.mainCameraLocZ});
        GetTransform().SetEulerAngles({record.mainCameraRotX, record.mainCameraRotY, record.mainCameraRotZ});
        ResetProjection();
    }
    if (!continues) {
        SnapToAttached();
    }

    if (!record.isSplitScreen) {
        return;
    }
    _Camera* other = FindCamera(record.splitCameraID);
    if (!other) {
        // The second view is gone: the screen stays whole rather than split around nothing.
        return;
    }
    splitCamera = other;
    // A box at 0.6, 0.1 sized 0.3 by 0.3 sums to 1.3 and counts as an overlay; the zeros of a
    // plain split sum to 0. Absolute values stop a negative position from cancelling out a size.
    bool isBox = std::abs(record.overlayRectX) + std::abs(record.overlayRectY) +
                     std::abs(record.overlayRectWidth) + std::abs(record.overlayRectHeight) >
                 Platform::Math::Epsilon;
    if (!isBox) {
        isSplitScreen = true;
        isTopLeftSplit = record.isTopLeftSplit;
        splitOrientation =
            record.splitIsVertical ? CameraSplitOrientation::Vertical : CameraSplitOrientation::Horizontal;
        splitAmountMain = record.splitAmountMain;
        splitAmountOther = record.splitAmountOther;
        other->SetSplitScreen();
        // The split fields must be set by now: SetCameraRect asks ViewportRect, which turns to the
        // split rectangle when isSplitScreen is true.
        SetCameraRect();
        CalculateMidBorderRect();
        return;
    }
    Platform::Rect box{record.overlayRectX, record.overlayRectY, record.overlayRectWidth,
                       record.overlayRectHeight};
    SetBoxOverlay(other, attached.Get(), box, false);
}

} // namespace Tovel
