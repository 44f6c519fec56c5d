#pragma once
/// The integer identity of a scene object, unique within its scene; saved objects are keyed by it.

#include "platform/scene/component.h"

namespace Platform {
class SceneObject;
class Scene;
} // namespace Platform

namespace Tovel {

class ConstantID : public Platform::Component {
    DESCRIBED(ConstantID, Platform::Component)

public:
    int constantID = 0;

    // TODO(ConstantID): the registry of identities kept by the save system.
    /// The object carrying that number, in `scene` when one is given, else in any loaded scene; none for 0.
    static Platform::SceneObject* GetObject(int id, Platform::Scene* scene = nullptr);
    /// The object's number, or 0 when it carries none.
    static int Of(const Platform::SceneObject* object);
};

} // namespace Tovel
