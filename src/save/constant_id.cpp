#include "save/constant_id.h"

#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"

namespace Tovel {

void ConstantID::Describe(Platform::Type<ConstantID>& type) {
    FIELDS(type, constantID);
}
DEFINE_TYPE(ConstantID)

// TODO(ConstantID): the registry of identities kept by the save system.
Platform::SceneObject* ConstantID::GetObject(int id, Platform::Scene* scene) {
    if (id == 0 || !Platform::Runtime::Exists()) {
        return nullptr;
    }
    for (ConstantID* candidate : Platform::Runtime::Current().FindComponents<ConstantID>(true)) {
        if (candidate->constantID == id && (!scene || candidate->GetScene() == scene)) {
            return &candidate->Owner();
        }
    }
    return nullptr;
}

int ConstantID::Of(const Platform::SceneObject* object) {
    const ConstantID* identity = object ? object->GetComponent<ConstantID>() : nullptr;
    return identity ? identity->constantID : 0;
}

} // namespace Tovel
