#pragma once
/// The 2D camera the player pans by dragging across the screen. The drag gives it a velocity with
/// acceleration and deceleration, optional limits with soft edges, and it moves either by moving the
/// camera or, for a 2D perspective camera, by shifting the vanishing point.

#include "world/cameras/camera.h"

namespace Tovel {

enum class RotationLock : int { Free, Locked, Limited };

class GameCamera2DDrag : public _Camera {
    DESCRIBED(GameCamera2DDrag, _Camera)

public:
    RotationLock xLock = RotationLock::Free;
    RotationLock yLock = RotationLock::Free;
    float xSpeed = 5.0f;
    float ySpeed = 5.0f;
    float xAcceleration = 5.0f;
    float xDeceleration = 5.0f;
    float yAcceleration = 5.0f;
    float yDeceleration = 5.0f;
    /// The view moves with the finger rather than against it.
    bool invertX = false;
    bool invertY = false;
    float minX = 0.0f;
    float maxX = 0.0f;
    float minY = 0.0f;
    float maxY = 0.0f;
    float xOffset = 0.0f;
    float yOffset = 0.0f;

    void _Update() override;
    bool Is2D() override { return sceneIs2D; }
    Platform::Vector2 GetPerspectiveOffset() override { return perspectiveOffset; }
    /// The drag of a camera drag during gameplay while this camera is attached; zero otherwise. A variant
    /// may supply other input.
    virtual Platform::Vector2 GetInputVector();

    Platform::Vector2 GetPosition() const { return {xPos, yPos}; }
    void SetPosition(Platform::Vector2 position);
    Platform::Vector2 Velocity() const { return {deltaX, deltaY}; }

protected:
    void OnCreate() override;

private:
    struct Axis {
        RotationLock lock;
        float speed;
        float acceleration;
        float deceleration;
        bool invert;
        float min;
        float max;
        float& delta;
        float& position;
    };
    static void UpdateAxis(Axis axis, float input, float frameTime);
    void ApplyProjection();

    float deltaX = 0.0f;
    float deltaY = 0.0f;
    float xPos = 0.0f;
    float yPos = 0.0f;
    Platform::Vector2 perspectiveOffset{0.0f};
    Platform::Vector3 originalPosition{0.0f};
    bool sceneIs2D = false;
};

} // namespace Tovel
