#pragma once
/// World-space markers: hotspot icons and the arrows at doors and area exits. `UIWave` bobs a marker while
/// the player is near and fades it with distance; `DoorAreaGraphic` fades a door marker in or out on
/// request, with a looping sound that follows its alpha.

#include "game/features/cancel_source.h"
#include "platform/scene/component.h"

#include "platform/base/math.h"

#include <vector>

namespace Platform {
class AudioSource;
class SceneObject;
class SpriteRenderer;
} // namespace Platform

namespace Tovel {
class Player;
}

namespace Quorrin {

/// Bobs its marker about a start point while the player stands within `length`, fading it out with
/// distance; farther away the marker eases back to rest. The motion moves in whole pixels of the screen.
class UIWave : public Platform::Component {
    DESCRIBED(UIWave, Platform::Component)

public:
    /// Takes the marker's current place as the point the motion is built around.
    void OnChangeTransformPosition();
    void Valid() { ignore = false; }
    void InValid() { ignore = true; }

    Platform::Ref<Tovel::Player> target;
    Platform::Ref<Platform::SpriteRenderer> rend;
    bool useSwitcher = false;
    /// While `useSwitcher` is set and this object is gone, the marker does nothing.
    Platform::Ref<Platform::SceneObject> Switcher;
    float maxAlpha = 1.0f;
    Platform::Vector3 startLocalPos{0.0f};
    Platform::Vector3 startGlobalPos{0.0f};
    /// Amplitude in local units.
    Platform::Vector2 wave{0.0f, 0.1f};
    /// World distance at which closeness reaches 0; 0 or less moves always and never fades.
    float length = 5.0f;
    /// Radians per second.
    float speed = 6.0f;
    /// Bounce (absolute sine) rather than a smooth swing.
    bool isBound = true;
    /// Closeness from which the marker moves.
    float actuveThreshold = 0.5f;
    bool useAlpha = true;
    bool ignore = false;
    bool activeMotion = false;
    /// Game time at which the current motion began, so that each motion starts from phase 0.
    float activeStartTime = 0.0f;

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    bool SwitchedOff() const;
    void Rest();
    /// `offset` rounded to whole pixels of the main camera's screen, where it draws in orthographic
    /// projection: a frame in which the marker moves no whole pixel draws the same picture.
    Platform::Vector2 InScreenPixels(Platform::Vector2 offset) const;
};

/// Fades a door or area marker in or out; its sound's volume is the marker's alpha every frame.
class DoorAreaGraphic : public Platform::Component {
    DESCRIBED(DoorAreaGraphic, Platform::Component)

public:
    /// Fire-and-forget; a newer show or hide calls off the one still running.
    void ShowAreaGraphic(bool instant);
    void HideAreaGraphic(bool instant);

    /// Where the arrows of the active markers drawn at `minAlpha` or more lie, in world units, added to
    /// `into`: what the hotspots' icons keep off.
    static void AddShown(float minAlpha, std::vector<Platform::Rect>& into);

    Platform::Ref<UIWave> uiWave;
    Platform::Ref<Platform::SpriteRenderer> rend;
    /// Seconds for a full fade; 0 or less is instant.
    float fadeDuration = 0.3f;
    /// The share of the picture's width and height, about its middle, that the arrow fills; the glow
    /// round it may lie under other markers.
    float arrowShare = 0.7f;
    Platform::Ref<Platform::AudioSource> source;

protected:
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    Platform::Task<> Fade(float to, bool instant, Platform::CancellationToken token);
    UIWave* Wave();
    Platform::SpriteRenderer* Renderer();

    CancelSource cancelSource;
};

} // namespace Quorrin
