/*
 * Adds the animation types to the registry it is given, one call for each type; a new content type
 * of this folder needs its line here to be registered with the rest.
 */
#include "platform/animation/animation_types.h"

#include "platform/animation/animation_clip.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/animation/clip_player.h"
#include "platform/animation/timeline.h"

namespace Platform {

void RegisterAnimationTypes(TypeRegistry& registry) {
    registry.Add<AnimationClip>();
    registry.Add<AnimatorController>();
    registry.Add<Animator>();
    registry.Add<ClipPlayer>();
    registry.Add<PlayableAsset>();
    registry.Add<TrackAsset>();
    registry.Add<TimelineAsset>();
    registry.Add<PlayableDirector>();
}

} // namespace Platform
