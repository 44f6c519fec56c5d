#include "world/cameras/game_camera_animated.h"

#include "core/tovel_debug.h"
#include "platform/animation/animation_clip.h"
#include "platform/animation/clip_player.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "world/navigation/paths.h"

#include <limits>

namespace Tovel {

namespace Math = Platform::Math;
using Platform::Vector3;

void GameCameraAnimated::Describe(Platform::Type<GameCameraAnimated>& type) {
    FIELDS(type, clip, loopClip, playOnStart, animatedCameraType, pathToFollow);
}
DEFINE_TYPE(GameCameraAnimated)

Platform::ClipPlayer* GameCameraAnimated::Animation() {
    if (!animation) {
        animation = Owner().GetComponent<Platform::ClipPlayer>();
        if (!animation) {
            TovelDebug::LogWarning(
                "Cannot play animation on " + Owner().name + " - no Animation component is attached.", this);
        }
    }
    return animation.Get();
}

namespace {

/// Starts `clip` on the player from its beginning, on layer 0 and blending, in the given wrap mode.
Platform::ClipState* Start(Platform::ClipPlayer& player, Platform::AnimationClip& clip,
                           Platform::WrapMode mode) {
    if (!player.GetState(clip.name)) {
        player.AddClip(clip, clip.name);
    }
    Platform::ClipState* state = player.GetState(clip.name);
    state->layer = 0;
    state->blendMode = Platform::AnimationBlendMode::Blend;
    state->wrapMode = mode;
    player.Play(clip.name);
    return player.GetState(clip.name);
}

} // namespace

void GameCameraAnimated::PlayClip() {
    Platform::AnimationClip* own = clip.Get();
    if (!own) {
        return;
    }
    if (Platform::ClipPlayer* player = Animation()) {
        Platform::ClipState* state =
            Start(*player, *own, loopClip ? Platform::WrapMode::Loop : Platform::WrapMode::Once);
        state->time = 0.0f;
    }
}

bool GameCameraAnimated::IsPlaying() {
    Platform::ClipPlayer* player = Animation();
    return player && clip && player->IsPlaying(clip->name);
}

void GameCameraAnimated::OnFirstFrame() {
    _Camera::OnFirstFrame();
    if (animatedCameraType == AnimatedCameraType::PlayWhenActive) {
        if (playOnStart) {
            PlayClip();
        }
        return;
    }
    if (Paths* path = pathToFollow.Get()) {
        pathLength = path->GetTotalLength();
    }
    ResetTarget();
    if (Target()) {
        MoveCameraInstant();
    }
}

float GameCameraAnimated::GetProgress() {
    Paths* path = pathToFollow.Get();
    Platform::Transform* followed = Target();
    if (!path || !followed || path->nodes.size() < 2 || pathLength <= 0.0f) {
        return 0.0f;
    }
    Vector3 target = followed->Position();
    Vector3 closest{0.0f};
    float best = std::numeric_limits<float>::infinity();
    size_t segment = path->nodes.size() - 2;
    for (size_t i = 0; i + 1 < path->nodes.size(); ++i) {
        Vector3 a = path->nodes[i];
        Vector3 b = path->nodes[i + 1];
        // Measured in the ground plane: the camera's height follows the path, not the target's.
        // A segment standing straight up has no ground length to project on: its first node is nearest.
        float span = (b.x - a.x) * (b.x - a.x) + (b.z - a.z) * (b.z - a.z);
        float t =
            span > 0.0f ? ((b.x - a.x) * (target.x - a.x) + (b.z - a.z) * (target.z - a.z)) / span : -1.0f;
        Vector3 point = t < 0.0f   ? a
                        : t > 1.0f ? b
                                   : Vector3(a.x + t * (b.x - a.x), 0.0f, a.z + t * (b.z - a.z));
        // A point met again is passed over; the first segment's is always taken, even at the origin, where
        // the search starts.
        if (i > 0 && point == closest) {
            continue;
        }
        Vector3 offset = point - target;
        float distance = Math::Dot(offset, offset);
        if (distance >= best) {
            segment = i - 1;
            break;
        }
        closest = point;
        best = distance;
    }
    float along =
        path->GetLengthToNode(static_cast<int>(segment)) + Math::Distance(path->nodes[segment], closest);
    return Math::Clamp01(along / pathLength);
}

void GameCameraAnimated::PoseAtProgress() {
    Platform::AnimationClip* own = clip.Get();
    if (!Target() || animatedCameraType != AnimatedCameraType::SyncWithTargetMovement || !own ||
        !pathToFollow) {
        return;
    }
    Platform::ClipPlayer* player = Animation();
    if (!player) {
        return;
    }
    Platform::ClipState* state = Start(*player, *own, Platform::WrapMode::Once);
    state->SetNormalizedTime(GetProgress());
    // Held at the target's progress: the clip is posed, never run on by the frame.
    state->speed = 0.0f;
    player->Sample();
}

void GameCameraAnimated::_Update() {
    PoseAtProgress();
}

void GameCameraAnimated::MoveCameraInstant() {
    PoseAtProgress();
}

} // namespace Tovel
