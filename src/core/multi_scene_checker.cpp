#include "core/multi_scene_checker.h"

namespace Tovel {

void MultiSceneChecker::Describe(Platform::Type<MultiSceneChecker>& type) {
    // TODO(MultiSceneChecker): describe the stored fields.
}
DEFINE_TYPE(MultiSceneChecker)

} // namespace Tovel
