#pragma once
/// Steps that the kinds of drag track share: screen geometry, pushing a rigid-body draggable towards a
/// position along its track, and making its end colliders.

#include "platform/base/math.h"

namespace Platform {
class Camera;
}

namespace Tovel {

class Moveable_Drag;
enum class DragTrackDirection : int;

namespace Tracks {

/// Whether a push of `along` goes against the only direction the draggable may move in.
bool PointsAgainst(DragTrackDirection direction, float along);
Platform::Vector2 ScreenPoint(const Platform::Camera& camera, Platform::Vector3 world);
/// Degrees between two screen vectors; 0 when either has no length.
float UnsignedAngle(Platform::Vector2 from, Platform::Vector2 to);
/// Maps a pointer's screen angle about an arc's centre to a position along it: `angle` and `extent` are
/// the signed angles to the pointer and to the arc's end, from its start.
float ArcProportion(float angle, float extent, bool loops);
/// Sets the body's velocity towards the push that `force` gives at `speed`, within the draggable's speed
/// limit unless `ignoreMaxSpeed`; a body without mass is not pushed.
void PushBodyTowards(Moveable_Drag& draggable, Platform::Vector3 force, float speed, bool ignoreMaxSpeed);
/// The same for the body's spin.
void TurnBodyTowards(Moveable_Drag& draggable, Platform::Vector3 torque, float speed, bool ignoreMaxSpeed);
/// Makes the missing end colliders as copies of the framework's drag collider; false when there is none.
bool MakeEndColliders(Moveable_Drag& draggable);
/// Wraps a difference of positions along a looping track into -0.5 to 0.5.
float WrapDifference(float difference);

} // namespace Tracks
} // namespace Tovel
