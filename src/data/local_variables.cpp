#include "data/local_variables.h"

#include "core/kick_starter.h"
#include "platform/scene/runtime.h"

namespace Tovel {

void LocalVariables::Describe(Platform::Type<LocalVariables>& type) {
    // TODO(LocalVariables): describe the stored fields.
    FIELDS(type, localVars);
}
DEFINE_TYPE(LocalVariables)

void LocalVariables::OnInitGameEngine() {
    // TODO(LocalVariables): scene start-up.
}

// TODO(LocalVariables): presets, backups and the static access, through the hub only.
void LocalVariables::BackupAllValues() {
    for (const std::shared_ptr<GVar>& variable : localVars) {
        variable->BackupValue();
    }
}

GVar* LocalVariables::GetVariable(int id, LocalVariables* localVariables) {
    if (!localVariables) {
        localVariables = KickStarter::localVariables();
    }
    if (!localVariables && Platform::Runtime::Exists()) {
        localVariables = Platform::Runtime::Current().FindComponent<LocalVariables>();
    }
    if (!localVariables) {
        return nullptr;
    }
    for (const std::shared_ptr<GVar>& variable : localVariables->localVars) {
        if (variable && variable->id == id) {
            return variable.get();
        }
    }
    return nullptr;
}

void Variables::Describe(Platform::Type<Variables>& type) {
    FIELDS(type, vars);
}
DEFINE_TYPE(Variables)

GVar* Variables::GetVariable(int id) {
    for (const std::shared_ptr<GVar>& variable : vars) {
        if (variable && variable->id == id) {
            variable->Download(VariableLocation::Component, this);
            return variable.get();
        }
    }
    return nullptr;
}

} // namespace Tovel
