/*
 * Holds the settings and the working state of the object actions and checks. The public fields are
 * the authored settings, and resolving them fills separate runtime fields, so the settings survive
 * from one run to the next. RelativePlacement is the one piece of placing logic that two actions
 * share, each with its own copy of the state. ActionAnim differs from the rest: it hands the work
 * to an engine object that it owns, and so keeps its runtime fields public.
 */
#pragma once
/// Changing scene objects directly: moving, turning and scaling them over time, recording their
/// transform, placing, parenting, adding and removing them, showing and hiding them, and changing their
/// look; three checks branch on an object's presence, tag and visibility.

#include "actions/action.h"
#include "platform/base/curve.h"
#include "platform/base/math.h"
#include "save/remember/remember_transform.h"

#include <optional>

namespace Platform {
class SceneObject;
class Transform;
class MaterialAsset;
class Animator;
class ClipPlayer;
enum class AnimationBlendMode;
} // namespace Platform

namespace Tovel {

class Moveable;
class Marker;
struct GVar;
class Variables;
class LocalVariables;
class FollowTintMap;
class TintMap;
class SpriteFader;
class Shapeable;
class Highlight;
class AnimEngine;
// These enums are declared without their enumerators, which is enough to hold them by value
// because the underlying type is known; it is int even where none is written. It also means that
// no enumerator can be named in this header, hence the {} initialisers, which give the value 0.
// The underlying type here must match the one in the definition, or the code does not compile.
enum class TransformType : int;
enum class MoveMethod : int;
enum class VariableLocation;
enum class FadeType : int;
enum class HighlightType : int;
enum class InvAction;
enum class AnimationEngine : int;
enum class AnimPlayMode : int;
enum class StateMachineParameterType : int;

enum class ToBy : int { To, By };
enum class SetVectorMethod : int { EnteredHere, FromVector3Variable };
enum class TransformRecordType : int { Position, Rotation, Scale };
enum class PositionRelativeTo : int {
    Nothing,
    RelativeToActiveCamera,
    RelativeToPlayer,
    RelativeToSceneObject,
    EnteredValue,
    VectorVariable
};
enum class ParentAction : int { SetParent, ClearParent };
enum class VisState : int { Visible, Invisible };
// InScene passes on an enabled renderer wherever the camera looks. InCamera also needs the
// renderer to be active and the object's position to lie in the main camera's view.
enum class CheckVisState : int { InScene, InCamera };
// Decides which settings of ActionTintMap count: ChangeTintMap reads followDefault and newTintMap
// and takes effect at once, ChangeIntensity reads newIntensity and the timing fields and leaves
// the map alone.
enum class TintMapMethod : int { ChangeTintMap, ChangeIntensity };
enum class WhatToHighlight : int { SceneObject, InventoryItem };
enum class AnimMethod : int { PlayCustom, StopCustom, BlendShape };
// Not interchangeable with AnimMethod by number: PlayCustom is 1 here and 0 there, and only
// BlendShape has the same value, 2, in both. A cast from one to the other would pick the wrong
// method.
enum class AnimMethodStateMachine : int { ChangeParameterValue, PlayCustom, BlendShape };
enum class WrapMode2D : int { Once, Loop, PingPong };

class ActionTransform : public Action {
    DESCRIBED(ActionTransform, Action)

public:
    ActionTransform()
        : Action(ActionCategory::Object, "Transform", "Moves, turns or scales an object over time.") {}
    void AssignParentList(ActionList* actionList) override;
    void AssignValues(const Parameters* parameters) override;
    float Run() override;
    void Skip() override;
    /// The skip of an interrupted relative move lands where the move was heading; a fresh run forgets it.
    void ResetLastResult() override;
    // The caller owns the returned action.
    static std::unique_ptr<ActionTransform> CreateNew(Moveable* moveable, Marker* marker, bool inWorldSpace,
                                                      float transitionTime, MoveMethod moveMethod,
                                                      const Platform::AnimationCurve* timeCurve, bool wait);

