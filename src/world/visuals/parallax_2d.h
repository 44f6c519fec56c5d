#pragma once
/// A 2D scene layer that moves by a fraction of the camera's movement, of the cursor's position or of
/// another object's position, so that layers at different depths slide at different speeds.

#include "platform/base/math.h"
#include "platform/scene/component.h"

namespace Platform {
class SpriteRenderer;
class Transform;
} // namespace Platform

namespace Tovel {

enum class ParallaxReactsTo : int { Camera, Cursor, Transform };
enum class HorizontalParallaxConstraint : int { Left, Right };
enum class VerticalParallaxConstraint : int { Top, Bottom };

class Parallax2D : public Platform::Component {
    DESCRIBED(Parallax2D, Platform::Component)

public:
    /// Share of the reference movement followed: 0 stays, 1 moves fully with it, negative goes against it.
    float depth = 0.0f;
    bool xScroll = false;
    bool yScroll = false;
    float xOffset = 0.0f;
    float yOffset = 0.0f;
    bool limitX = false;
    float minX = 0.0f;
    float maxX = 0.0f;
    bool limitY = false;
    float minY = 0.0f;
    float maxY = 0.0f;
    ParallaxReactsTo reactsTo = ParallaxReactsTo::Camera;
    Platform::Ref<Platform::Transform> transformToReactTo;
    HorizontalParallaxConstraint horizontalConstraint = HorizontalParallaxConstraint::Left;
    VerticalParallaxConstraint verticalConstraint = VerticalParallaxConstraint::Top;
    /// The background whose edges the layer keeps aligned, when it follows the camera with a limit.
    Platform::Ref<Platform::SpriteRenderer> backgroundConstraint;

    /// Takes the current local position as the start.
    virtual void Initialise();
    /// The per-frame step, after the main camera has taken its place for the frame.
    void UpdateOffset();
    Platform::Vector2 ReferenceValue() const { return perspectiveOffset; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnDisable() override;

private:
    void UpdateReferenceValue();
    float HorizontalConstraintPosition() const;
    float VerticalConstraintPosition() const;

    float xStart = 0.0f;
    float yStart = 0.0f;
    float xDesired = 0.0f;
    float yDesired = 0.0f;
    Platform::Vector2 perspectiveOffset{0.0f};
};

} // namespace Tovel
