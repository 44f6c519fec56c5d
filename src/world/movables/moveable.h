#pragma once
/// Moves, turns and scales its object over time when scripts ask. Position, rotation and scale are three
/// channels, each with its own duration, easing and optional curve. The base of every draggable.

#include "platform/base/curve.h"
#include "platform/base/math.h"
#include "platform/scene/component.h"

#include <optional>

namespace Platform {
class Rigidbody;
}

namespace Tovel {

class Char;
struct MoveableData;
enum class MoveMethod : int;

enum class TransformType : int { Translate, Rotate, Scale, CopyMarker };

class Moveable : public Platform::Component {
    DESCRIBED(Moveable, Platform::Component)

public:
    /// Moves, turns (to Euler angles) or scales towards `target`. `CopyMarker` does nothing in this form.
    void Move(Platform::Vector3 target, MoveMethod method, bool inWorldSpace, float transitionTime,
              TransformType transformType, bool doEulerRotation, const Platform::AnimationCurve* curve,
              bool clearExisting);
    /// Moves, turns and scales to a marker's pose together.
    void Move(const Platform::Transform& marker, MoveMethod method, bool inWorldSpace, float transitionTime,
              const Platform::AnimationCurve* curve);
    /// Ends all three channels where they stand.
    void StopMoving();
    bool IsMoving(TransformType transformType) const;
    /// Jumps each running channel to its end, in the space it was asked in, and stops them all.
    void EndMovement();
    /// The body on this object, if it has one. A move stops a body that is not kinematic before it begins,
    /// so that the move is not fought by the body's own motion.
    Platform::Rigidbody* GetRigidbody() const;

    /// What a save stores for a running move, in world space whichever space the move runs in, since the
    /// record is loaded as world values; empty when that channel is idle.
    std::optional<Platform::Vector3> SavedEndPosition() const;
    std::optional<Platform::Vector3> SavedEndEulerAngles() const;
    /// The end rotation of a running quaternion turn, kept in the space it was asked in.
    std::optional<Platform::Quaternion> SavedEndRotation() const;
    bool InWorldSpace() const { return inWorldSpace; }
    /// Over the placement already in the record, the end values of the running moves, so that a saved
    /// game resumes with every move finished; the rotation's form and the space too.
    void SaveData(MoveableData& saveData) const;
    /// After the placement is applied: the space, a quaternion rotation when the record holds one, and
    /// every channel stopped.
    void LoadData(const MoveableData& saveData);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void Kill() { StopMoving(); }

private:
    struct Channel {
        float changeTime = 0.0f;
        float startTime = 0.0f;
        std::optional<Platform::AnimationCurve> curve;
        MoveMethod method{};
        bool Running() const { return changeTime > 0.0f; }
        void Begin(MoveMethod moveMethod, float time, const Platform::AnimationCurve* shape);
        float Progress() const;
    };
    void StopBody();
    void SetAtOnce(Platform::Vector3 value, TransformType transformType);
    void ApplyPosition(Platform::Vector3 value);
    void ApplyRotation(Platform::Quaternion value);
    void ApplyEuler(Platform::Vector3 value);
    Platform::Transform* ParentTransform() const;
    void FaceNewForward();

    Channel position;
    Platform::Vector3 startPosition{0.0f};
    Platform::Vector3 endPosition{0.0f};
    bool inWorldSpace = false;
    Channel rotation;
    bool doEulerRotation = false;
    Platform::Vector3 startEulerRotation{0.0f};
    Platform::Vector3 endEulerRotation{0.0f};
    Platform::Quaternion startRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Platform::Quaternion endRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Channel scale;
    Platform::Vector3 startScale{1.0f};
    Platform::Vector3 endScale{1.0f};
};

} // namespace Tovel
