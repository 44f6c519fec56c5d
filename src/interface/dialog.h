#pragma once
/// Speech and subtitles: who is speaking, what, and for how long.

#include "platform/scene/component.h"

namespace Tovel {

class Dialog : public Platform::Component {
    DESCRIBED(Dialog, Platform::Component)

public:
};

} // namespace Tovel
