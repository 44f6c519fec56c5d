// The object "Animate" action, which plays through an animation engine of its own choosing.

#include "actions/library/character/character_actions.h"
#include "actions/library/object/object_actions.h"

#include "core/kick_starter.h"
#include "platform/animation/animator.h"
#include "platform/animation/clip_player.h"
#include "platform/object/enum.h"
#include "platform/scene/scene_object.h"
#include "world/characters/anim_engine.h"
#include "world/characters/char.h"
#include "world/characters/player.h"
#include "world/characters/shapeable.h"

namespace Tovel {

ActionAnim::ActionAnim()
    : Action(ActionCategory::Object, "Animate",
             "Plays an animation on an object, or changes its parameters."),
      animationEngine(AnimationEngine::SpritesNative),
      stateMachineParameterType(StateMachineParameterType::Float), playMode(AnimPlayMode::PlayOnce) {}

ActionAnim::~ActionAnim() = default;

void ActionAnim::Describe(Platform::Type<ActionAnim>& type) {
    FIELDS(type, animationEngine, customClassName, method, methodStateMachine, stateMachineParameterType,
           parameterName, parameterNameID, parameterValue, parameterValueParameterID, clipParameterID, clip2D,
           clip2DParameterID, wrapMode2D, layerInt, fadeTime, blendMode, playMode, isPlayer, shapeObject,
           shapeKey, shapeValue, _anim, _anim2D, animator, constantID, parameterID);
}
DEFINE_TYPE(ActionAnim)

void ActionAnim::AssignValues(const Parameters* parameters) {
    // The runtime fields take the resolved values, so the authored ones stay as they were set and
    // can be resolved afresh for another run.
    runtimeClip2D = Assign::String(parameters, clip2DParameterID, clip2D);
    runtimeParameterName = Assign::String(parameters, parameterNameID, parameterName);
    runtimeParameterValue = Assign::Float(parameters, parameterValueParameterID, parameterValue);
    Platform::SceneObject* sprite = Assign::File(parameters, parameterID, constantID, _anim2D.Get());
    Platform::Animator* found = sprite ? sprite->GetComponent<Platform::Animator>() : nullptr;
    // An Animator found on the resolved object wins. The authored one is used when that object is
    // missing or has no Animator.
    runtimeAnimator = found ? found : animator.Get();
    runtimeShapeObject = shapeObject;
    if (isPlayer) {
        Player* player = KickStarter::player();
        // For the player the authored shapeObject is dropped, even when the result is null. The
        // warning is kept for the methods that need a Shapeable.
        runtimeShapeObject = player ? Shapeable::Find(player->Owner()) : nullptr;
        bool wantsShape =
            method == AnimMethod::BlendShape || methodStateMachine == AnimMethodStateMachine::BlendShape;
        if (player && !runtimeShapeObject && wantsShape) {
            LogWarning("Cannot BlendShape Player since cannot find Shapeable script on Player.");
        }
    }
}

// Builds the engine on first use and keeps it, so a later change to animationEngine or
// customClassName has no effect on this action. The built-in engines are found by type name, the
// prefix plus the enum's name, so renaming either side breaks the lookup. A failed attempt stores
// nothing, and the next call tries again.
AnimEngine* ActionAnim::Engine() {
    if (!engine) {
        std::string className = animationEngine == AnimationEngine::Custom
                                    ? customClassName
                                    : "AnimEngine_" + Platform::EnumName(animationEngine);
        std::unique_ptr<Platform::Object> created = Platform::TypeRegistry::Global().Create(className);
        // The type is checked before ownership moves. An object of some other type stays in
        // created and is destroyed at the end of this block.
        if (Platform::Cast<AnimEngine>(created.get())) {
            engine.reset(static_cast<AnimEngine*>(created.release()));
            engine->Declare(nullptr);
        }
    }
    return engine.get();
}

float ActionAnim::Run() {
    AnimEngine* chosen = Engine();
    // Clearing isRunning and returning zero lets the list move on instead of waiting for an engine
    // that does not exist.
    if (!chosen) {
        LogWarning("Could not create animation engine!");
        isRunning = false;
        return 0.0f;
    }
    return chosen->ActionAnimRun(*this);
}

void ActionAnim::Skip() {
    // Unlike Run, a missing engine is passed over without a warning.
    if (AnimEngine* chosen = Engine()) {
        chosen->ActionAnimSkip(*this);
    }
}

} // namespace Tovel
