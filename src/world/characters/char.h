#pragma once
/// A character: movement along paths, turning, animation, head turning and lip sync.

#include "platform/base/math.h"
#include "platform/scene/component.h"

#include <string>

namespace Tovel {

class Char : public Platform::Component {
    DESCRIBED(Char, Platform::Component)

public:
    virtual bool IsPlayer() const { return false; }
    std::string GetName() const;
    void _Update();
    void _LateUpdate();
    void _FixedUpdate();
    void EndPath();
    void Halt(bool haltTurning);
    void Teleport(Platform::Vector3 position, bool recalculateActivePathFind);
};

} // namespace Tovel
