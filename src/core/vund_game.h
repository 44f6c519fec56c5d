#pragma once
/// Framework utilities shared by every part: text tokens and save-string escaping, interpolation and
/// easing, formulas, and small geometry helpers.

#include "platform/base/math.h"

#include <string_view>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Platform {
class AnimationClip;
class AnimationCurve;
class AudioSource;
class Camera;
class ClipPlayer;
class SceneObject;
class Transform;
struct GuiStyle;
enum class AnimationBlendMode;
enum class WrapMode;
} // namespace Platform

namespace Tovel {

class Char;
enum class CharDirection : int;
enum class SoundType : int;
class References;
class LocalVariables;
class ActionParameter;
struct AudioMixerGroup;

/// The easing of camera transitions and of moving objects.
enum class MoveMethod : int { Linear, Smooth, Curved, EaseIn, EaseOut, CustomCurve };
enum class AnimLayer : int { Base, UpperBody, LeftArm, RightArm, Neck, Head, Face, Mouth };
enum class TextEffects : int { None, Outline, Shadow, OutlineAndShadow };

/// One kind of text token, "[" + opening + value + "]", and how its value is looked up.
struct TokenKind {
    std::string opening;
    /// The replacement for the value as written, or none when the token cannot be resolved.
    std::function<std::optional<std::string>(const std::string& value)> lookup;
};
class ActionListAsset;
class RuntimeActionList;
class Conversation;

class VundGame {
public:
    /// The `References` asset from the packaged resources.
    static References* GetReferences();

    /// Replaces the text tokens of a text shown to the player with live values, in the current language.
    static std::string ConvertTokens(const std::string& text);
    static std::string ConvertTokens(const std::string& text, int languageNumber,
                                     LocalVariables* localVariables,
                                     const std::vector<ActionParameter*>* parameters = nullptr);
    /// Pass by pass, replaces every copy of the first resolvable token of each kind until a pass changes
    /// nothing. Values that bring back their own tokens stop at `maxTokenPasses` or `maxTokenTextLength`.
    static std::string ReplaceTokens(std::string text, const std::vector<TokenKind>& kinds);
    static constexpr int maxTokenPasses = 1000;
    static constexpr size_t maxTokenTextLength = 1 << 20;

    /// Escapes the record separator and ":" so that a free text can sit inside a save string.
    static std::string PrepareStringForSaving(const std::string& text);
    static std::string PrepareStringForLoading(const std::string& text);
    /// Joins two texts in the reading order of the language.
    static std::string CombineLanguageString(const std::string& text1, const std::string& text2, int language,
                                             bool separateWithSpace);

    /// Unclamped: t outside 0 to 1 extrapolates along the line.
    static float Lerp(float from, float to, float t);
    static Platform::Vector3 Lerp(Platform::Vector3 from, Platform::Vector3 to, float t);
    static Platform::Quaternion Lerp(Platform::Quaternion from, Platform::Quaternion to, float t);
    /// Eases a progress t of 0..1: Linear t; Smooth and Curved (1 - cos(pi t)) / 2; EaseIn 1 - cos(t pi/2);
    /// EaseOut sin(t pi/2); CustomCurve the curve over its key range, or 1 without a curve.
    static float Interpolate(float t, MoveMethod method, const Platform::AnimationCurve* curve = nullptr);
    /// Eased progress of a move that began at game time `startTime` and lasts `duration` seconds; a move of
    /// no length is complete.
    static float Interpolate(float startTime, float duration, MoveMethod method,
                             const Platform::AnimationCurve* curve = nullptr);
    /// The camera's perspective projection with its vanishing point moved by `offset`, in units of half the
    /// view: a 2D perspective camera pans its picture this way without moving.
    static Platform::Matrix4x4 SetVanishingPoint(const Platform::Camera& camera, Platform::Vector2 offset,
                                                 bool accountForFOV);

    /// Evaluates an arithmetic formula; 0, with a warning, when it cannot be computed or its value is not a
    /// finite number.
    static double CalculateFormula(const std::string& formula);