    bool isPlayer = false;
    int playerID = -1;
    Platform::Ref<Moveable> linkedProp;
    int constantID = 0;
    int parameterID = -1;
    TransformType transformType{};
    ToBy toBy = ToBy::To;
    SetVectorMethod setVectorMethod = SetVectorMethod::EnteredHere;
    Platform::Vector3 newVector{0.0f};
    int newVectorParameterID = -1;
    VariableLocation variableLocation{};
    int vectorVarID = 0;
    int vectorVarParameterID = -1;
    Platform::Ref<Variables> variables;
    int variablesConstantID = 0;
    Platform::Ref<Marker> marker;
    int markerID = 0;
    int markerParameterID = -1;
    /// Seconds.
    float transitionTime = 0.0f;
    int transitionTimeParameterID = -1;
    MoveMethod moveMethod{};
    // Starts as the straight line from (0, 0) to (1, 1): halfway through the time, half of the
    // change is done.
    Platform::AnimationCurve timeCurve = Platform::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    bool inWorldSpace = false;
    bool doEulerRotation = false;
    bool clearExisting = true;

private:
    void RunToTime(float time, bool isSkipping);
    // A relative target cannot be worked out again once the object has moved. Take a move by 3
    // from 2, which heads for 5: interrupted at 4, a second addition would give 7. The skip
    // therefore takes the stored target and still ends at 5, and isSkipping tells the two cases
    // apart.
    Platform::Vector3 RelativeTarget(Platform::Vector3 amount, Platform::Vector3 current, bool isSkipping);

    Platform::Ref<Moveable> runtimeLinkedProp;
    Platform::Ref<Marker> runtimeMarker;
    // Borrowed, like localVariables: the class declares no destructor to delete either pointer, so
    // each is good only for as long as its owner keeps the object alive.
    GVar* runtimeVariable = nullptr;
    LocalVariables* localVariables = nullptr;
    Platform::Vector3 runtimeNewVector{0.0f};
    float runtimeTransitionTime = 0.0f;
    bool runtimeInWorldSpace = false;
    /// The relative target worked out on the interrupted run, which a skip reuses; none before one.
    std::optional<Platform::Vector3> nonSkipTargetVector;
};

class ActionTransformRecord : public Action {
    DESCRIBED(ActionTransformRecord, Action)

public:
    ActionTransformRecord()
        : Action(ActionCategory::Object, "Record transform",
                 "Stores an object's position, rotation or scale in a Vector3 variable.") {}
    void AssignParentList(ActionList* actionList) override;
    void AssignValues(const Parameters* parameters) override;
    float Run() override;

    bool isPlayer = false;
    int playerID = -1;
    Platform::Ref<Platform::SceneObject> obToRead;
    int obToReadConstantID = 0;
    int obToReadParameterID = -1;
    TransformRecordType transformRecordType = TransformRecordType::Position;
    // Whether the value is read in world space or relative to the object's parent.
    GlobalLocal transformLocation = GlobalLocal::Global;
    VariableLocation variableLocation{};
    int variableID = 0;
    int variableParameterID = -1;
    Platform::Ref<Variables> variables;
    int variablesConstantID = 0;

private:
    Platform::Ref<Platform::SceneObject> runtimeObToRead;
    GVar* runtimeVariable = nullptr;
    Platform::Ref<Variables> runtimeVariables;
    LocalVariables* localVariables = nullptr;
};

/// Where "Teleport" and "Add or remove" put an object, relative to what.
struct RelativePlacement {
    // Selects the field below that matters: relativeSceneObject for RelativeToSceneObject,
    // relativeVector for EnteredValue, variable for VectorVariable. The camera and player modes
    // need none of them.
    PositionRelativeTo positionRelativeTo = PositionRelativeTo::Nothing;
    Platform::Ref<Platform::SceneObject> relativeSceneObject;
    Platform::Vector3 relativeVector{0.0f};
    GVar* variable = nullptr;

