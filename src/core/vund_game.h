#pragma once
/// Framework utilities shared by every part.

#include "platform/base/math.h"

#include <string>
#include <vector>

namespace Platform {
class SceneObject;
}

namespace Platform {
class AnimationCurve;
class Camera;
} // namespace Platform

namespace Tovel {

class References;
class ActionListAsset;
class RuntimeActionList;
class Conversation;
class LocalVariables;
struct ActionParameter;

/// The easing of camera transitions and of moving objects.
enum class MoveMethod : int { Linear, Smooth, Curved, EaseIn, EaseOut, CustomCurve };

class VundGame {
public:
    /// The `References` asset from the packaged resources.
    static References* GetReferences();
    /// Escapes the record separator and ":" so that a free text can sit inside a save string.
    static std::string PrepareStringForSaving(const std::string& text);
    static std::string PrepareStringForLoading(const std::string& text);
    /// Eases a progress t of 0..1: Linear t; Smooth and Curved (1 - cos(pi t)) / 2; EaseIn 1 - cos(t pi/2);
    /// EaseOut sin(t pi/2); CustomCurve the curve over its key range, or 1 without a curve.
    static float Interpolate(float t, MoveMethod method, const Platform::AnimationCurve* curve = nullptr);
    /// The eased progress of something that began at game time `startTime` and lasts `duration`.
    static float Interpolate(float startTime, float duration, MoveMethod method,
                             const Platform::AnimationCurve* curve = nullptr);
    /// The camera's perspective projection with its vanishing point moved by `offset`, in units of half the
    /// view: a 2D perspective camera pans its picture this way without moving.
    static Platform::Matrix4x4 SetVanishingPoint(const Platform::Camera& camera, Platform::Vector2 offset,
                                                 bool accountForFOV);
    // TODO(VundGame): text tokens, formulas, interpolation and the other helpers.
    static std::string ConvertTokens(const std::string& text, int languageNumber = 0,
                                     LocalVariables* localVariables = nullptr,
                                     const std::vector<ActionParameter>* parameters = nullptr);
    /// The value of an arithmetic formula; NaN when it cannot be computed.
    static double CalculateFormula(const std::string& formula);

    // Running action-list assets; each run is a temporary copy of the asset's list.
    /// Runs the asset's actions from `i`, skipping them when `doSkip`. None when nothing runs.
    static RuntimeActionList* RunActionListAsset(ActionListAsset* asset, Conversation* endConversation, int i,
                                                 bool doSkip, bool addToSkipQueue);
    /// Gives the parameter with that ID the integer value first; an unknown ID leaves the value out.
    static RuntimeActionList* RunActionListAsset(ActionListAsset* asset, int parameterID, int parameterValue);
    /// Gives the first parameter the object first.
    static RuntimeActionList* RunActionListAsset(ActionListAsset* asset,
                                                 Platform::SceneObject* parameterValue);
    static RuntimeActionList* RunActionListAsset(ActionListAsset* asset, int i, bool addToSkipQueue);
    static RuntimeActionList* RunActionListAsset(ActionListAsset* asset, Conversation* endConversation);
    static RuntimeActionList* SkipActionListAsset(ActionListAsset* asset);
    static RuntimeActionList* SkipActionListAsset(ActionListAsset* asset, int i,
                                                  Conversation* endConversation);
};

} // namespace Tovel
