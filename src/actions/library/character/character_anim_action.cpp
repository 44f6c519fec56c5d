// The "Animate" action, which hands its request to the character's animation engine.

#include "actions/library/character/character_actions.h"

#include "platform/animation/clip_player.h"
#include "platform/audio/audio_assets.h"
#include "world/characters/anim_engine.h"
#include "world/characters/char.h"

namespace Tovel {

// Animate.

void ActionCharAnim::Describe(Platform::Type<ActionCharAnim>& type) {
    // Only the configured fields are listed; the runtime copies are left out, since AssignValues
    // works them out from these.
    FIELDS(type, animChar, constantID, parameterID, isPlayer, playerID, method, methodStateMachine, clip2D,
           clip2DParameterID, clipParameterID, layer, layerInt, blendMode, playMode, playModeBase, fadeTime,
           includeDirection, idleAfter, idleAfterCustom, hideHead, doLoop, standard, changeSound, newSound,
           newSoundParameterID, changeSpeed, newSpeed, newSpeedParameterID, stateMachineCharParameter,
           stateMachineParameterType, parameterName, parameterNameID, parameterValue,
           parameterValueParameterID);
}
DEFINE_TYPE(ActionCharAnim)

Char* ActionCharAnim::RuntimeChar() const {
    return runtimeAnimChar.Get();
}

// Must come before Run or Skip, which take their character from here. The order matters at the
// end: the engine is reached through the character, and it receives this action last, when the
// shared runtime values are already in place for it to read.
void ActionCharAnim::AssignValues(const Parameters* parameters) {
    runtimeNewSound =
        Assign::Object<Platform::AudioClipAsset>(parameters, newSoundParameterID, newSound.Get());
    runtimeNewSpeed = Assign::Float(parameters, newSpeedParameterID, newSpeed);
    runtimeParameterName = Assign::String(parameters, parameterNameID, parameterName);
    runtimeParameterValue = Assign::Float(parameters, parameterValueParameterID, parameterValue);
    runtimeClip2D = Assign::String(parameters, clip2DParameterID, clip2D);
    runtimeAnimChar = ResolveCharacter(parameters, isPlayer, parameterID, constantID, animChar.Get());
    if (Char* character = runtimeAnimChar.Get()) {
        if (AnimEngine* engine = character->GetAnimEngine()) {
            engine->ActionCharAnimAssignValues(*this, parameters);
        }
    }
}

// The pause time is the engine's own result, passed back unchanged, so any waiting is decided
// there. Without a character or an engine the action clears isRunning and returns 0, so that a
// list does not wait for an animation that cannot play.
float ActionCharAnim::Run() {
    Char* character = runtimeAnimChar.Get();
    if (!character) {
        LogWarning("Could not create animation engine!");
        isRunning = false;
        return 0.0f;
    }
    AnimEngine* engine = character->GetAnimEngine();
    if (!engine) {
        LogWarning("Could not create animation engine for " + character->GetName());
        isRunning = false;
        return 0.0f;
    }
    return engine->ActionCharAnimRun(*this);
}

void ActionCharAnim::Skip() {
    Char* character = runtimeAnimChar.Get();
    // A missing character gives a null engine here, so one test covers both cases and, unlike in
    // Run, nothing is logged.
    if (AnimEngine* engine = character ? character->GetAnimEngine() : nullptr) {
        engine->ActionCharAnimSkip(*this);
    }
}

} // namespace Tovel