    /// Places the base pose relative to camera, player or object, or offsets it; `moved` is the object
    /// being placed, which is never its own origin.
    void Apply(Platform::Vector3& position, Platform::Quaternion& rotation,
               const Platform::SceneObject* moved) const;
};

class ActionTeleport : public Action {
    DESCRIBED(ActionTeleport, Action)

public:
    ActionTeleport() : Action(ActionCategory::Object, "Teleport", "Moves an object to a marker at once.") {}
    void AssignParentList(ActionList* actionList) override;
    void AssignValues(const Parameters* parameters) override;
    float Run() override;

    bool isPlayer = false;
    Platform::Ref<Platform::SceneObject> obToMove;
    int obToMoveID = 0;
    int obToMoveParameterID = -1;
    Platform::Ref<Marker> teleporter;
    int markerID = 0;
    int markerParameterID = -1;
    PositionRelativeTo positionRelativeTo = PositionRelativeTo::Nothing;
    Platform::Ref<Platform::SceneObject> relativeSceneObject;
    int relativeSceneObjectID = 0;
    int relativeSceneObjectParameterID = -1;
    Platform::Vector3 relativeVector{0.0f};
    int relativeVectorParameterID = -1;
    VariableLocation variableLocation{};
    int vectorVarID = 0;
    int vectorVarParameterID = -1;
    Platform::Ref<Variables> variables;
    int variablesConstantID = 0;
    bool copyRotation = false;
    bool recalculateActivePathFind = false;
    bool snapCamera = false;

private:
    Platform::Ref<Platform::SceneObject> runtimeObToMove;
    Platform::Ref<Marker> runtimeTeleporter;
    // The resolved form of positionRelativeTo and the relative fields above. ActionInstantiate
    // uses the same struct, so a change to how it places things alters both actions.
    RelativePlacement placement;
    LocalVariables* localVariables = nullptr;
};

class ActionParent : public Action {
    DESCRIBED(ActionParent, Action)

public:
    ActionParent()
        : Action(ActionCategory::Object, "Set parent", "Parents an object to another, or frees it.") {}
    void AssignValues(const Parameters* parameters) override;
    float Run() override;

    ParentAction parentAction = ParentAction::SetParent;
    bool isPlayer = false;
    int playerID = -1;
    int playerParameterID = -1;
    Platform::Ref<Platform::SceneObject> obToAffect;
    int obToAffectID = 0;
    int obToAffectParameterID = -1;
    Platform::Ref<Platform::Transform> parentTransform;
    int parentTransformID = 0;
    int parentTransformParameterID = -1;
    bool setPosition = false;
    Platform::Vector3 newPosition{0.0f};
    // Turning this on calls for a newRotation other than the default, since (0, 0, 0) is no
    // direction.
    bool setRotation = false;
    /// A direction to look along.
    Platform::Vector3 newRotation{0.0f};

private:
    Platform::Ref<Platform::SceneObject> runtimeObToAffect;
    Platform::Ref<Platform::Transform> runtimeParentTransform;
};

class ActionInstantiate : public Action {
    DESCRIBED(ActionInstantiate, Action)

public:
    ActionInstantiate()
        : Action(ActionCategory::Object, "Add or remove",
                 "Adds an object from a template, removes one, or swaps two.") {}
    void AssignParentList(ActionList* actionList) override;
    void AssignValues(const Parameters* parameters) override;
    float Run() override;

