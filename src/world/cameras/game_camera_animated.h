#pragma once
/// A game camera moved by an animation clip: the clip plays when the camera is first active, or its time
/// is tied to how far the target has come along a path.

#include "world/cameras/cursor_influence_camera.h"

namespace Platform {
class AnimationClip;
class ClipPlayer;
} // namespace Platform

namespace Tovel {

class Paths;

enum class AnimatedCameraType : int { PlayWhenActive, SyncWithTargetMovement };

class GameCameraAnimated : public CursorInfluenceCamera {
    DESCRIBED(GameCameraAnimated, CursorInfluenceCamera)

public:
    Platform::Ref<Platform::AnimationClip> clip;
    bool loopClip = false;
    bool playOnStart = false;
    AnimatedCameraType animatedCameraType = AnimatedCameraType::PlayWhenActive;
    Platform::Ref<Paths> pathToFollow;

    /// Plays the clip from its start, looping when asked; nothing without a clip or an animation component.
    void PlayClip();
    /// Whether the animation component plays the clip now.
    bool IsPlaying();
    /// How far along the path the target stands, 0 to 1, by its nearest segment in the ground plane.
    float GetProgress();
    void _Update() override;
    void MoveCameraInstant() override;

protected:
    void OnFirstFrame() override;

private:
    /// The object's animation component, looked up again while there is none, with a warning each time.
    Platform::ClipPlayer* Animation();
    /// Holds the clip at the target's progress along the path.
    void PoseAtProgress();

    Platform::Ref<Platform::ClipPlayer> animation;
    float pathLength = 0.0f;
};

} // namespace Tovel
