// The animation kinds sit apart: their headers and the texture headers each name a wrap mode of their own.
#include "core/asset_loader.h"
#include "platform/animation/animation_clip.h"
#include "platform/animation/animator_controller.h"

namespace Tovel {

namespace AssetLoaderKinds {
const Platform::TypeInfo& AnimationClip() {
    return Platform::TypeOf<Platform::AnimationClip>();
}

const Platform::TypeInfo& AnimatorController() {
    return Platform::TypeOf<Platform::AnimatorController>();
}
} // namespace AssetLoaderKinds

Platform::AnimationClip* AssetLoader::RetrieveAnimClips(const std::string& name) {
    return static_cast<Platform::AnimationClip*>(Retrieve(Platform::TypeOf<Platform::AnimationClip>(), name));
}

Platform::AnimatorController* AssetLoader::RetrieveRuntimeAnimatorControllerAssets(const std::string& name) {
    return static_cast<Platform::AnimatorController*>(
        Retrieve(Platform::TypeOf<Platform::AnimatorController>(), name));
}

} // namespace Tovel
