#pragma once
/// A sound source of the framework: its category volume, fades, and the clips it plays.

#include "platform/scene/component.h"

namespace Tovel {

class Sound : public Platform::Component {
    DESCRIBED(Sound, Platform::Component)

public:
    void _Update();
    void SetMaxVolume();
    void TryDestroy();
};

} // namespace Tovel
