// A character's looks: the sprite child and its flipping, the sprite direction from the facing, and the
// animation engine that plays each frame's state.
#include "world/characters/char.h"

#include "core/kick_starter.h"
#include "core/scene_settings.h"
#include "interface/sound.h"
#include "platform/object/enum.h"
#include "platform/render/render_assets.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "world/characters/anim_engine.h"

#include <algorithm>
#include <cmath>

namespace Tovel {

// Sprite angle, direction and flipping.

void Char::PrepareSpriteChild(bool isInstant) {
    (void)isInstant;
    // World axes serve as they stand in 2D and top-down scenes, and also when there is no main
    // camera. Otherwise the camera's own axes replace them, flattened onto the ground plane so
    // that the camera's pitch does not skew the angle.
    Platform::Vector3 forwardAxis{0.0f, 0.0f, 1.0f};
    Platform::Vector3 rightAxis{1.0f, 0.0f, 0.0f};
    if (!Is2D() && !SceneSettings::IsTopDown()) {
        if (Platform::Transform* camera = KickStarter::CameraMainTransform()) {
            forwardAxis =
                Platform::Math::Normalize(Platform::Math::ProjectOnPlane(camera->Forward(), {0, 1, 0}));
            rightAxis = Platform::Math::Normalize(Platform::Math::ProjectOnPlane(camera->Right(), {0, 1, 0}));
        }
    }
    Platform::Vector3 forward = TransformForward();
    // The facing is split into its parts along the two axes. Towards the viewer, f = -1 and r = 0,
    // so atan2 gives 180 and the sum of 360 wraps to 0; facing left gives 90, away 180 and right
    // 270.
    float f = Platform::Math::Dot(forward, forwardAxis);
    float r = Platform::Math::Dot(forward, rightAxis);
    // atan2 stays right when f is exactly 0, where r / f would face the sprite the opposite way.
    spriteAngle = std::atan2(r, f) * Platform::Math::Rad2Deg + 180.0f;
    // Values a hair under 360 wrap too, so rounding error cannot put a character who faces the
    // viewer at the far end of the range.
    if (spriteAngle >= 360.0f - 1e-4f) {
        spriteAngle = 0.0f;
    }
    // A custom animation that must not flip keeps the suffix it already had and is drawn
    // unmirrored. This path also leaves the angle unsnapped.
    if (charState == CharState::Custom && !flipCustomAnims) {
        flipFrames = false;
        return;
    }
    // The suffix comes from the exact angle, before any snapping, so angleSnapping changes
    // spriteAngle alone. While the direction is locked, the suffix is not derived from the facing.
    if (!lockDirection) {
        spriteDirection = spriteDirectionData.GetDirectionalSuffix(spriteAngle);
        ApplyFrameFlipping();
    }
    if (angleSnapping != AngleSnapping::None) {
        spriteAngle = FlattenSpriteAngle();
    }
}

// Rewrites the suffix to the side that has artwork and records in flipFrames that the picture must
// be mirrored: under LeftMirrorsRight, "DL" becomes "DR" with flipFrames true. It needs a fresh
// suffix, because a second pass over that "DR" would find no 'L' and reset flipFrames to false.
void Char::ApplyFrameFlipping() {
    if (!spriteDirectionData.HasDirections()) {
        return;
    }
    flipFrames = false;
    auto replace = [this](char from, char to) {
        size_t at = spriteDirection.find(from);
        if (at != std::string::npos) {
            spriteDirection[at] = to;
            flipFrames = true;
        }
    };
    if (frameFlipping == Tovel_2DFrameFlipping::LeftMirrorsRight) {
        replace('L', 'R');
    } else if (frameFlipping == Tovel_2DFrameFlipping::RightMirrorsLeft) {
        replace('R', 'L');
    }
}

void Char::UpdateSpriteChild() {
    Platform::SceneObject* child = SpriteChild();
    if (!child) {
        return;
    }
    Platform::Transform& transform = child->GetTransform();
    if (animEngine && animEngine->isSpriteBased) {
        // The picture always faces the camera; only the root may turn.
        transform.SetRotation(Platform::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    }
    Platform::Vector3 scale = transform.LocalScale();
    // The sign is set from the absolute value rather than toggled, so repeated calls give the same
    // result and the child keeps its width.
    scale.x = flipFrames ? -std::fabs(scale.x) : std::fabs(scale.x);
    transform.SetLocalScale(scale);
}

// Rounds to the nearest multiple of the step: with 45 degrees, 100 becomes 90, while 350 rounds up
// to 360 and is returned as 0 to stay within the range.
float Char::FlattenSpriteAngle() const {
    float step = angleSnapping == AngleSnapping::NinetyDegrees      ? 90.0f
                 : angleSnapping == AngleSnapping::FortyFiveDegrees ? 45.0f
                                                                    : 0.0f;
    if (step <= 0.0f) {
        return spriteAngle;
    }
    float snapped = Platform::Math::Round(spriteAngle / step) * step;
    return snapped >= 360.0f ? 0.0f : snapped;
}

// With ignoreFrameFlipping, undoes the replacement made by ApplyFrameFlipping: a "DR" shown
// mirrored is reported as "DL", the way the character really faces. When flipFrames is false the
// suffix is returned unchanged either way.
std::string Char::GetSpriteDirectionSuffix(bool ignoreFrameFlipping) const {
    if (ignoreFrameFlipping && flipFrames) {
        std::string direction = spriteDirection;
        for (char& letter : direction) {
            if (letter == 'L') {
                letter = 'R';
            } else if (letter == 'R') {
                letter = 'L';
            }
        }
        return direction;
    }
    return spriteDirection;
}

std::string Char::GetSpriteDirection(bool ignoreFrameFlipping) const {
    return "_" + GetSpriteDirectionSuffix(ignoreFrameFlipping);
}

// The result is an index into this table, whose order differs from the one in SetSpriteDirection:
// "L" is 1 here but 2 there, so the number must not be cast to CharDirection. A suffix not in the
// table gives 0, the same as "D".
int Char::GetSpriteDirectionInt(bool ignoreFrameFlipping) const {
    static const char* const names[] = {"D", "L", "R", "U", "DL", "DR", "UL", "UR"};
    std::string suffix = GetSpriteDirectionSuffix(ignoreFrameFlipping);
    for (int i = 0; i < 8; i++) {
        if (suffix == names[i]) {
            return i;
        }
    }
    return 0;
}

void Char::SetSpriteDirection(CharDirection direction) {
    // Indexed by the value of CharDirection, so the entries must stay in the order of that enum.
    static const char* const suffixes[] = {"U", "D", "L", "R", "UL", "DL", "UR", "DR"};
    // The lock keeps PrepareSpriteChild from replacing this suffix with one taken from the facing.
    lockDirection = true;
    spriteDirection = suffixes[static_cast<int>(direction)];
    ApplyFrameFlipping();
}

std::string Char::GetSpriteDirectionToSave() const {
    // Saved unmirrored, because a mirrored suffix passed through ApplyFrameFlipping again would
    // lose its flip.
    return GetSpriteDirectionSuffix(true);
}

SpriteDirectionData& Char::GetSpriteDirectionData() {
    // Data not yet upgraded is rebuilt from doDirections and doDiagonals on first request. The
    // caller gets a reference to the character's own copy, so changes made through it persist.
    if (!spriteDirectionData.IsUpgraded()) {
        spriteDirectionData = SpriteDirectionData(doDirections, doDiagonals);
    }
    return spriteDirectionData;
}

// Animation.

void Char::ResetAnimationEngine() {
    // The engine is chosen by class name: a custom one uses customAnimationClass, or plain
    // "AnimEngine" when that is empty, and the others add the enum value's name to a prefix.
    // Renaming an enum value or an engine class therefore breaks the match.
    std::string className = animationEngine == AnimationEngine::Custom
                                ? (customAnimationClass.empty() ? "AnimEngine" : customAnimationClass)
                                : "AnimEngine_" + Platform::EnumName(animationEngine);
    std::unique_ptr<Platform::Object> created = Platform::TypeRegistry::Global().Create(className);
    // The type is checked while `created` still owns the object, so one of the wrong type is
    // destroyed on return. The character is then left without an engine, and AnimUpdate does
    // nothing.
    if (!Platform::Cast<AnimEngine>(created.get())) {
        animEngine.reset();
        return;
    }
    animEngine.reset(static_cast<AnimEngine*>(created.release()));
    animEngine->Declare(this);
}

// Takes ownership and destroys the previous engine. Null is accepted and leaves the character
// without one.
void Char::SetAnimEngine(std::unique_ptr<AnimEngine> engine) {
    animEngine = std::move(engine);
    if (animEngine) {
        animEngine->Declare(this);
    }
}

AnimEngine* Char::GetAnimEngine() {
    return animEngine.get();
}

void Char::AnimUpdate() {
    if (!animEngine) {
        return;
    }
    // Head turning, hand reaches and lip sync come before the early returns below, so they carry
    // on during a jump or a timeline shot.
    if (IsMovingHead() || animEngine->updateHeadAlways) {
        AnimateHeadTurn();
    }
    if (animEngine->IKEnabled()) {
        leftHandIKController.Update(FrameTime());
        rightHandIKController.Update(FrameTime());
    }
    if (isTalking()) {
        ProcessLipSync();
    }
    if (isJumping) {
        // In the air, the jump's clip plays whatever the walk would.
        StopStandardSound();
        animEngine->PlayJump();
        return;
    }
    if (charState != CharState::Move) {
        StopStandardSound();
    }
    if (activeCharacterAnimation2DShot) {
        // A timeline plays this character's animation while it moves it.
        animEngine->PlayVertical();
        return;
    }
    switch (charState) {
    case CharState::Idle:
    case CharState::Decelerate:
        // Turning on the spot takes precedence over talking, and talking over idling. The sign of
        // turnFloat picks the side, negative being left.
        if (IsTurning(turningAngleThreshold)) {
            if (turnFloat < 0.0f) {
                animEngine->PlayTurnLeft();
            } else {
                animEngine->PlayTurnRight();
            }
        } else if (isTalking() && (talkingAnimation == TalkingAnimation::Standard ||
                                   animationEngine == AnimationEngine::Custom)) {
            animEngine->PlayTalk();
        } else {
            animEngine->PlayIdle();
        }
        break;
    case CharState::Move:
        if (isRunning) {
            animEngine->PlayRun();
        } else {
            animEngine->PlayWalk();
        }
        PlayStandardSound();
        break;
    case CharState::Custom:
        animEngine->CustomUpdate();
        break;
    }
    animEngine->PlayVertical();
}

std::string Char::ShownSpriteName() const {
    // Searches from the character itself when there is no sprite child. The name is empty when no
    // renderer or no sprite is found.
    Platform::SceneObject* child = SpriteChild();
    const auto* renderer = (child ? child : &Owner())->GetComponentInChildren<Platform::SpriteRenderer>();
    const Platform::Sprite* sprite = renderer ? renderer->sprite.Get() : nullptr;
    return sprite ? sprite->name : std::string();
}

} // namespace Tovel
