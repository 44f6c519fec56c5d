#pragma once
/// Shows an object only while certain game cameras are active.

#include "platform/scene/component.h"

#include <vector>

namespace Tovel {

class _Camera;

class LimitVisibility : public Platform::Component {
    DESCRIBED(LimitVisibility, Platform::Component)

public:
    /// The single camera of older scenes; moved into the list on the first frame.
    Platform::Ref<_Camera> limitToCamera;
    std::vector<Platform::Ref<_Camera>> limitToCameras;
    bool affectChildren = false;
    bool negateEffect = false;
    bool isLockedOff = false;

    /// The per-frame step.
    void _Update();
    void SetVisibility(bool state);
    /// Moves the legacy single camera into the list, once.
    void Upgrade();
    bool IsVisible() const { return isVisible; }

protected:
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnDisable() override;

private:
    bool InList(const _Camera* camera) const;
    bool isVisible = true;
};

} // namespace Tovel
