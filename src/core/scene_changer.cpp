#include "core/scene_changer.h"

namespace Tovel {

void SceneChanger::Describe(Platform::Type<SceneChanger>& type) {
    // TODO(SceneChanger): describe the stored fields.
}
DEFINE_TYPE(SceneChanger)

void SceneChanger::OnInitPersistentEngine() {
    // TODO(SceneChanger): engine-start initialisation.
}

} // namespace Tovel
