#include "interface/dialog.h"

namespace Tovel {

void Dialog::Describe(Platform::Type<Dialog>& type) {
    // TODO(Dialog): describe the stored fields.
}
DEFINE_TYPE(Dialog)

void Dialog::_Update() {
    // TODO(Dialog): speech.
}

void Dialog::_LateUpdate() {
    // TODO(Dialog): speech after the frame's updates.
}

void Dialog::KillDialog(bool stopCharacter, bool forceMenusOff) {
    // TODO(Dialog): end every line of speech.
    (void)stopCharacter;
    (void)forceMenusOff;
}

bool Dialog::AudioIsPlaying() const {
    // TODO(Dialog): true while any line's speech audio plays.
    return false;
}

} // namespace Tovel
