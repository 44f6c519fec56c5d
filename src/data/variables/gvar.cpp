#include "data/variables/gvar.h"

#include "platform/scene/scene_object.h"

namespace Tovel {

void GVar::Describe(Platform::Type<GVar>& type) {
    FIELDS(type, label, id, type, val, floatVal, textVal, sceneObjectVal, objectVal, popUps, vector3Val);
}

// TODO(GVar): the full variable with links, translations and change notices.
void GVar::SetIntegerValue(int value) {
    if (type == VariableType::PopUp) {
        value = value < 0 ? 0 : (value > GetNumPopUpValues() - 1 ? GetNumPopUpValues() - 1 : value);
    }
    val = value;
}

Platform::SceneObject* GVar::SceneObjectValue() const {
    return sceneObjectVal.Get();
}

void GVar::SetSceneObjectValue(Platform::SceneObject* value) {
    sceneObjectVal = value;
}

void GVar::BackupValue() {
    backupVal = val;
    backupFloatVal = floatVal;
}

void GVar::RestoreBackupValue() {
    val = backupVal;
    floatVal = backupFloatVal;
}

void GVar::CopyFromVariable(GVar& source, VariableLocation location) {
    val = source.val;
    floatVal = source.floatVal;
    textVal = source.textVal;
    vector3Val = source.vector3Val;
    sceneObjectVal = source.sceneObjectVal;
    objectVal = source.objectVal;
}

} // namespace Tovel
