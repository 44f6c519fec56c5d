#include "game/features/tap_catcher.h"

#include "core/kick_starter.h"
#include "core/state_handler.h"
#include "game/features/door_area_markers.h"
#include "interface/hotspots/hotspot.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"

#include <algorithm>

namespace Quorrin {

using namespace Platform;

void TapCatcher::Describe(Type<TapCatcher>& type) {
    FIELDS(type, minAlpha);
    // Before the frame's input is read, so that a tap taken here is no tap on what lies behind.
    type.ExecutionOrder(-1);
}
DEFINE_TYPE(TapCatcher)

void TapCatcher::OnFirstFrame() {
    rend = GetComponent<SpriteRenderer>();
}

void TapCatcher::OnUpdate() {
    PictureTap::Touch touch = tap.Read([this](Vector2 at) { return IsOnPicture(at); });
    // A tap belongs to what it was pressed on. It is used where the finger lands or, where it waits to see
    // whether it drags, where it lifts: one pressed on the picture is used up at both, so that it neither
    // takes a thing nor walks her, while a drag begun on the picture still moves the view. One pressed
    // elsewhere is left whole, though the picture, which moves with her, now lies under the finger.
    bool taken = touch.moment != PictureTap::Moment::None && touch.pressedOn;
    if (taken) {
        PictureTap::UseUp();
    }
}

bool TapCatcher::IsOnPicture(Vector2 screenPoint) {
    Camera* view = Tovel::KickStarter::CameraMain();
    if (!view || !rend || !rend->sprite || !rend->Enabled() || rend->color.a < minAlpha) {
        return false;
    }
    Vector3 world = view->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f});
    Vector2 at(world.x, world.y);
    return rend->WorldBounds().Contains(at) && !IsOnMarker(at);
}

bool TapCatcher::IsOnMarker(Vector2 worldPoint) {
    // The markers and the arrows are drawn over the picture, and what shows on top takes the tap.
    bool onMarker = false;
    if (Tovel::StateHandler* state = Tovel::KickStarter::stateHandler()) {
        state->Hotspots().ForEach([&](Tovel::Hotspot& hotspot) {
            onMarker = onMarker || (hotspot.IsOn() && hotspot.MarkerContainsPoint(worldPoint));
        });
    }
    arrows.clear();
    DoorAreaGraphic::AddShown(minAlpha, arrows);
    return onMarker || std::any_of(arrows.begin(), arrows.end(),
                                   [&](const Rect& arrow) { return arrow.Contains(worldPoint); });
}

} // namespace Quorrin
