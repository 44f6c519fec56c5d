// The canvas cursor's description and animator, kept apart from its picture: the animation and render
// headers each name a WrapMode of their own.
#include "core/kick_starter.h"
#include "data/inventory/inv_instance.h"
#include "data/runtime_inventory.h"
#include "interface/cursor/canvas_ui_cursor.h"
#include "interface/cursor/player_cursor.h"
#include "interface/input/player_input.h"
#include "platform/animation/animator.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace Tovel {

// The root canvas scaler is left out because OnEnable looks it up each time.
void CanvasUICursor::Describe(Platform::Type<CanvasUICursor>& type) {
    FIELDS(type, rawImageToControl, updateImageNativeSize, rectTransformToPosition, animator,
           cursorIDIntParameter, inventoryIDIntParameter, cursorVisibleBoolParameter, clickTriggerParameter);
}
DEFINE_TYPE(CanvasUICursor)

bool CanvasUICursor::AnimateVisibility(bool shown) {
    Platform::Animator* own = animator.Get();
    if (!own || cursorVisibleBoolParameter.empty()) {
        // An empty parameter name opts out just as a missing animator does. The false result makes
        // OnSetHardwareCursor replace the texture even when hiding.
        return false;
    }
    own->SetBool(cursorVisibleBoolParameter, shown);
    return true;
}

void CanvasUICursor::AnimateSelection() {
    Platform::Animator* own = animator.Get();
    if (!own) {
        return;
    }
    // Each parameter is skipped on its own when its name is empty, so an animator may use any
    // subset of them.
    if (!cursorIDIntParameter.empty()) {
        PlayerCursor* cursor = KickStarter::playerCursor();
        own->SetInteger(cursorIDIntParameter, cursor ? cursor->GetSelectedCursorID() : -1);
    }
    if (!inventoryIDIntParameter.empty()) {
        RuntimeInventory* inventory = KickStarter::runtimeInventory();
        // Validity is settled before ItemID is read; with no inventory or nothing valid held, the
        // animator gets -1.
        bool holding = inventory && InvInstance::IsValid(inventory->SelectedInstance());
        own->SetInteger(inventoryIDIntParameter, holding ? inventory->SelectedInstance()->ItemID() : -1);
    }
    PlayerInput* input = KickStarter::playerInput();
    // Fires on the press itself, not while the button stays down, so holding it sets the trigger
    // once.
    if (!clickTriggerParameter.empty() && input && input->InputGetMouseButtonDown(0)) {
        own->SetTrigger(clickTriggerParameter);
    }
}

} // namespace Tovel