    static int GetAnimLayerInt(AnimLayer layer);
    /// The name, or the name followed by 2, 3... the first that no scene object has.
    static std::string UniqueName(const std::string& name);
    /// Degrees from one 2D vector to another, positive counter-clockwise; 0 for a zero vector.
    static float SignedAngle(Platform::Vector2 from, Platform::Vector2 to);

    /// With mixer groups applying the option volumes, routes a source that has no group yet to its
    /// category's.
    static void AssignMixerGroup(Platform::AudioSource* audioSource, SoundType soundType);
    /// With mixer groups applying the option volumes, sets the group's mixer parameter to the volume in
    /// decibels: 20 log10 of it, or silence for 0 and below.
    static void SetMixerVolume(const AudioMixerGroup& group, const std::string& parameter, float volume);

    /// The standard off-centre perspective frustum.
    static Platform::Matrix4x4 PerspectiveOffCenter(float left, float right, float bottom, float top,
                                                    float near, float far);
    /// A screen rectangle from proportions of the screen; sizes scale with its width only.
    static Platform::Rect GUIRect(float centreX, float centreY, float width, float height);
    static Platform::Rect GUIBox(Platform::Vector2 position, float size);
    static Platform::Rect GUIBox(float centreX, float centreY, float size);

    /// The difference of two world points on the screen, as (x, 0, y); zero without a rendering camera.
    static Platform::Vector3 GetScreenDirection(Platform::Vector3 originWorldPosition,
                                                Platform::Vector3 targetWorldPosition);

    /// The nav-mesh point under a world point's screen position; the point itself when nothing is hit or
    /// there is no camera or settings.
    static Platform::Vector3 GetScreenNavMesh(Platform::Vector3 targetPosition);
    /// The world direction that a character, or without one the camera, calls `direction`; the zero vector
    /// without either.
    static Platform::Vector3 GetCharLookVector(CharDirection direction, Char* character = nullptr);

    /// The name suffix of queued copies of legacy clips.
    static constexpr std::string_view queuedCloneAnimSuffix = " - Queued Clone";
    /// Legacy clip playback. Each does nothing without a player or a clip.
    static void AddAnimClip(Platform::ClipPlayer* animation, int layer, Platform::AnimationClip* clip,
                            Platform::AnimationBlendMode blendMode, Platform::WrapMode wrapMode,
                            Platform::Transform* mixingBone);
    static void PlayAnimClip(Platform::ClipPlayer* animation, int layer, Platform::AnimationClip* clip,
                             Platform::AnimationBlendMode blendMode, Platform::WrapMode wrapMode,
                             float fadeTime, Platform::Transform* mixingBone, bool reverse);
    static void PlayAnimClipFrame(Platform::ClipPlayer* animation, int layer, Platform::AnimationClip* clip,
                                  Platform::AnimationBlendMode blendMode, Platform::WrapMode wrapMode,
                                  float fadeTime, Platform::Transform* mixingBone, float normalisedFrame);
    /// Removes the player's disabled clips, queued copies under their original names.
    static void CleanUnusedClips(Platform::ClipPlayer* animation);

    /// Immediate-mode text effects drawn behind a label, in the outer colour, with the text in the inner
    /// colour on top. Scaled to the screen when the menus ask, where a size of 0 stays 0.
    static void DrawTextEffect(const Platform::Rect& rect, const std::string& text,
                               const Platform::GuiStyle& style, Platform::Color outColor,
                               Platform::Color inColor, float size, TextEffects textEffects);
    static void DrawTextOutline(const Platform::Rect& rect, const std::string& text,
                                const Platform::GuiStyle& style, Platform::Color outColor,
                                Platform::Color inColor, float size);
    static void DrawTextShadow(const Platform::Rect& rect, const std::string& text,
                               const Platform::GuiStyle& style, Platform::Color outColor,
                               Platform::Color inColor, float size);

    /// The same with parameters held by value, as action lists keep them.
    static std::string ConvertTokens(const std::string& text, int languageNumber,
                                     LocalVariables* localVariables,
                                     const std::vector<ActionParameter>* parameters);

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
