#pragma once
/// Tweens of the retained UI that the game's screens share: fades of canvas groups and graphics, slides of
/// anchored positions and sizes, and moves along the world's vertical axis. Each dies with its target.

#include "platform/scene/tween.h"

namespace Platform {
class CanvasGroup;
class Graphic;
class RectTransform;
} // namespace Platform

namespace Quorrin {

Platform::Tween TweenAlpha(Platform::CanvasGroup& group, float to, float duration);
Platform::Tween TweenAlpha(Platform::Graphic& graphic, float to, float duration);
Platform::Tween TweenAnchoredX(Platform::RectTransform& rect, float to, float duration);
Platform::Tween TweenSizeDelta(Platform::RectTransform& rect, Platform::Vector2 to, float duration);
/// Moves the rectangle until its pivot sits at world height `to`.
Platform::Tween TweenWorldY(Platform::RectTransform& rect, float to, float duration);

/// The world position of the rectangle's pivot.
Platform::Vector3 WorldPosition(const Platform::RectTransform& rect);
/// Moves the rectangle by `offset` world units along the vertical axis, through its anchored position.
void MoveWorldY(Platform::RectTransform& rect, float offset);

} // namespace Quorrin
