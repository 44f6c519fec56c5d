#include "core/scene_settings.h"

namespace Tovel {

void SceneSettings::Describe(Platform::Type<SceneSettings>& type) {
    // TODO(SceneSettings): describe the stored fields.
}
DEFINE_TYPE(SceneSettings)

void SceneSettings::OnInitGameEngine() {
    // TODO(SceneSettings): scene start-up.
}

} // namespace Tovel
