#pragma once
/// The cursor: its icon, visibility and drawing.

#include "platform/scene/component.h"

namespace Tovel {

class PlayerCursor : public Platform::Component {
    DESCRIBED(PlayerCursor, Platform::Component)

public:
    void UpdateCursor();
    void DrawCursor();
};

} // namespace Tovel