    InvAction invAction{};
    Platform::Ref<Platform::SceneObject> sceneObject;
    int constantID = 0;
    int parameterID = -1;
    Platform::Ref<Platform::SceneObject> replaceSceneObject;
    int replaceConstantID = 0;
    int replaceParameterID = -1;
    PositionRelativeTo positionRelativeTo = PositionRelativeTo::Nothing;
    Platform::Ref<Platform::SceneObject> relativeSceneObject;
    int relativeSceneObjectID = 0;
    int relativeSceneObjectParameterID = -1;
    Platform::Vector3 relativeVector{0.0f};
    int relativeVectorParameterID = -1;
    VariableLocation variableLocation{};
    int vectorVarID = 0;
    int vectorVarParameterID = -1;
    Platform::Ref<Variables> variables;
    int variablesConstantID = 0;
    /// A scene-object parameter that receives the new object; -1: none.
    int spawnedObjectParameterID = -1;

private:
    // Add and Replace take references, so a missing object has to be ruled out before either is
    // called.
    void Add(Platform::SceneObject& objectTemplate);
    void Replace(Platform::SceneObject& newObject);
    /// The object in play that stands for `object`: itself in a scene, else the instance with its
    /// constant ID.
    static Platform::SceneObject* SceneInstance(Platform::SceneObject* object, bool logMissingID);

    Platform::Ref<Platform::SceneObject> _sceneObject;
    Platform::Ref<Platform::SceneObject> runtimeReplaceObject;
    RelativePlacement placement;
    // A pointer rather than a copied value, because the parameter itself receives the new object;
    // writing to a copy would be lost on the list.
    ActionParameter* runtimeSpawnedObjectParameter = nullptr;
    LocalVariables* localVariables = nullptr;
};

class ActionVisible : public Action {
    DESCRIBED(ActionVisible, Action)

public:
    ActionVisible() : Action(ActionCategory::Object, "Visibility", "Shows or hides an object.") {}
    void AssignValues(const Parameters* parameters) override;
    float Run() override;

    // This reference, constantID and parameterID together name one target: AssignValues hands all
    // three to Assign::File and keeps the result in runtimeObToAffect. The same trio, under longer
    // names in places, recurs in the other actions, so a new target field needs all three parts
    // and a runtime counterpart.
    Platform::Ref<Platform::SceneObject> obToAffect;
    int constantID = 0;
    int parameterID = -1;
    VisState visState = VisState::Visible;
    // Widens the change to the renderers of the object's children; without it, one component on
    // the object itself is switched.
    bool affectChildren = false;

private:
    Platform::Ref<Platform::SceneObject> runtimeObToAffect;
};

class ActionVisibleCheck : public ActionCheck {
    DESCRIBED(ActionVisibleCheck, ActionCheck)

public:
    ActionVisibleCheck()
        : ActionCheck(ActionCategory::Object, "Check visibility", "Checks whether an object is shown.") {}
    void AssignValues(const Parameters* parameters) override;
    bool CheckCondition() override;

    Platform::Ref<Platform::SceneObject> obToAffect;
    int constantID = 0;
    int parameterID = -1;
    // Both modes need a renderer on the object itself; without one the check logs a warning and
    // fails.
    CheckVisState checkVisState = CheckVisState::InScene;

private:
    Platform::Ref<Platform::SceneObject> runtimeObToAffect;
};

class ActionObjectCheck : public ActionCheck {
    DESCRIBED(ActionObjectCheck, ActionCheck)

public:
    ActionObjectCheck()
        : ActionCheck(ActionCategory::Object, "Check presence", "Checks whether an object is in the scene.") {
    }
    void AssignValues(const Parameters* parameters) override;
    bool CheckCondition() override;

    Platform::Ref<Platform::SceneObject> sceneObject;
    int constantID = 0;
    int parameterID = -1;

private:
    Platform::Ref<Platform::SceneObject> runtimeSceneObject;
};

class ActionTagCheck : public ActionCheck {
    DESCRIBED(ActionTagCheck, ActionCheck)

public:
    ActionTagCheck() : ActionCheck(ActionCategory::Object, "Check tag", "Checks an object's tag.") {}
    void AssignValues(const Parameters* parameters) override;
    bool CheckCondition() override;

