/*
 * Draws the pointer as an image on a canvas. Two paths run side by side: a cursor event delivers a
 * texture to show, or null to hide the image, while every update passes the selection to the
 * animator and moves the rectangle to the pointer. Positions arrive in screen pixels and are
 * divided by PixelScale to become canvas units. Enabling subscribes to the event and finds the
 * scaler that PixelScale reads.
 */
#include "interface/cursor/canvas_ui_cursor.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "interface/input/player_input.h"
#include "platform/render/render_assets.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>

namespace Tovel {

void CanvasUICursor::OnEnable() {
    EventManager::OnSetHardwareCursor->Subscribe(this, &CanvasUICursor::OnSetHardwareCursor);
    // Drawn over every menu canvas.
    if (auto* canvas = Owner().GetComponentInParent<Platform::Canvas>(Platform::IncludeInactive::Yes)) {
        canvas->sortingOrder = 100;
        // Stays empty if the canvas has no scaler, and PixelScale then returns 1.
        rootCanvasScaler = canvas->Owner().GetComponent<Platform::CanvasScaler>();
    }
}

void CanvasUICursor::OnDisable() {
    EventManager::OnSetHardwareCursor->Unsubscribe(this, &CanvasUICursor::OnSetHardwareCursor);
}

void CanvasUICursor::OnSetHardwareCursor(Platform::TextureAsset* texture, Platform::Vector2) {
    Platform::RawImage* image = rawImageToControl.Get();
    if (!image) {
        return;
    }
    bool shown = texture != nullptr;
    // An animator that shows and hides the cursor keeps the last picture while it fades it out.
    if (!AnimateVisibility(shown) || shown) {
        // AnimateVisibility stands first in the condition, so the animator hears of both showing
        // and hiding. Without one, hiding stores the null texture here.
        image->texture = texture;
    }
    if (shown && updateImageNativeSize) {
        if (auto* rect = image->Owner().GetComponent<Platform::RectTransform>()) {
            rect->sizeDelta = {static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
        }
    }
    image->SetEnabled(shown);
}

// The result is screen pixels per canvas unit. For a 1920x1080 screen and an 800x600 reference,
// `wide` is 2.4 and `high` 1.8: Shrink gives 2.4, Expand 1.8, and a match of 0.5 gives 2.1.
float CanvasUICursor::PixelScale() const {
    const Platform::CanvasScaler* scaler = rootCanvasScaler.Get();
    if (!scaler || scaler->uiScaleMode != Platform::ScaleMode::ScaleWithScreenSize ||
        scaler->referenceResolution.x <= 0.0f || scaler->referenceResolution.y <= 0.0f) {
        return 1.0f;
    }
    Platform::Vector2 screen = PlayerInput::ScreenSize();
    float wide = screen.x / scaler->referenceResolution.x;
    float high = screen.y / scaler->referenceResolution.y;
    switch (scaler->screenMatchMode) {
    case Platform::ScreenMatchMode::Shrink:
        return std::max(wide, high);
    case Platform::ScreenMatchMode::Expand:
        return std::min(wide, high);
    case Platform::ScreenMatchMode::MatchWidthOrHeight:
        break;
    }
    float match = scaler->matchWidthOrHeight;
    return high * match + wide * (1.0f - match);
}

void CanvasUICursor::OnUpdate() {
    // Comes before the early return, so the animator is kept up to date even with no rectangle to
    // move.
    AnimateSelection();
    PlayerInput* input = KickStarter::playerInput();
    Platform::RectTransform* rect = rectTransformToPosition.Get();
    if (!rect || !input) {
        return;
    }
    Platform::Vector2 screen = PlayerInput::ScreenSize();
    Platform::Vector2 pointer = input->GetMousePosition();
    float scale = PixelScale();
    // The pointer from the screen's centre, in canvas units; the rectangle keeps its depth.
    Platform::Vector2 target = (pointer - screen * 0.5f) / scale;
    // Moves by the gap between target and pivot instead of assigning the target, so the anchors
    // need not be centred. At scale 2 on a 1920x1080 screen, a pointer at (1440, 540) gives the
    // target (240, 0); a pivot at (200, 0) moves 40 to the right.
    rect->anchoredPosition += target - rect->PivotInParent();
    rect->SyncTransform();
}

} // namespace Tovel
