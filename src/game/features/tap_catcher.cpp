#include "game/features/tap_catcher.h"

#include "core/kick_starter.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"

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
    // A tap is used where the finger lands or, where it waits to see whether it drags, where it lifts: it
    // is used up at both, so that it neither takes a thing nor walks her, while a drag begun on the picture
    // still moves the view.
    bool taken = touch.moment == PictureTap::Moment::Press
                     ? touch.pressedOn
                     : touch.moment == PictureTap::Moment::Lift && (touch.pressedOn || IsOnPicture(touch.at));
    if (taken) {
        PictureTap::UseUp();
    }
}

bool TapCatcher::IsOnPicture(Vector2 screenPoint) const {
    Camera* view = Tovel::KickStarter::CameraMain();
    if (!view || !rend || !rend->sprite || !rend->Enabled() || rend->color.a < minAlpha) {
        return false;
    }
    Vector3 world = view->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f});
    return rend->WorldBounds().Contains({world.x, world.y});
}

} // namespace Quorrin
