#pragma once
/// Timelines drive characters through three track kinds. A head-turn track makes the bound character look at
/// scene objects; a shape track sets the blend-shape keys of a `Shapeable`; a 2D character-animation track
/// makes a sprite character whose position another track moves play its walk, run, idle or talk animation
/// and face the way it travels. A binding may be the driven component or an object that carries one.

#include "platform/animation/timeline.h"
#include "platform/base/math.h"

#include <string>
#include <vector>

namespace Platform {
class Transform;
} // namespace Platform

namespace Tovel {

class Char;
class Shapeable;
enum class CharDirection : int;
enum class PathSpeed : int;

class HeadTurnPlayableBehaviour final : public Platform::PlayableBehaviour {
public:
    Platform::Ref<Platform::Transform> headTurnTarget;
    Platform::Vector3 headTurnOffset{0.0f};

    bool IsValid() const { return headTurnTarget.Get() != nullptr; }
};

/// A head-turn shot. `headTurnTarget` is the key of the target among the director's references.
class HeadTurnShot final : public Platform::PlayableAsset {
    DESCRIBED(HeadTurnShot, Platform::PlayableAsset)

public:
    std::unique_ptr<Platform::PlayableBehaviour>
    CreatePlayable(Platform::PlayableDirector& director) override;

    std::string headTurnTarget;
    /// The offset from the target, in the target's own space.
    Platform::Vector3 localSpaceOffset{0.0f};
};

class HeadTurnMixer final : public Platform::PlayableBehaviour {
public:
    void ProcessFrame(Platform::Playable& playable, const Platform::FrameData& frame,
                      Platform::Object* playerData) override;
    void OnGraphStop(Platform::Playable& playable) override;

private:
    Platform::Ref<Char> _character;
};

class HeadTurnTrack final : public Platform::TrackAsset {
    DESCRIBED(HeadTurnTrack, Platform::TrackAsset)

public:
    std::unique_ptr<Platform::PlayableBehaviour> CreateTrackMixer(Platform::PlayableDirector& director,
                                                                  int inputCount) override;
};

class ShapeablePlayableBehaviour final : public Platform::PlayableBehaviour {
public:
    int groupID = 0;
    int keyID = 0;
    int intensity = 100;

    bool IsValid() const { return true; }
};

class ShapeableShot final : public Platform::PlayableAsset {
    DESCRIBED(ShapeableShot, Platform::PlayableAsset)

public:
    std::unique_ptr<Platform::PlayableBehaviour>
    CreatePlayable(Platform::PlayableDirector& director) override;

    int groupID = 0;
    int keyID = 0;
    int intensity = 100;
};

/// Shows the later shot's key, blended with the earlier one's when both drive the same group.
class ShapeableMixer final : public Platform::PlayableBehaviour {
public:
    void ProcessFrame(Platform::Playable& playable, const Platform::FrameData& frame,
                      Platform::Object* playerData) override;
    void OnGraphStop(Platform::Playable& playable) override;

private:
    Platform::Ref<Shapeable> _shapeable;
    /// The group driven last frame.
    int groupID = 0;
    /// Every group it has driven, each given back when the graph stops.
    std::vector<int> overriddenGroups;
};

class ShapeableTrack final : public Platform::TrackAsset {
    DESCRIBED(ShapeableTrack, Platform::TrackAsset)

public:
    std::unique_ptr<Platform::PlayableBehaviour> CreateTrackMixer(Platform::PlayableDirector& director,
                                                                  int inputCount) override;
};

class CharacterAnimation2DShot;

/// Plays the bound sprite character's walk, run, idle or talk animation as it moves under the clip.
class CharacterAnimation2DBehaviour final : public Platform::PlayableBehaviour {
public:
    CharDirection charDirection{};
    bool turnInstantly = false;
    Platform::Ref<CharacterAnimation2DShot> activeShot;
    bool forceDirection = false;
    PathSpeed moveSpeed{};
    Platform::Vector3 lastFramePosition{0.0f};
    Platform::Ref<Char> character;

    void ProcessFrame(Platform::Playable& playable, const Platform::FrameData& frame,
                      Platform::Object* playerData) override;
    void OnBehaviourPause(Platform::Playable& playable, const Platform::FrameData& frame) override;

private:
    void SetOverride(bool on);
};

class CharacterAnimation2DShot final : public Platform::PlayableAsset {
    DESCRIBED(CharacterAnimation2DShot, Platform::PlayableAsset)

public:
    CharacterAnimation2DShot();
    std::unique_ptr<Platform::PlayableBehaviour>
    CreatePlayable(Platform::PlayableDirector& director) override;

    bool forceDirection = false;
    CharDirection charDirection{};
    bool turnInstantly = false;
    PathSpeed moveSpeed{};
};

/// Its clips' behaviours do the work: the track has no mixer of its own.
class CharacterAnimation2DTrack final : public Platform::TrackAsset {
    DESCRIBED(CharacterAnimation2DTrack, Platform::TrackAsset)
};

} // namespace Tovel
