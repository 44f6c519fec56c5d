/*
 * Answers from the left mouse button first, and from touch 0 only when that button is up.
 */
#include "game/features/primary_pointer.h"

#include "platform/input/input_service.h"

namespace Quorrin {

using namespace Platform;

bool PrimaryPointerHeld() {
    InputState* input = InputService::Current();
    if (!input) {
        return false;
    }
    if (input->GetMouseButton(0)) {
        return true;
    }
    if (input->TouchCount() == 0) {
        return false;
    }
    // A finger that has just lifted can still be listed, so the count alone does not prove a hold.
    TouchPhase phase = input->GetTouch(0).phase;
    return phase != TouchPhase::Ended && phase != TouchPhase::Canceled;
}

} // namespace Quorrin
