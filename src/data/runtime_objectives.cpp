#include "data/runtime_objectives.h"

namespace Tovel {

void RuntimeObjectives::Describe(Platform::Type<RuntimeObjectives>& type) {
    // TODO(RuntimeObjectives): describe the stored fields.
}
DEFINE_TYPE(RuntimeObjectives)

void RuntimeObjectives::OnInitPersistentEngine() {
    // TODO(RuntimeObjectives): engine-start initialisation.
}

void RuntimeObjectives::ClearUniqueToPlayer() {
    // TODO(RuntimeObjectives): forget the objectives held per player.
}

void RuntimeObjectives::AssignPlayerObjectives(const PlayerData& record) {
    // TODO(RuntimeObjectives): the player's objectives from the record.
    (void)record;
}

void RuntimeObjectives::SaveGlobalObjectives(MainData& mainData) {
    // TODO(RuntimeObjectives): write the global objectives.
    (void)mainData;
}

void RuntimeObjectives::AssignGlobalObjectives(const MainData& mainData) {
    // TODO(RuntimeObjectives): read the global objectives.
    (void)mainData;
}

} // namespace Tovel