    Platform::Ref<Platform::SceneObject> objectToCheck;
    int objectToCheckConstantID = 0;
    int objectToCheckParameterID = -1;
    /// Tags separated by ";".
    std::string tagsToCheck;
    int tagsToCheckParameterID = -1;

private:
    Platform::Ref<Platform::SceneObject> runtimeObjectToCheck;
    // Separate from tagsToCheck because CheckCondition adds separators to it, while the authored
    // text stays as entered.
    std::string runtimeTagsToCheck;
};

class ActionTintMap : public Action {
    DESCRIBED(ActionTintMap, Action)

public:
    ActionTintMap()
        : Action(ActionCategory::Object, "Change Tint map",
                 "Changes the tint map a sprite follows, or its strength.") {}
    void AssignValues(const Parameters* parameters) override;
    float Run() override;

    bool isPlayer = false;
    int playerID = -1;
    int playerParameterID = -1;
    Platform::Ref<FollowTintMap> followTintMap;
    int followTintMapConstantID = 0;
    int followTintMapParameterID = -1;
    TintMapMethod tintMapMethod = TintMapMethod::ChangeTintMap;
    // Switches the follower to its default map. newTintMap is then not looked up, so leaving it
    // unset is no error.
    bool followDefault = false;
    Platform::Ref<TintMap> newTintMap;
    int newTintMapConstantID = 0;
    int newTintMapParameterID = -1;
    float newIntensity = 1.0f;
    // True by default, so timeToChange has no effect until this is turned off, and even then only
    // when it is above 0.
    bool isInstant = true;
    /// Seconds.
    float timeToChange = 0.0f;

private:
    Platform::Ref<FollowTintMap> runtimeFollowTintMap;
    // Null whenever no particular map is asked for; Run takes a null as an error only when
    // ChangeTintMap is chosen without followDefault.
    Platform::Ref<TintMap> runtimeNewTintMap;
    float runtimeTimeToChange = 0.0f;
};

class ActionChangeMaterial : public Action {
    DESCRIBED(ActionChangeMaterial, Action)

public:
    ActionChangeMaterial()
        : Action(ActionCategory::Object, "Change material", "Replaces one of a renderer's materials.") {}
    void AssignValues(const Parameters* parameters) override;
    float Run() override;

    bool isPlayer = false;
    int playerID = -1;
    Platform::Ref<Platform::SceneObject> obToAffect;
    int constantID = 0;
    int parameterID = -1;
    // Counts from 0. An index outside the renderer's list leaves its materials unchanged.
    int materialIndex = 0;
    Platform::Ref<Platform::MaterialAsset> newMaterial;
    int newMaterialParameterID = -1;

private:
    Platform::Ref<Platform::SceneObject> runtimeObToAffect;
    Platform::Ref<Platform::MaterialAsset> runtimeNewMaterial;
};

class ActionSpriteFade : public Action {
    DESCRIBED(ActionSpriteFade, Action)

public:
    ActionSpriteFade() : Action(ActionCategory::Object, "Fade sprite", "Fades a sprite in or out.") {}
    void AssignValues(const Parameters* parameters) override;
    float Run() override;
    void Skip() override;

    Platform::Ref<SpriteFader> spriteFader;
    int constantID = 0;
    int parameterID = -1;
    FadeType fadeType{};
    /// Seconds.
    float fadeSpeed = 0.0f;

private:
    Platform::Ref<SpriteFader> runtimeSpriteFader;
};

class ActionBlendShape : public Action {
    DESCRIBED(ActionBlendShape, Action)

public:
    ActionBlendShape() : Action(ActionCategory::Object, "Blend shape", "Eases a mesh's blend shapes.") {}
    void AssignValues(const Parameters* parameters) override;
    float Run() override;
    void Skip() override;

    bool isPlayer = false;
    int playerID = -1;
    int playerParameterID = -1;
    Platform::Ref<Shapeable> shapeObject;
    int constantID = 0;
    int parameterID = -1;
    // Applies to the whole group in shapeGroupID; shapeKeyID and shapeValue are then ignored.
    bool disableAllKeys = false;
    int shapeGroupID = 0;
    int shapeKeyID = 0;
    float shapeValue = 0.0f;
    /// Seconds.
    float fadeTime = 0.0f;
    MoveMethod moveMethod{};
    Platform::AnimationCurve timeCurve = Platform::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

private:
    // Takes the time as an argument instead of reading fadeTime, which lets Skip reach the end
    // state at once.
    void Change(float time);

