#pragma once
/// The integer identity of a scene object, unique within its scene and stable across saves.

#include "platform/scene/component.h"

namespace Tovel {

class ConstantID : public Platform::Component {
    DESCRIBED(ConstantID, Platform::Component)

public:
    /// The component whose `constantID` is `id`, or null.
    static ConstantID* GetComponent(int id);
    /// The constant ID of the object's component; 0 when it has none.
    static int GetConstantID(const Platform::SceneObject* sceneObject);

    int constantID = 0;
};

} // namespace Tovel
