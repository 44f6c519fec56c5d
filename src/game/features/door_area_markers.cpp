/*
 * Moves and fades markers in the world. `UIWave` turns the player's distance from a stored world
 * point into closeness, which sets the sprite's alpha and decides between the wave and the way
 * back to rest. `DoorAreaGraphic` runs its fades as cancellable tasks, switching the wave off
 * before a hide and on after a completed show. Enabled door markers stand in one shared list,
 * which `AddShown` reads.
 */
#include "game/features/door_area_markers.h"

#include "core/kick_starter.h"
#include "platform/audio/audio_source.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "world/characters/player.h"

#include <algorithm>
#include <cmath>

namespace Quorrin {

using namespace Platform;

void UIWave::Describe(Type<UIWave>& type) {
    FIELDS(type, target, rend, useSwitcher, Switcher, maxAlpha, startLocalPos, startGlobalPos, wave, length,
           speed, isBound, actuveThreshold, useAlpha, ignore, activeMotion, activeStartTime);
    METHODS(type, OnChangeTransformPosition, Valid, InValid);
}
DEFINE_TYPE(UIWave)

void UIWave::OnFirstFrame() {
    rend = GetComponent<SpriteRenderer>();
    target = Tovel::KickStarter::player();
    if (!target) {
        target = Runtime::Current().FindComponent<Tovel::Player>();
    }
    if (!(useSwitcher && !Switcher)) {
        OnChangeTransformPosition();
    }
}

// The world point serves the distance test and the local one the motion, so bobbing does not shift
// the distance. Call this again after moving the marker, or the next motion puts it back at its
// old start.
void UIWave::OnChangeTransformPosition() {
    startLocalPos = GetTransform().LocalPosition();
    startGlobalPos = GetTransform().Position();
}

bool UIWave::SwitchedOff() const {
    return useSwitcher && (!Switcher || Switcher->DestroyRequested());
}

void UIWave::OnUpdate() {
    if (ignore || SwitchedOff()) {
        return;
    }
    bool wasMoving = activeMotion;
    // Set again only when the motion runs, so leaving by a return below makes the next motion
    // begin at phase 0.
    activeMotion = false;
    if (length > 0.0f) {
        // Closeness needs someone to be close to; a scene without a player leaves the marker as it is.
        if (!target) {
            return;
        }
        Vector3 position = target->GetTransform().Position();
        float distance =
            Math::Distance(Vector2(position.x, position.y), Vector2(startGlobalPos.x, startGlobalPos.y));
        // With `length` 5, a player 2.5 away gives closeness 0.5: alpha is 0.75 of `maxAlpha`, and
        // the default threshold just lets the marker move. At 4 away closeness is 0.2 and the
        // marker rests.
        float closeness = 1.0f - Math::Clamp01(distance / length);
        if (useAlpha && rend) {
            // Fully visible within the nearest third of `length`.
            rend->color.a = Math::Clamp01(closeness * 1.5f) * maxAlpha;
        }
        if (closeness < actuveThreshold) {
            Rest();
            return;
        }
    }
    activeMotion = true;
    float now = static_cast<float>(Runtime::Current().time.time);
    if (!wasMoving) {
        activeStartTime = now;
    }
    float phase = std::sin((now - activeStartTime) * speed);
    // Both forms stay between 0 and `wave`. The bounce starts at 0 and the swing at half of
    // `wave`, the same places `Rest` heads for, so a rested marker starts without a jump.
    Vector2 offset = isBound ? std::fabs(phase) * wave : phase * wave * 0.5f + wave * 0.5f;
    offset = InScreenPixels(offset);
    GetTransform().SetLocalPosition(
        {startLocalPos.x + offset.x, startLocalPos.y + offset.y, startLocalPos.z});
}

Vector2 UIWave::InScreenPixels(Vector2 offset) const {
    Camera* camera = Camera::Main();
    if (!camera || !camera->orthographic) {
        return offset;
    }
    float height = camera->PixelRect().height;
    if (height <= 0.0f || camera->orthographicSize <= 0.0f) {
        return offset;
    }
    // The offset is in the parent's units; a pixel is the same world size across and up and down.
    float pixel = 2.0f * camera->orthographicSize / height;
    // Size 5 on a screen 1000 pixels high makes a pixel 0.01 world units. Under a parent scaled by
    // 2 that is 0.005 local units, so an offset of 0.033 is 6.6 pixels and becomes 7, or 0.035.
    Vector3 scale = GetTransform().Parent() ? GetTransform().Parent()->LossyScale() : Vector3(1.0f);
    auto snap = [pixel](float value, float by) {
        if (by == 0.0f) {
            return value;
        }
        float across = pixel / std::fabs(by);
        return std::round(value / across) * across;
    };
    return {snap(offset.x, scale.x), snap(offset.y, scale.y)};
}

void UIWave::Rest() {
    Vector2 rest(startLocalPos.x, startLocalPos.y);
    if (!isBound) {
        rest += wave * 0.5f;
    }
    Vector3 current = GetTransform().LocalPosition();
    Vector2 here(current.x, current.y);
    Vector2 towards = rest - here;
    // The marker keeps its authored depth while it rests, as it does while it moves.
    if (towards.x * towards.x + towards.y * towards.y < 0.001f) {
        GetTransform().SetLocalPosition({rest.x, rest.y, startLocalPos.z});
        return;
    }
    // Each call covers a fiftieth of what remains, which alone would only creep closer; the snap
    // above ends it within about 0.03 units.
    here += towards * 0.02f;
    GetTransform().SetLocalPosition({here.x, here.y, startLocalPos.z});
}

void DoorAreaGraphic::Describe(Type<DoorAreaGraphic>& type) {
    FIELDS(type, uiWave, rend, fadeDuration, arrowShare, source);
    METHODS(type, ShowAreaGraphic, HideAreaGraphic);
}
DEFINE_TYPE(DoorAreaGraphic)

namespace {

/// The markers that are enabled; a handful a scene, changed only as its objects turn on and off.
std::vector<DoorAreaGraphic*>& EnabledMarkers() {
    static std::vector<DoorAreaGraphic*> markers;
    return markers;
}

} // namespace

void DoorAreaGraphic::AddShown(float minAlpha, std::vector<Rect>& into) {
    for (DoorAreaGraphic* marker : EnabledMarkers()) {
        SpriteRenderer* renderer = marker->Renderer();
        if (renderer && renderer->sprite && renderer->Enabled() && renderer->color.a >= minAlpha) {
            Rect drawn = renderer->WorldBounds();
            Vector2 middle = drawn.center();
            Vector2 half(drawn.width * marker->arrowShare * 0.5f, drawn.height * marker->arrowShare * 0.5f);
            into.push_back(
                Rect::MinMax(middle.x - half.x, middle.y - half.y, middle.x + half.x, middle.y + half.y));
        }
    }
}

void DoorAreaGraphic::OnEnable() {
    // Fades called off by the last disabling must not stop the ones asked for from now on.
    cancelSource.Renew();
    EnabledMarkers().push_back(this);
}

void DoorAreaGraphic::OnFirstFrame() {
    uiWave = GetComponent<UIWave>();
    rend = GetComponent<SpriteRenderer>();
}

void DoorAreaGraphic::OnUpdate() {
    if (source && Renderer()) {
        source->volume = Renderer()->color.a;
    }
}

void DoorAreaGraphic::OnDisable() {
    cancelSource.Cancel();
    // The list holds raw pointers, so a marker left in it could be read by `AddShown` after its
    // end.
    std::vector<DoorAreaGraphic*>& markers = EnabledMarkers();
    markers.erase(std::remove(markers.begin(), markers.end(), this), markers.end());
}

UIWave* DoorAreaGraphic::Wave() {
    if (!uiWave) {
        uiWave = GetComponent<UIWave>();
    }
    return uiWave.Get();
}

SpriteRenderer* DoorAreaGraphic::Renderer() {
    if (!rend) {
        rend = GetComponent<SpriteRenderer>();
    }
    return rend.Get();
}

// The wave goes off first, as with `useAlpha` it writes the same alpha on its updates and would
// undo the fade.
void DoorAreaGraphic::HideAreaGraphic(bool instant) {
    if (UIWave* wave = Wave()) {
        wave->SetEnabled(false);
    }
    CancellationToken token = cancelSource.Renew();
    StartTask(Fade(0.0f, instant, token), token);
}

void DoorAreaGraphic::ShowAreaGraphic(bool instant) {
    CancellationToken token = cancelSource.Renew();
    StartTask(Fade(1.0f, instant, token), token);
}

// Fades from the alpha the sprite has now, so reversing at 0.5 with `fadeDuration` 0.3 takes about
// 0.15 seconds.
Task<> DoorAreaGraphic::Fade(float to, bool instant, CancellationToken token) {
    SpriteRenderer* renderer = Renderer();
    if (!renderer) {
        co_return;
    }
    bool showing = to > 0.0f;
    float alpha = renderer->color.a;
    if (showing ? alpha >= 1.0f : alpha <= 0.0f) {
        co_return;
    }
    Ref<SpriteRenderer> held = renderer;
    if (!instant && fadeDuration > 0.0f) {
        while (showing ? alpha < 1.0f : alpha > 0.0f) {
            float step = Runtime::Current().time.deltaTime / fadeDuration;
            alpha += showing ? step : -step;
            held->color.a = alpha;
            co_await NextFrame();
            // During the wait a newer fade may have taken over or the sprite may have gone;
            // writing on would fight the first or touch the second.
            if (token.Cancelled() || !held) {
                co_return;
            }
        }
    }
    // The last step can pass 0 or 1; this sets the exact end, and it is the whole of an instant
    // fade.
    held->color.a = to;
    if (showing) {
        if (UIWave* wave = Wave()) {
            wave->SetEnabled(true);
        }
    }
}

} // namespace Quorrin
