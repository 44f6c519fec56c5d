#pragma once
/// The first framework code of every scene. In a main scene it checks the managers, starts the service
/// hub, binds the hub to the state handler while enabled and, before the first frame, hands over to the
/// save system's scene start. A scene opened on top of another becomes a `SubScene` instead.

#include "platform/scene/component.h"

namespace Platform {
class Scene;
}

namespace Tovel {

class MultiSceneChecker : public Platform::Component {
    DESCRIBED(MultiSceneChecker, Platform::Component)

public:
    /// Whether the `References` asset names all eight managers; logs what is missing.
    bool TestManagerPresence();
    /// The first checker of a loaded scene, or null.
    static MultiSceneChecker* GetSceneInstance(const Platform::Scene& scene);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    void HoldSavesUntilRestored(bool hold);
    bool runStart = false;
};

} // namespace Tovel
