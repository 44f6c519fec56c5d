/*
 * Follows a target through an offset: the target's position is turned into one, SetDesired applies
 * the dead zone, after-offset, look-ahead and limits, and perspectiveOffset eases towards the
 * result. SetProjection then shows it. A perspective camera stays in place and shifts its
 * vanishing point, while an orthographic one is placed relative to originalPosition, which must
 * therefore be recorded before the camera first moves. When the orthographic size changes, the
 * limits can be worked out again from a background sprite.
 */
#include "world/cameras/game_camera_2d.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/scene_settings.h"
#include "core/vund_game.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "world/cameras/main_camera.h"
#include "world/characters/player.h"
#include "world/visuals/world_bounds.h"

#include <cmath>

namespace Tovel {

using Platform::Vector2;
using Platform::Vector3;
namespace Math = Platform::Math;

void GameCamera2D::Describe(Platform::Type<GameCamera2D>& type) {
    FIELDS(type, lockHorizontal, lockVertical, limitHorizontal, limitVertical, backgroundConstraint,
           constrainHorizontal, constrainVertical, freedom, dampSpeed, directionInfluence, afterOffset,
           doSnapping, unitSnap);
    METHODS(type, SnapToOffset, ForceRecordOriginalPosition);
}
DEFINE_TYPE(GameCamera2D)

void GameCamera2D::OnCreate() {
    // MoveCameraInstant may have run first and moved the camera; recording again would then take
    // the moved place as the origin.
    if (!haveSetOriginalPosition) {
        ForceRecordOriginalPosition();
    }
    _Camera::OnCreate();
}

void GameCamera2D::OnEnable() {
    _Camera::OnEnable();
    EventManager::OnTeleport->Subscribe(this, &GameCamera2D::OnTeleport);
    EventManager::OnUpdatePlayableScreenArea->Subscribe(this, &GameCamera2D::OnUpdatePlayableScreenArea);
}

void GameCamera2D::OnDisable() {
    _Camera::OnDisable();
    EventManager::OnTeleport->Unsubscribe(this, &GameCamera2D::OnTeleport);
    EventManager::OnUpdatePlayableScreenArea->Unsubscribe(this, &GameCamera2D::OnUpdatePlayableScreenArea);
}

void GameCamera2D::OnFirstFrame() {
    _Camera::OnFirstFrame();
    ResetTarget();
    if (Target()) {
        MoveCameraInstant();
    }
}

void GameCamera2D::OnTeleport(Platform::SceneObject* object) {
    if (object == &Owner()) {
        // An orthographic camera's offset is added to originalPosition, so without this the next
        // SetProjection would put the camera back where it stood before the teleport.
        ForceRecordOriginalPosition();
    }
}

void GameCamera2D::ForceRecordOriginalPosition() {
    originalPosition = GetTransform().Position();
    haveSetOriginalPosition = true;
}

// Switches on each call, so a change of player is picked up by the next frame. With no player the
// present target stays.
Platform::Transform* GameCamera2D::TakePlayerAsTarget() {
    if (targetIsPlayer) {
        if (Player* player = KickStarter::player()) {
            SwitchTarget(&player->GetTransform());
        }
    }
    return Target();
}

Vector2 GameCamera2D::GetOffsetForPosition(Vector3 position) {
    Platform::Camera* own = Camera();
    Platform::Transform& transform = GetTransform();
    Vector3 camera = transform.Position();
    // Scales the depth for the perspective cases and depends on the near plane. At 0.3 it is 93 -
    // 89.7 = 3.3, so a target 6.6 to the right and 10 ahead gives 6.6 / 33 = 0.2.
    float k = 93.0f - 299.0f * (own ? own->nearClipPlane : 0.3f);
    bool orthographic = own && own->orthographic;
    if (SceneSettings::IsTopDown() && !orthographic) {
        float depthToTarget = k * (position.y - camera.y);
        if (Math::Approximately(depthToTarget, 0.0f)) {
            return perspectiveOffset;
        }
        return {-(position.x - camera.x) / depthToTarget, -(position.z - camera.z) / depthToTarget};
    }
    if (orthographic) {
        Vector3 carried = transform.TransformVector({position.x, position.y, -position.z});
        return {carried.x, carried.y};
    }
    Vector3 relative = position - camera;
    float depthToTarget = k * Math::Dot(transform.Forward(), relative);
    if (Math::Approximately(depthToTarget, 0.0f)) {
        // A target in the camera's own plane has no vanishing-point shift: keep the last one.
        return perspectiveOffset;
    }
    return {Math::Dot(transform.Right(), relative) / depthToTarget,
            Math::Dot(transform.Up(), relative) / depthToTarget};
}

// The dead zone lies around the offset now in use. With that at 0 and a freedom of 0.1, a target
// at 0.3 moves the resting offset to 0.2, and one at 0.05 leaves it alone. The limits come last,
// so they also hold back the after-offset and the look-ahead.
void GameCamera2D::SetDesired() {
    Platform::Transform* followed = Target();
    if (!followed) {
        return;
    }
    Vector2 target = GetOffsetForPosition(followed->Position());
    Vector3 facing = TargetForward();
    Platform::Transform& transform = GetTransform();
    // The dead zone keeps its resting offset while the target stays inside, and the after-offset and the
    // look-ahead are added to that once, not again on every frame.
    if (target.x < perspectiveOffset.x - freedom.x) {
        restingOffset.x = target.x + freedom.x;
    } else if (target.x > perspectiveOffset.x + freedom.x) {
        restingOffset.x = target.x - freedom.x;
    }
    desiredOffset.x = restingOffset.x + afterOffset.x;
    if (directionInfluence.x != 0.0f) {
        desiredOffset.x += Math::Dot(facing, transform.Right()) * directionInfluence.x;
    }
    if (limitHorizontal) {
        desiredOffset.x = ConstrainAxis(desiredOffset.x, constrainHorizontal, false);
    }
    if (target.y < perspectiveOffset.y - freedom.y) {
        restingOffset.y = target.y + freedom.y;
    } else if (target.y > perspectiveOffset.y + freedom.y) {
        restingOffset.y = target.y - freedom.y;
    }
    desiredOffset.y = restingOffset.y + afterOffset.y;
    if (directionInfluence.y != 0.0f) {
        // Seen from above, the camera's up lies along the ground and its forward points down at
        // it, so up is the axis that matches the target's facing. Elsewhere the facing is measured
        // into the scene.
        Vector3 axis = SceneSettings::IsTopDown() ? transform.Up() : transform.Forward();
        desiredOffset.y += Math::Dot(facing, axis) * directionInfluence.y;
    }
    if (limitVertical) {
        desiredOffset.y = ConstrainAxis(desiredOffset.y, constrainVertical, false);
    }
}

void GameCamera2D::_Update() {
    Platform::Camera* own = Camera();
    // A new size shows more or less of the background, so the limits are worked out again before
    // this frame's offset is held to them.
    if (own && own->orthographicSize != lastOrthographicSize) {
        UpdateBackgroundConstraint();
    }
    Platform::Transform* followed = TakePlayerAsTarget();
    bool follows = followed && (!lockHorizontal || !lockVertical);
    if (follows) {
        SetDesired();
        if (!lockHorizontal) {
            // A locked axis keeps the offset it has, though SetDesired has worked out a value for
            // it too.
            perspectiveOffset.x = dampSpeed > 0.0f
                                      ? xLerp.Update(perspectiveOffset.x, desiredOffset.x, dampSpeed)
                                      : desiredOffset.x;
        }
        if (!lockVertical) {
            perspectiveOffset.y = dampSpeed > 0.0f
                                      ? yLerp.Update(perspectiveOffset.y, desiredOffset.y, dampSpeed)
                                      : desiredOffset.y;
        }
    } else if (own && !own->orthographic) {
        perspectiveOffset = afterOffset;
    }
    if (followed) {
        SetProjection();
    }
}

void GameCamera2D::MoveCameraInstant() {
    Platform::Transform* followed = TakePlayerAsTarget();
    if (!haveSetOriginalPosition) {
        ForceRecordOriginalPosition();
    }
    if (!lockHorizontal || !lockVertical) {
        Platform::Camera* own = Camera();
        if (followed) {
            SetDesired();
            if (!lockHorizontal) {
                perspectiveOffset.x = desiredOffset.x;
            }
            if (!lockVertical) {
                perspectiveOffset.y = desiredOffset.y;
            }
        } else if (own && own->orthographic && (limitHorizontal || limitVertical)) {
            // With nothing to follow, only the limits have a say: the camera goes back within them.
            Vector3 place = originalPosition;
            if (limitHorizontal && !lockHorizontal) {
                place.x = ConstrainAxis(place.x, constrainHorizontal, false);
            }
            if (limitVertical && !lockVertical) {
                place.y = ConstrainAxis(place.y, constrainVertical, false);
            }
            GetTransform().SetPosition(place);
        }
    }
    // As on each frame, only a target gives an offset to apply.
    if (followed) {
        SetProjection();
    }
}

Vector2 GameCamera2D::GetPerspectiveOffset() {
    if (!doSnapping || unitSnap <= 0.0f) {
        // A grid of no size snaps nothing.
        return perspectiveOffset;
    }
    // Only the returned value is snapped: 0.37 on a grid of 0.25 gives 0.25. perspectiveOffset
    // keeps its 0.37, since easing on from a rounded value would lose steps smaller than half a
    // cell.
    return {Math::Round(perspectiveOffset.x / unitSnap) * unitSnap,
            Math::Round(perspectiveOffset.y / unitSnap) * unitSnap};
}

void GameCamera2D::SetProjection() {
    Platform::Camera* own = Camera();
    Vector2 applied = GetPerspectiveOffset();
    if (own && !own->orthographic) {
        own->SetProjectionMatrix(VundGame::SetVanishingPoint(*own, applied, false));
        return;
    }
    Platform::Transform& transform = GetTransform();
    // Starts from originalPosition and not from the present place, so applying the same offset on
    // every frame does not add up.
    transform.SetPosition(originalPosition + transform.Right() * applied.x + transform.Up() * applied.y);
}

bool GameCamera2D::IsOverBackground(Vector2 point) const {
    const Platform::SpriteRenderer* background = backgroundConstraint.Get();
    return !background || WorldBounds(*background).Contains(point);
}

// Goes to the after-offset at once, past the damping, dead zone and limits, and applies it even
// without a target.
void GameCamera2D::SnapToOffset() {
    perspectiveOffset = afterOffset;
    SetProjection();
}

void GameCamera2D::SetPerspectiveOffset(Vector2 offset) {
    // Only stored here; it shows at the next SetProjection, and a damped _Update eases on from it.
    perspectiveOffset = offset;
}

namespace {

/// The range of offsets that keeps the view's edges within the background's. A view wider than the
/// background cannot keep both edges in, and then keeps them equally far out: the range closes on its
/// middle, and the background stays centred between even bands.
Vector2 EdgeLimits(float lowest, float highest) {
    // A background from -5 to 5 under a view 16 wide centred on 0 gives a lowest of 3 and a
    // highest of -3, so both ends become 0.
    if (lowest > highest) {
        float middle = (lowest + highest) * 0.5f;
        return {middle, middle};
    }
    return {lowest, highest};
}

} // namespace

void GameCamera2D::UpdateBackgroundConstraint() {
    Platform::Camera* own = Camera();
    // Stored before the early return below, so that _Update does not come back here on every frame
    // when there is nothing to work out.
    lastOrthographicSize = own ? own->orthographicSize : 0.0f;
    Platform::SpriteRenderer* background = backgroundConstraint.Get();
    bool limited = limitHorizontal || limitVertical;
    bool unlocked = !lockHorizontal || !lockVertical;
    if (!background || !own || !own->orthographic || !limited || !unlocked) {
        return;
    }
    // Measured through the real viewport, so the view's edges are those the player sees. The engine camera is
    // put back as it was, since a split-screen view may be showing it.
    bool wasEnabled = own->Enabled();
    own->SetEnabled(true);
    Platform::Rect ownRect = own->rect;
    MainCamera* mainCamera = KickStarter::mainCamera();
    if (Platform::Camera* rendering = mainCamera ? mainCamera->Camera() : nullptr) {
        // The main camera's rectangle gives the view its real proportions, which decide where the
        // corners fall. It is needed only until both corners are read.
        own->rect = rendering->rect;
    }
    Vector3 bottomLeft = own->ViewportToWorldPoint({0.0f, 0.0f, own->nearClipPlane});
    Vector3 topRight = own->ViewportToWorldPoint({1.0f, 1.0f, own->nearClipPlane});
    own->rect = ownRect;
    Vector3 centre = GetTransform().Position();
    Platform::Rect bounds = WorldBounds(*background);
    // The limits are on the offset, which the camera's place adds to where it began.
    if (limitHorizontal) {
        // Half the view added to the background's left edge and half taken from its right edge
        // give the range for the camera's centre. With a view 16 wide, a background from -20 to 20
        // and an origin at 2, that is -12 to 12, or -14 to 10 as offsets.
        constrainHorizontal =
            EdgeLimits(centre.x - bottomLeft.x + bounds.xMin(), centre.x - topRight.x + bounds.xMax()) -
            Vector2{originalPosition.x};
    }
    if (limitVertical) {
        constrainVertical =
            EdgeLimits(centre.y - bottomLeft.y + bounds.yMin(), centre.y - topRight.y + bounds.yMax()) -
            Vector2{originalPosition.y};
    }
    // Brings the camera within the new limits at once, without damping. It has to follow the
    // assignments above, because SetDesired reads them.
    MoveCameraInstant();
    own->SetEnabled(wasEnabled);
}

} // namespace Tovel
