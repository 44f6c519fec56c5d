/*
 * Turns the pointer's distance from the screen centre into a smoothed offset for the view. Each
 * call moves the stored offset part of the way to its goal, so a second call in the same frame
 * moves it further.
 */
#include "world/cameras/cursor_influence_camera.h"

#include "core/kick_starter.h"
#include "core/state_handler.h"
#include "core/tovel_screen.h"
#include "interface/player_input.h"
#include "platform/scene/runtime.h"

namespace Tovel {

namespace Math = Platform::Math;

void CursorInfluenceCamera::Describe(Platform::Type<CursorInfluenceCamera>& type) {
    FIELDS(type, followCursor, cursorInfluence, constrainCursorInfluenceX, limitCursorInfluenceX,
           constrainCursorInfluenceY, limitCursorInfluenceY, followCursorSpeed,
           cursorInfluenceDuringCutscenes);
}
DEFINE_TYPE(CursorInfluenceCamera)

Platform::Vector2 CursorInfluenceCamera::CreateRotationOffset() {
    // The stored offset is not cleared here, so following resumes from it when switched back on.
    if (!followCursor) {
        return {};
    }
    StateHandler* handler = KickStarter::stateHandler();
    PlayerInput* input = KickStarter::playerInput();
    bool follows =
        handler && (handler->IsInGameplay() || (cursorInfluenceDuringCutscenes && handler->IsInCutscene()));
    // Halves are taken in whole pixels; a screen narrower than two pixels has no centre to measure from.
    int halfWidth = Math::ToInt(TovelScreen::width()) / 2;
    int halfHeight = Math::ToInt(TovelScreen::height()) / 2;
    if (!follows || !input || halfWidth <= 0 || halfHeight <= 0) {
        // Holds the last offset while following is suspended, so the view does not jump back to
        // the centre.
        return actualCursorOffset;
    }
    Platform::Vector2 mouse = input->GetMousePosition();
    // Zero at the centre, -1 and 1 at the edges: with a width of 1920, a pointer at x 1440 gives
    // 0.5.
    Platform::Vector2 factor(mouse.x / static_cast<float>(halfWidth) - 1.0f,
                             mouse.y / static_cast<float>(halfHeight) - 1.0f);
    if (Math::Dot(Platform::Vector3(factor, 0.0f), Platform::Vector3(factor, 0.0f)) < 1.96f) {
        // The limits apply to this -1 to 1 factor, before cursorInfluence scales it.
        if (constrainCursorInfluenceX) {
            factor.x = Math::Clamp(factor.x, limitCursorInfluenceX.x, limitCursorInfluenceX.y);
        }
        if (constrainCursorInfluenceY) {
            factor.y = Math::Clamp(factor.y, limitCursorInfluenceY.x, limitCursorInfluenceY.y);
        }
    }
    // At speed 3, a frame of 0.02 seconds covers 6 percent of the remaining distance. The clamp
    // keeps a long frame from overshooting.
    float step = Math::Clamp01(Platform::Runtime::Current().time.deltaTime * followCursorSpeed);
    actualCursorOffset = Math::Lerp(actualCursorOffset, factor * cursorInfluence, step);
    return actualCursorOffset;
}

} // namespace Tovel
