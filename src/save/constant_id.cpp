#include "save/constant_id.h"

#include "platform/scene/scene_object.h"

namespace Tovel {

void ConstantID::Describe(Platform::Type<ConstantID>& type) {
    FIELDS(type, constantID);
}
DEFINE_TYPE(ConstantID)

ConstantID* ConstantID::GetComponent(int id) {
    // TODO(ConstantID): the registry of live identities, scenes searched as the save system says.
    (void)id;
    return nullptr;
}

int ConstantID::GetConstantID(const Platform::SceneObject* sceneObject) {
    const ConstantID* identity = sceneObject ? sceneObject->GetComponent<ConstantID>() : nullptr;
    return identity ? identity->constantID : 0;
}

} // namespace Tovel
