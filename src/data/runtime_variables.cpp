#include "data/runtime_variables.h"

#include "core/kick_starter.h"
#include "platform/scene/runtime.h"

namespace Tovel {

void RuntimeVariables::Describe(Platform::Type<RuntimeVariables>& type) {
    // TODO(RuntimeVariables): describe the stored fields.
    FIELDS(type, globalVars);
}
DEFINE_TYPE(RuntimeVariables)

void RuntimeVariables::OnInitPersistentEngine() {
    // TODO(RuntimeVariables): engine-start initialisation.
}

// TODO(GlobalVariables): the rest of the static access, through the hub only.
static RuntimeVariables* Store() {
    if (RuntimeVariables* store = KickStarter::runtimeVariables()) {
        return store;
    }
    return Platform::Runtime::Exists() ? Platform::Runtime::Current().FindComponent<RuntimeVariables>()
                                       : nullptr;
}

GVar* GlobalVariables::GetVariable(int id, bool synchronise) {
    RuntimeVariables* store = Store();
    if (!store) {
        return nullptr;
    }
    for (const std::shared_ptr<GVar>& variable : store->globalVars) {
        if (variable && variable->id == id) {
            if (synchronise) {
                variable->Download();
            }
            return variable.get();
        }
    }
    return nullptr;
}

void GlobalVariables::BackupAll() {
    if (RuntimeVariables* store = Store()) {
        for (const std::shared_ptr<GVar>& variable : store->globalVars) {
            variable->BackupValue();
        }
    }
}

} // namespace Tovel
