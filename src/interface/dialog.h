#pragma once
/// Speech and subtitles: who is speaking, what, and for how long.

#include "platform/scene/component.h"

namespace Tovel {

class Dialog : public Platform::Component {
    DESCRIBED(Dialog, Platform::Component)

public:
    void _Update();
    void _LateUpdate();
    void KillDialog(bool stopCharacter, bool forceMenusOff);
    /// Whether any line's speech audio is playing, which ducks music and effects.
    bool AudioIsPlaying() const;
};

} // namespace Tovel