    Platform::Ref<Shapeable> runtimeShapeObject;
};

class ActionHighlight : public Action {
    DESCRIBED(ActionHighlight, Action)

public:
    ActionHighlight()
        : Action(ActionCategory::Object, "Highlight", "Highlights a scene object or an inventory item.") {}
    void AssignValues(const Parameters* parameters) override;
    float Run() override;

    WhatToHighlight whatToHighlight = WhatToHighlight::SceneObject;
    HighlightType highlightType{};
    bool isInstant = false;
    Platform::Ref<Highlight> highlightObject;
    int constantID = 0;
    // Means two things: a parameter holding a Highlight when whatToHighlight is SceneObject, one
    // holding an item when it is InventoryItem. AssignValues fills only the matching runtime
    // field.
    int parameterID = -1;
    int invID = 0;

private:
    Platform::Ref<Highlight> runtimeHighlightObject;
    int runtimeInvID = 0;
};

/// Animates a plain object through an animation engine that the action chooses.
class ActionAnim : public Action {
    DESCRIBED(ActionAnim, Action)

public:
    ActionAnim();
    // Must be defined where AnimEngine is a complete type. The unique_ptr below deletes the
    // engine, which does not compile with the forward declaration alone, so neither this nor the
    // constructor can be moved inline here.
    ~ActionAnim() override;
    void AssignValues(const Parameters* parameters) override;
    float Run() override;
    void Skip() override;

    // Has no initialiser, and neither do stateMachineParameterType and playMode. The constructor
    // has to set all three, or they start with indeterminate values.
    AnimationEngine animationEngine;
    /// The engine's class for `Custom`.
    std::string customClassName;
    AnimMethod method = AnimMethod::PlayCustom;
    AnimMethodStateMachine methodStateMachine = AnimMethodStateMachine::ChangeParameterValue;
    StateMachineParameterType stateMachineParameterType;
    std::string parameterName;
    // Two kinds of parameter meet here: parameterName and parameterValue concern the animation
    // state machine, while this ID and parameterValueParameterID refer to parameters of the action
    // list that can supply them.
    int parameterNameID = -1;
    float parameterValue = 0.0f;
    int parameterValueParameterID = -1;
    int clipParameterID = -1;
    std::string clip2D;
    int clip2DParameterID = -1;
    WrapMode2D wrapMode2D = WrapMode2D::Once;
    int layerInt = 0;
    /// Seconds.
    float fadeTime = 0.0f;
    Platform::AnimationBlendMode blendMode{};
    AnimPlayMode playMode;
    bool isPlayer = false;
    Platform::Ref<Shapeable> shapeObject;
    int shapeKey = 0;
    float shapeValue = 0.0f;
    Platform::Ref<Platform::ClipPlayer> _anim;
    Platform::Ref<Platform::SceneObject> _anim2D;
    Platform::Ref<Platform::Animator> animator;
    int constantID = 0;
    int parameterID = -1;

    /// What the engine plays with, after the list's parameters.
    Platform::Ref<Platform::Animator> runtimeAnimator;
    // Public, unlike the runtime fields of the other actions, because the engine is a class of its
    // own and has to reach them.
    Platform::Ref<Shapeable> runtimeShapeObject;
    std::string runtimeClip2D;
    std::string runtimeParameterName;
    float runtimeParameterValue = 0.0f;

private:
    /// The engine made for this action; null, after the warning, when its class cannot be made.
    AnimEngine* Engine();

    // Null at first and destroyed with the action. Go through Engine() rather than reading this
    // directly, and allow for a null result.
    std::unique_ptr<AnimEngine> engine;
};

} // namespace Tovel
