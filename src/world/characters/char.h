#pragma once
/// A character: movement along paths, turning, animation, head turning and lip sync.

#include "platform/base/math.h"
#include "platform/scene/component.h"

#include <string>
#include <vector>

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

    // Movement and turning, as the hotspot interactions call them.
    void MoveToPoint(Platform::Vector3 point, bool run = false, bool usePathfinding = true);
    void MoveAlongPoints(const std::vector<Platform::Vector3>& pointData, bool run,
                         bool allowUpdating = true);
    void SetLookDirection(Platform::Vector3 direction, bool isInstant);
    bool IsTurning(float threshold = 4.0f) const;
    bool IsMovingAlongPath() const;
    void StartDecelerating();
};

} // namespace Tovel
