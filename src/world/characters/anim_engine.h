#pragma once
/// A character's animation engine: a plug-in, made by class name, that turns the state of each frame
/// (idle, turning, talking, walking, running) into animation. A character without one still moves.

#include "platform/object/object.h"

#include <string>
#include <vector>

namespace Tovel {

class Char;
class Action;
class ActionCharAnim;
class ActionCharRender;
class ActionAnim;
class ActionSpeech;
class ActionParameter;
struct PlayerData;

enum class TurningStyle : int { Linear, Script, RootMotion };

class AnimEngine : public Platform::Object {
    DESCRIBED(AnimEngine, Platform::Object)

public:
    virtual void Declare(Char* character);
    virtual bool IKEnabled() const { return false; }
    virtual void SavePlayerData(PlayerData& playerData, Char& player) {}
    virtual void LoadPlayerData(const PlayerData& playerData, Char& player) {}
    /// Whether the "Hold object" action can work with this engine.
    virtual bool ActionCharHoldPossible() const { return false; }
    virtual void PlayIdle() {}
    virtual void PlayWalk() {}
    virtual void PlayRun() {}
    virtual void PlayTalk() {}
    virtual void PlayVertical() {}
    virtual void PlayJump() {}
    virtual void PlayTurnLeft() { PlayIdle(); }
    virtual void PlayTurnRight() { PlayIdle(); }
    /// Normalised head angles: yaw and pitch.
    virtual void TurnHead(float yaw, float pitch) {}
    virtual void OnSetExpression() {}

    // The "Animate" and "Change rendering" actions: the action holds the request, the engine carries it out
    // and, for "Animate", answers the action's run result.
    virtual void ActionCharAnimAssignValues(ActionCharAnim& action,
                                            const std::vector<ActionParameter>* parameters) {
        (void)action;
        (void)parameters;
    }
    virtual float ActionCharAnimRun(ActionCharAnim& action) {
        (void)action;
        return 0.0f;
    }
    virtual void ActionCharAnimSkip(ActionCharAnim& action) { (void)action; }
    virtual void ActionCharRenderRun(ActionCharRender& action) { (void)action; }
    /// The object "Animate" action, for which the engine is made alone, without a character.
    virtual float ActionAnimRun(ActionAnim& action);
    virtual void ActionAnimSkip(ActionAnim& action);
    /// Each frame while the character is in its Custom state: a custom clip that has ended may hand back to
    /// the standard animations.
    virtual void CustomUpdate() {}
    /// "Play speech": a started line may play the action's own head and mouth clips over the talking.
    virtual void ActionSpeechRun(ActionSpeech& action) { (void)action; }
    /// A skipped "Play speech" leaves the character as a played one would have.
    virtual void ActionSpeechSkip(ActionSpeech& action) { ActionSpeechRun(action); }

    TurningStyle turningStyle = TurningStyle::Script;
    bool isSpriteBased = false;
    bool updateHeadAlways = false;

protected:
    Platform::Ref<Char> character;
};

/// Plays named animator states: the clip name, then the sprite direction ("walk_DL"), so that a 2D
/// character's art is chosen by its facing.
class AnimEngine_SpritesNative : public AnimEngine {
    DESCRIBED(AnimEngine_SpritesNative, AnimEngine)

public:
    void Declare(Char* character) override;
    void PlayIdle() override;
    void PlayWalk() override;
    void PlayRun() override;
    void PlayTalk() override;
    /// Turning has no art of its own: the character stands.
    void PlayTurnLeft() override { PlayIdle(); }
    void PlayTurnRight() override { PlayIdle(); }
    float ActionCharAnimRun(ActionCharAnim& action) override;
    void ActionCharAnimSkip(ActionCharAnim& action) override;
    void ActionCharRenderRun(ActionCharRender& action) override;
    void ActionSpeechRun(ActionSpeech& action) override;
    void CustomUpdate() override;

    /// The head's own direction suffix ("_UL"), empty while it follows the body.
    void TurnHead(float yaw, float pitch) override;

    std::string hideHeadClip = "HideHead";
    std::string headDirection;

private:
    /// With a separate talking layer, the head talks or idles on the character's head layer, after each
    /// body clip; a custom clip may hide it.
    void PlayHeadLayer();
    bool SeparateHead() const;
    bool hideHead = false;
    /// The state a custom clip plays: its name, followed by the sprite direction when asked.
    std::string CustomState(const ActionCharAnim& action) const;
    /// Whether the clip on `layer` has reached its end, or another state has taken over.
    bool CustomClipEnded(const std::string& state, int layer) const;
    /// A clip played once that hands back to the standard animations when it ends; empty for none.
    std::string returnToIdleState;
    int returnToIdleLayer = 0;
    void PlayStandard(const std::string& clip, int previousState);
    int lastCharState = 0;
};

/// Writes animator parameters (speed, turning, talking, angle, direction) and names no states.
class AnimEngine_SpritesNativeComplex : public AnimEngine {
    DESCRIBED(AnimEngine_SpritesNativeComplex, AnimEngine)

public:
    void Declare(Char* character) override;
    void PlayIdle() override;
    void PlayWalk() override { PlayIdle(); }
    void PlayRun() override { PlayIdle(); }
    void PlayTalk() override { PlayIdle(); }
    void PlayTurnLeft() override { PlayTurn(-1.0f); }
    void PlayTurnRight() override { PlayTurn(1.0f); }
    float ActionCharAnimRun(ActionCharAnim& action) override;
    void ActionCharAnimSkip(ActionCharAnim& action) override;
    void ActionCharRenderRun(ActionCharRender& action) override;
    void ActionSpeechRun(ActionSpeech& action) override;

private:
    void PlayTurn(float value);
    void SetTalkingParameters();
    void SetDirectionParameters();
};

/// A 3D character's clips played by name, without directions: idle, walk, run and talk, cross-faded by
/// the character's `animCrossfadeSpeed`.
class AnimEngine_Legacy : public AnimEngine {
    DESCRIBED(AnimEngine_Legacy, AnimEngine)

public:
    void Declare(Char* character) override;
    void PlayIdle() override;
    void PlayWalk() override;
    void PlayRun() override;
    void PlayTalk() override;

private:
    void PlayClip(const std::string& clip);
    std::string playing;
};

/// A 3D character whose animator graph chooses its states from parameters: speed, turning and talking. It
/// reaches with its hands and can hold objects.
class AnimEngine_StateMachine : public AnimEngine {
    DESCRIBED(AnimEngine_StateMachine, AnimEngine)

public:
    void Declare(Char* character) override;
    bool IKEnabled() const override { return true; }
    bool ActionCharHoldPossible() const override { return true; }
    void PlayIdle() override { SetParameters(); }
    void PlayWalk() override { SetParameters(); }
    void PlayRun() override { SetParameters(); }
    void PlayTalk() override { SetParameters(); }
    void PlayTurnLeft() override { SetParameters(); }
    void PlayTurnRight() override { SetParameters(); }

private:
    void SetParameters();
};

/// Sprites from an outside sprite toolkit, which this build does not carry: the character's states are
/// played by name and direction, as the native sprite engine plays them.
class AnimEngine_Sprites2DToolkit : public AnimEngine_SpritesNative {
    DESCRIBED(AnimEngine_Sprites2DToolkit, AnimEngine_SpritesNative)
};

} // namespace Tovel
