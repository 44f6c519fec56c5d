#pragma once
/// Small pieces the game's screens share: reading the primary pointer, setting and fading the alpha of
/// the three kinds of picture, and changing scene the way every screen does.

#include "platform/base/math.h"
#include "platform/scene/tween.h"

#include <string>

namespace Platform {
class CanvasGroup;
class Graphic;
class SpriteRenderer;
} // namespace Platform

namespace Quorrin {

/// The primary pointer (a finger or the left mouse button) is down in this frame.
bool PointerHeld();
/// The primary pointer went down in this frame.
bool PointerTapped();

Platform::Color WithAlpha(Platform::Color color, float alpha);

void SetAlpha(Platform::Graphic& graphic, float alpha);
void SetAlpha(Platform::SpriteRenderer& sprite, float alpha);

/// Tweens the alpha alone, keeping the colour; the tween dies with its target. A zero length applies at
/// the next tween update.
Platform::Tween FadeAlpha(Platform::Graphic& graphic, float to, float duration);
Platform::Tween FadeAlpha(Platform::SpriteRenderer& sprite, float to, float duration);
Platform::Tween FadeAlpha(Platform::CanvasGroup& group, float to, float duration);

/// The global variable's value; false or 0, after an error, when it is missing.
bool GlobalBoolean(int id, bool synchronise);
int GlobalInteger(int id, bool synchronise);

/// Every screen of the flow changes scene storing the rooms' state, without a forced reload or overlay.
void ChangeScene(const std::string& name);
void ChangeScene(int buildIndex);

} // namespace Quorrin
