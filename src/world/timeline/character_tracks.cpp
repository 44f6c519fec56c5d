/*
 * Turns timeline shots into per-frame calls on a character or its shape groups. Each shot asset
 * copies its settings into a behaviour when its playable is created. Head-turn and shape
 * behaviours are then read by a track mixer through FindShots, while a 2D animation behaviour does
 * its own frame work. The driven component is looked up from the track's binding on the first
 * frame and kept, because the stop and pause callbacks are handed no binding. Those callbacks undo
 * what ProcessFrame applied, so each pair has to be changed together.
 */
#include "world/timeline/character_tracks.h"

#include "core/scene_settings.h"
#include "core/tovel_debug.h"
#include "core/vund_game.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "world/characters/anim_engine.h"
#include "world/characters/char.h"
#include "world/characters/shapeable.h"
#include "world/navigation/paths.h"
#include "world/timeline/found_shots.h"

#include <algorithm>

namespace Tovel {

namespace {

/// The component of kind `T` a track's binding stands for: the bound object itself or one it carries.
template <class T>
T* Bound(Platform::Object* binding) {
    // The cast comes first so that a binding to one exact component wins over a search of its
    // object. A null binding fails both casts and yields null.
    if (auto* component = dynamic_cast<T*>(binding)) {
        return component;
    }
    auto* object = dynamic_cast<Platform::SceneObject*>(binding);
    return object ? object->GetComponent<T>() : nullptr;
}

// Accepts a reference to either a transform or a scene object. Any other value, or none, gives
// null.
Platform::Transform* ResolveTransform(Platform::PlayableDirector& director, const std::string& key) {
    Platform::Object* value = director.GetReferenceValue(key);
    if (auto* transform = dynamic_cast<Platform::Transform*>(value)) {
        return transform;
    }
    auto* object = dynamic_cast<Platform::SceneObject*>(value);
    return object ? &object->GetTransform() : nullptr;
}

} // namespace

void HeadTurnShot::Describe(Platform::Type<HeadTurnShot>& type) {
    FIELDS(type, headTurnTarget, localSpaceOffset);
}
DEFINE_TYPE(HeadTurnShot)

std::unique_ptr<Platform::PlayableBehaviour>
HeadTurnShot::CreatePlayable(Platform::PlayableDirector& director) {
    auto behaviour = std::make_unique<HeadTurnPlayableBehaviour>();
    // The key is resolved once, when the playable is created. A key that resolves to nothing
    // leaves the target null, so IsValid is false and FindShots passes over the shot.
    behaviour->headTurnTarget = ResolveTransform(director, headTurnTarget);
    behaviour->headTurnOffset = localSpaceOffset;
    return behaviour;
}

void HeadTurnMixer::ProcessFrame(Platform::Playable& playable, const Platform::FrameData&,
                                 Platform::Object* playerData) {
    // Once found, the character is kept, and a different binding passed later is not looked at
    // while the reference holds.
    if (!_character) {
        _character = Bound<Char>(playerData);
    }
    Char* character = _character.Get();
    if (!character) {
        return;
    }
    // An empty result means a gap between shots or a graph that is not playing. The override is
    // still sent then, with a null target and zero weight.
    auto found = FindShots<HeadTurnPlayableBehaviour>(playable);
    Platform::Transform* target = nullptr;
    Platform::Vector3 offset{0.0f};
    float weight = 0.0f;
    if (!found.empty()) {
        // Results are in input order, so the back is the later shot. It alone supplies the target
        // and the weight; only the offsets are mixed.
        const auto& last = found.back();
        target = last.behaviour->headTurnTarget.Get();
        weight = last.weight;
        offset = last.behaviour->headTurnOffset;
        if (found.size() == 2) {
            const auto& previous = found.front();
            // Each offset counts by its own shot's weight. With y offsets of 2 (earlier, weight
            // 0.75) and 4 (later, weight 0.25), the result is 4 * 0.25 + 2 * 0.75 = 2.5.
            offset = last.behaviour->headTurnOffset * last.weight +
                     previous.behaviour->headTurnOffset * previous.weight;
        }
    }
    character->SetTimelineHeadTurnOverride(target, offset, weight);
}

void HeadTurnMixer::OnGraphStop(Platform::Playable&) {
    if (Char* character = _character.Get()) {
        character->ReleaseTimelineHeadTurnOverride();
    }
}

void HeadTurnTrack::Describe(Platform::Type<HeadTurnTrack>&) {}
DEFINE_TYPE(HeadTurnTrack)

std::unique_ptr<Platform::PlayableBehaviour> HeadTurnTrack::CreateTrackMixer(Platform::PlayableDirector&,
                                                                             int) {
    // The input count can be ignored because FindShots asks the playable for it on each frame.
    return std::make_unique<HeadTurnMixer>();
}

void ShapeableShot::Describe(Platform::Type<ShapeableShot>& type) {
    FIELDS(type, groupID, keyID, intensity);
}
DEFINE_TYPE(ShapeableShot)

std::unique_ptr<Platform::PlayableBehaviour> ShapeableShot::CreatePlayable(Platform::PlayableDirector&) {
    auto behaviour = std::make_unique<ShapeablePlayableBehaviour>();
    behaviour->groupID = groupID;
    behaviour->keyID = keyID;
    behaviour->intensity = intensity;
    return behaviour;
}

void ShapeableMixer::ProcessFrame(Platform::Playable& playable, const Platform::FrameData&,
                                  Platform::Object* playerData) {
    if (!_shapeable) {
        _shapeable = Bound<Shapeable>(playerData);
    }
    Shapeable* shapeable = _shapeable.Get();
    if (!shapeable) {
        return;
    }
    auto found = FindShots<ShapeablePlayableBehaviour>(playable);
    // Stands in for a missing shot so that the code below can read `last` without a null check. It
    // lives on the stack, so `last` must not be kept beyond this call.
    ShapeablePlayableBehaviour none;
    none.intensity = 0;
    ShapeablePlayableBehaviour* last = found.empty() ? &none : found.back().behaviour;
    float lastWeight = found.empty() ? 0.0f : found.back().weight;
    groupID = found.empty() ? 0 : last->groupID;
    // Two shots blend only when they drive one group; an earlier one of another group that still shows
    // cannot be blended with.
    bool blend = false;
    ShapeablePlayableBehaviour* previous = nullptr;
    float previousWeight = 0.0f;
    if (found.size() == 2) {
        previous = found.front().behaviour;
        previousWeight = found.front().weight;
        blend = previous->groupID == last->groupID;
        // The warning is limited to an earlier shot with an intensity of at least 1, since
        // dropping one that shows nothing makes no visible difference.
        if (!blend && previous->intensity >= 1 && previousWeight > 0.0f) {
            TovelDebug::LogWarning("Mismatching shape group IDs - cannot blend between them in Timeline");
        }
    }
    ShapeGroup* group = shapeable->GetGroup(groupID);
    if (!group) {
        return;
    }
    // Remembers each group once, and only after it was found, so that OnGraphStop can release
    // groups driven by earlier shots as well as the current one.
    if (std::find(overriddenGroups.begin(), overriddenGroups.end(), groupID) == overriddenGroups.end()) {
        overriddenGroups.push_back(groupID);
    }
    // The cast drops the fraction: weight 0.5 with intensity 75 gives 37.5, passed on as 37.
    int lastIntensity = static_cast<int>(lastWeight * static_cast<float>(last->intensity));
    if (blend) {
        // Each key gets its own scaled intensity. An earlier shot at weight 0.25 and intensity 100
        // sends 25, while a later one at 0.75 and 80 sends 60.
        group->SetTimelineOverride(previous->keyID,
                                   static_cast<int>(previousWeight * static_cast<float>(previous->intensity)),
                                   last->keyID, lastIntensity);
    } else {
        group->SetTimelineOverride(last->keyID, lastIntensity);
    }
}

void ShapeableMixer::OnGraphStop(Platform::Playable&) {
    // Every group it held goes back to its own easing, not only the last one.
    if (Shapeable* shapeable = _shapeable.Get()) {
        // Groups are stored by id and looked up again here, so one that no longer exists is simply
        // skipped.
        for (int id : overriddenGroups) {
            if (ShapeGroup* group = shapeable->GetGroup(id)) {
                group->ReleaseTimelineOverride();
            }
        }
    }
    overriddenGroups.clear();
}

void ShapeableTrack::Describe(Platform::Type<ShapeableTrack>&) {}
DEFINE_TYPE(ShapeableTrack)

std::unique_ptr<Platform::PlayableBehaviour> ShapeableTrack::CreateTrackMixer(Platform::PlayableDirector&,
                                                                              int) {
    return std::make_unique<ShapeableMixer>();
}

// The header only forward-declares both enums, so their enumerators cannot be named there and the
// real defaults are set here.
CharacterAnimation2DShot::CharacterAnimation2DShot()
    : charDirection(CharDirection::Down), moveSpeed(PathSpeed::Walk) {}

void CharacterAnimation2DShot::Describe(Platform::Type<CharacterAnimation2DShot>& type) {
    FIELDS(type, forceDirection, charDirection, turnInstantly, moveSpeed);
}
DEFINE_TYPE(CharacterAnimation2DShot)

std::unique_ptr<Platform::PlayableBehaviour>
CharacterAnimation2DShot::CreatePlayable(Platform::PlayableDirector&) {
    auto behaviour = std::make_unique<CharacterAnimation2DBehaviour>();
    behaviour->forceDirection = forceDirection;
    behaviour->charDirection = charDirection;
    behaviour->turnInstantly = turnInstantly;
    behaviour->moveSpeed = moveSpeed;
    // Gives the behaviour an identity to write to the character and to compare against when it
    // lets go.
    behaviour->activeShot = this;
    return behaviour;
}

// Claims or releases the character's active shot. Release clears it only if this shot still holds
// it: if shot B has taken over before shot A pauses, A's release finds B there and leaves it
// alone.
void CharacterAnimation2DBehaviour::SetOverride(bool on) {
    Char* driven = character.Get();
    if (!driven) {
        return;
    }
    if (on) {
        driven->activeCharacterAnimation2DShot = activeShot.Get();
    } else if (driven->activeCharacterAnimation2DShot.Get() == activeShot.Get()) {
        driven->activeCharacterAnimation2DShot = nullptr;
    }
}

void CharacterAnimation2DBehaviour::ProcessFrame(Platform::Playable&, const Platform::FrameData&,
                                                 Platform::Object* playerData) {
    if (!character) {
        character = Bound<Char>(playerData);
    }
    Char* driven = character.Get();
    if (!driven) {
        return;
    }
    const std::string& name = driven->Owner().name;
    AnimEngine* engine = driven->GetAnimEngine();
    if (!engine) {
        TovelDebug::LogWarning("The 2D character animation track requires that " + name +
                               "'s has an animation engine.");
        return;
    }
    if (!engine->isSpriteBased) {
        TovelDebug::LogWarning("The 2D character animation track requires that " + name +
                               "'s animation is sprite-based.");
        return;
    }
    if (driven->turn2DCharactersIn3DSpace) {
        TovelDebug::LogWarning("For the 2D character animation track to work, " + name +
                               "'s 'Turn root object in 3D?' must be unchecked.");
        return;
    }
    // Runs before the movement test, so a forced direction also holds while the character stands
    // still.
    if (forceDirection) {
        driven->SetLookDirection(VundGame::GetCharLookVector(charDirection, driven), turnInstantly);
    }
    Platform::Vector3 position = driven->GetTransform().Position();
    // A zero vector means no position has been stored yet, so a clip's first frame only records
    // where the character is and chooses no animation.
    if (lastFramePosition != Platform::Vector3(0.0f)) {
        float frameTime = Platform::Runtime::Current().time.deltaTime;
        Platform::Vector3 velocity = (position - lastFramePosition) * (frameTime * 1000.0f);
        // The dot product is the squared length, which tests for movement along any axis without a
        // square root.
        if (Platform::Math::Approximately(Platform::Math::Dot(velocity, velocity), 0.0f)) {
            if (driven->isTalking() && (driven->talkingAnimation == TalkingAnimation::Standard ||
                                        driven->animationEngine == AnimationEngine::Custom)) {
                engine->PlayTalk();
            } else {
                engine->PlayIdle();
            }
            // A standing character gives up the override even though the clip is still running;
            // the next frame with movement claims it again.
            SetOverride(false);
        } else {
            SetOverride(true);
            if (moveSpeed == PathSpeed::Run) {
                engine->PlayRun();
            } else {
                engine->PlayWalk();
            }
            if (!forceDirection) {
                // In a 2D scene up and down the screen is travel along y, which turns the character too.
                bool flat = SceneSettings::GetCameraPerspective() == CameraPerspective::TwoD;
                // The look vector lies in the x-z plane, so screen height is passed as z. In a 2D
                // scene, movement of (0, 2, 0) becomes a look direction of (0, 0, 2).
                driven->SetLookDirection({velocity.x, 0.0f, flat ? velocity.y : velocity.z}, turnInstantly);
            }
        }
    }
    lastFramePosition = position;
}

void CharacterAnimation2DBehaviour::OnBehaviourPause(Platform::Playable&, const Platform::FrameData&) {
    SetOverride(false);
    // Forgetting the position keeps a later resume from treating the distance covered during the
    // pause as one frame's movement.
    lastFramePosition = Platform::Vector3(0.0f);
}

void CharacterAnimation2DTrack::Describe(Platform::Type<CharacterAnimation2DTrack>&) {}
DEFINE_TYPE(CharacterAnimation2DTrack)

} // namespace Tovel
