/*
 * Implements stateless helpers that turn plain inputs into eased progress, formula results, screen
 * rectangles, projections, look directions, clip playback and text effects. The methods are
 * static, and what they share comes from outside: the settings, menus and main camera through
 * KickStarter, the game time and scene objects through the current Runtime. Layered calls carry
 * much of the work: the timed Interpolate turns the clock into a progress for the easing one, and
 * the clip methods register a clip, start it and then clear disabled ones. Where a manager, camera
 * or player is tested and found absent, the method returns a neutral result or does nothing.
 */
#include "core/vund_game.h"

#include "core/kick_starter.h"
#include "core/lerp_utils.h"
#include "core/managers/menu_manager.h"
#include "core/managers/settings_manager.h"
#include "core/resource.h"
#include "core/scene_settings.h"
#include "core/tovel_debug.h"
#include "core/tovel_screen.h"
#include "interface/sound.h"
#include "interface/sound/mixer_group.h"
#include "platform/animation/clip_player.h"
#include "platform/audio/audio_assets.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/base/curve.h"
#include "platform/base/strings.h"
#include "platform/gui/gui.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "world/characters/char.h"

#include <cmath>
#include <fmt/format.h>
#include <numbers>
#include <pugixml.hpp>

#include <limits>

namespace Tovel {

References* VundGame::GetReferences() {
    return Resource::GetReferences();
}

// Interpolation

float VundGame::Lerp(float from, float to, float t) {
    return from + (to - from) * t;
}

Platform::Vector3 VundGame::Lerp(Platform::Vector3 from, Platform::Vector3 to, float t) {
    return from + (to - from) * t;
}

// Works in two regimes. Progress within 0 to 1 is blended on the quaternions; anything outside
// goes through Euler angles, since these can run past the target in a straight line as the scalar
// and vector versions do.
Platform::Quaternion VundGame::Lerp(Platform::Quaternion from, Platform::Quaternion to, float t) {
    if (t >= 0.0f && t <= 1.0f) {
        return LerpUtils::NormalisedLerp(from, to, t);
    }
    // Beyond the ends: extrapolate the Euler angles, each target angle taken the short way round.
    Platform::Vector3 start = Platform::Math::EulerAngles(from);
    Platform::Vector3 target = Platform::Math::EulerAngles(to);
    // After this step no target angle is more than half a turn from its start, given angles within
    // one turn of each other. From 350 to 10 degrees the difference is 340, so the target becomes
    // 370; with t = 1.5 the result is 350 + 20 * 1.5 = 380, which is 20 degrees past a full turn.
    // Without it the same move would swing backwards to -160.
    for (int axis = 0; axis < 3; ++axis) {
        if (start[axis] - target[axis] < -180.0f) {
            target[axis] -= 360.0f;
        } else if (start[axis] - target[axis] > 180.0f) {
            target[axis] += 360.0f;
        }
    }
    return Platform::Math::Euler(Lerp(start, target, t));
}

// Maps progress to eased progress without clamping t, so the caller decides what happens outside 0
// to 1. The formula-based easings start at 0 and end at 1; a custom curve returns whatever its
// keys hold.
float VundGame::Interpolate(float t, MoveMethod method, const Platform::AnimationCurve* curve) {
    using Platform::Math::Pi;
    switch (method) {
    case MoveMethod::Linear:
        return t;
    case MoveMethod::Smooth:
    case MoveMethod::Curved:
        // Half a cosine wave gives a slow start and a slow end: t = 0.25 yields about 0.146, t =
        // 0.5 exactly half way, t = 0.75 about 0.854.
        return (1.0f - std::cos(Pi * t)) * 0.5f;
    case MoveMethod::EaseIn:
        return 1.0f - std::cos(t * Pi * 0.5f);
    case MoveMethod::EaseOut:
        return std::sin(t * Pi * 0.5f);
    case MoveMethod::CustomCurve:
        // An absent or empty curve counts as a finished move. The test also has to come before the
        // key lookups below, which need at least one key.
        if (!curve || curve->Length() == 0) {
            return 1.0f;
        }
        {
            float first = (*curve)[0].time;
            float last = (*curve)[curve->Length() - 1].time;
            // Progress is stretched over the time range of the keys, so a curve need not run from
            // 0 to 1. With keys from time 2 to time 6, t = 0.25 reads the curve at 3. The first
            // and last keys are taken as the ends of that range, and a single key is read at its
            // own time.
            return curve->Evaluate(first + t * (last - first));
        }
    }
    // Reached only by a value that is none of the listed methods, which then behaves as Linear.
    return t;
}

float VundGame::Interpolate(float startTime, float duration, MoveMethod method,
                            const Platform::AnimationCurve* curve) {
    // This also guards the division below against a zero duration.
    if (duration <= 0.0f) {
        // Something that takes no time is already over.
        return 1.0f;
    }
    auto now = static_cast<float>(Platform::Runtime::Current().time.time);
    // The ratio keeps growing after the move is over. A move begun at 10 that lasts 4 has progress
    // 1.25 at time 15: Linear returns 1.25, while Smooth has already dropped back to about 0.854.
    // Callers have to stop at the end of the duration themselves.
    return Interpolate((now - startTime) / duration, method, curve);
}

// Formulas

double VundGame::CalculateFormula(const std::string& formula) {
    // The formula is rewritten as an XPath expression and evaluated by pugixml. "7/2+1" becomes "7
    // div 2 + 1" and yields 4.5.
    std::string expression = formula;
    // The spaces matter most for the minus sign: XPath allows hyphens inside names, so "a-b" would
    // be read as one name instead of a subtraction.
    for (const char* symbol : {"+", "-", "*", "^"}) {
        expression = Platform::Text::Replace(expression, symbol, std::string(" ") + symbol + " ");
    }
    // In XPath a slash separates the steps of a path, so division has to be spelled as a word. The
    // remainder operator is a word as well, and its result takes the sign of the dividend: -5 mod
    // 2 is -1.
    expression = Platform::Text::Replace(expression, "/", " div ");
    expression = Platform::Text::Replace(expression, "%", " mod ");
    // Not-a-number marks failure from the start, so a query that does not parse ends in the same
    // warning and 0 as one that throws.
    double result = std::nan("");
    try {
        pugi::xml_document document;
        // The query needs a node to be evaluated against; a single empty element is enough because
        // arithmetic reads nothing from it.
        document.load_string("<r/>");
        // The number() wrapper turns other XPath results into a number, so that a comparison such
        // as "3 > 2" yields 1.
        pugi::xpath_query query(("number(" + expression + ")").c_str());
        if (query) {
            result = query.evaluate_number(document);
        }
    } catch (const std::exception&) {
        result = std::nan("");
    }
    // A value that is not a finite number ("abc", "1/0") is a failure too: a variable would store it.
    if (!std::isfinite(result)) {
        TovelDebug::LogWarning("Cannot compute formula: " + formula);
        return 0.0;
    }
    return result;
}

// Small helpers

Platform::Matrix4x4 VundGame::PerspectiveOffCenter(float left, float right, float bottom, float top,
                                                   float near, float far) {
    // The matrix is indexed by column, then row, and starts from all zeros, so only the non-zero
    // terms are written. Opposite edges must differ, and so must near and far, because their
    // differences are divisors. With left = -1, right = 3 and near = 1, the horizontal scale is
    // 0.5 and the off-centre term is 0.5; a symmetric frustum has off-centre terms of 0.
    Platform::Matrix4x4 m(0.0f);
    m[0][0] = 2.0f * near / (right - left);
    m[1][1] = 2.0f * near / (top - bottom);
    m[2][0] = (right + left) / (right - left);
    m[2][1] = (top + bottom) / (top - bottom);
    m[2][2] = -(far + near) / (far - near);
    // Copies the negated view depth into w, so the perspective divide shrinks what lies farther
    // along the negative z axis.
    m[2][3] = -1.0f;
    m[3][2] = -(2.0f * far * near) / (far - near);
    return m;
}

Platform::Matrix4x4 VundGame::SetVanishingPoint(const Platform::Camera& camera, Platform::Vector2 offset,
                                                bool accountForFOV) {
    Platform::CameraView view = camera.View();
    // The override is dropped from this local view before the matrix is computed, so the shift is
    // added to the camera's ordinary projection. Otherwise a shifted matrix set as the override
    // would be shifted again on each call.
    view.customProjection.reset();
    Platform::Matrix4x4 projection = view.ProjectionMatrix();
    Platform::Vector2 shift = offset;
    if (accountForFOV) {
        // Dividing by the tangent of half the view angle makes the same offset count for more in a
        // narrow view. At 90 degrees it is unchanged; at 60 degrees an offset of 0.1 becomes about
        // 0.173.
        shift /= std::tan(camera.EffectiveFieldOfView() * 0.5f * Platform::Math::Deg2Rad);
    }
    // The third column carries the off-centre terms of a frustum: moving them slides the picture on screen
    // while the camera stands still.
    projection[2][0] += shift.x;
    projection[2][1] += shift.y;
    return projection;
}

// The centre's height is a proportion of the screen height, but the rectangle's height is a
// proportion of the width, so equal sizes give a square on any screen shape. On a 1920 by 1080
// screen, (0.5, 0.5, 0.1, 0.1) gives a 192 pixel square with its corner at (864, 444).
Platform::Rect VundGame::GUIRect(float centreX, float centreY, float width, float height) {
    float screenWidth = static_cast<float>(TovelScreen::width());
    float screenHeight = static_cast<float>(TovelScreen::height());
    return Platform::Rect{screenWidth * centreX - screenWidth * width / 2.0f,
                          screenHeight * centreY - screenWidth * height / 2.0f, screenWidth * width,
                          screenWidth * height};
}

// Here the centre is already in pixels and only the size is a proportion of the screen width; the
// overload below takes proportions for both.
Platform::Rect VundGame::GUIBox(Platform::Vector2 position, float size) {
    float screenWidth = static_cast<float>(TovelScreen::width());
    return Platform::Rect{position.x - screenWidth * size / 2.0f, position.y - screenWidth * size / 2.0f,
                          screenWidth * size, screenWidth * size};
}

Platform::Rect VundGame::GUIBox(float centreX, float centreY, float size) {
    return GUIRect(centreX, centreY, size, size);
}

Platform::Vector3 VundGame::GetScreenDirection(Platform::Vector3 originWorldPosition,
                                               Platform::Vector3 targetWorldPosition) {
    Platform::Camera* camera = KickStarter::CameraMain();
    if (!camera) {
        return Platform::Vector3(0.0f);
    }
    Platform::Vector3 difference =
        camera->WorldToScreenPoint(targetWorldPosition) - camera->WorldToScreenPoint(originWorldPosition);
    // The vertical screen difference goes into z, which lays the direction on the ground plane,
    // and the depth difference is dropped. The result is not normalised: its length is the
    // distance between the two points on the screen.
    return Platform::Vector3(difference.x, 0.0f, difference.y);
}

// Leaves the number after Neck free: Neck stays 4, while Head becomes 6, Face 7 and Mouth 8. The
// mapping relies on the declaration order of AnimLayer, so a layer inserted there changes these
// numbers.
int VundGame::GetAnimLayerInt(AnimLayer layer) {
    int value = static_cast<int>(layer);
    return value <= static_cast<int>(AnimLayer::Neck) ? value : value + 1;
}

// Nothing is reserved by the call. Until an object takes the returned name, a second call with the
// same argument returns it again. The suffix is added to the name as given, so a taken "Door2" is
// tried next as "Door22".
std::string VundGame::UniqueName(const std::string& name) {
    Platform::Runtime& runtime = Platform::Runtime::Current();
    if (!runtime.Find(name)) {
        return name;
    }
    for (int suffix = 2;; ++suffix) {
        std::string candidate = name + std::to_string(suffix);
        if (!runtime.Find(candidate)) {
            return candidate;
        }
    }
}

float VundGame::SignedAngle(Platform::Vector2 from, Platform::Vector2 to) {
    double magnitudes = std::sqrt(double(glm::dot(from, from)) * double(glm::dot(to, to)));
    // Vectors with an extremely small product of lengths are treated like zero vectors, which
    // keeps the division below from blowing up.
    if (magnitudes < 1e-15) {
        return 0.0f;
    }
    // Rounding can push the cosine of parallel vectors just past 1, where acos returns
    // not-a-number; the clamp prevents that.
    double cosine = std::clamp(double(glm::dot(from, to)) / magnitudes, -1.0, 1.0);
    float angle = static_cast<float>(std::acos(cosine) * 180.0 / std::numbers::pi);
    float cross = from.x * to.y - from.y * to.x;
    // The arccosine gives only the size of the angle, and the cross product supplies the side.
    // From (1, 0) to (0, 1) it is 1, so the result is 90; swapped, it is -1 and the result is -90.
    // Exactly opposite vectors with a cross product of 0 give +180.
    return cross >= 0.0f ? angle : -angle;
}

void VundGame::AssignMixerGroup(Platform::AudioSource* audioSource, SoundType soundType) {
    SettingsManager* settings = KickStarter::settingsManager();
    // A source already routed keeps its group, and so does every source while the sources' own volumes
    // carry the options.
    if (!audioSource || !settings || settings->volumeControl != VolumeControl::AudioMixerGroups ||
        audioSource->mixer) {
        return;
    }
    const AudioMixerGroup* group = nullptr;
    const char* category = nullptr;
    switch (soundType) {
    case SoundType::SFX:
        group = &settings->sfxMixerGroup;
        category = "sfx";
        break;
    case SoundType::Speech:
        group = &settings->speechMixerGroup;
        category = "speech";
        break;
    case SoundType::Music:
        group = &settings->musicMixerGroup;
        category = "music";
        break;
    // This type has no group of its own, so the source stays unrouted and no warning is logged.
    case SoundType::Other:
        return;
    }
    if (!*group) {
        TovelDebug::LogWarning(fmt::format("Cannot assign {} a {} mixer group - none is set in the Settings "
                                           "Manager.",
                                           audioSource->Owner().name, category),
                               audioSource);
        return;
    }
    group->AssignTo(*audioSource);
}

void VundGame::SetMixerVolume(const AudioMixerGroup& group, const std::string& parameter, float volume) {
    SettingsManager* settings = KickStarter::settingsManager();
    // The group has to be tested before its mixer is dereferenced below.
    if (!group || !settings || settings->volumeControl != VolumeControl::AudioMixerGroups) {
        return;
    }
    group.mixer->SetFloat(parameter, Platform::AudioMixer::VolumeToDecibels(volume));
}

// Screen and look directions

namespace {

/// The unit vector along `vector`, or zero for a zero vector.
Platform::Vector3 Normalised(Platform::Vector3 vector) {
    float length = glm::length(vector);
    return length > 0.0f ? vector / length : Platform::Vector3(0.0f);
}

} // namespace

// Projects the point to the screen and casts a ray from the camera back through that spot, so the
// result may lie nearer or farther than the given point while covering the same place in the
// picture.
Platform::Vector3 VundGame::GetScreenNavMesh(Platform::Vector3 targetPosition) {
    Platform::Camera* camera = KickStarter::CameraMain();
    SettingsManager* settings = KickStarter::settingsManager();
    if (!camera || !settings) {
        return targetPosition;
    }
    int layer = Platform::Runtime::Current().LayerFromName(settings->navMeshLayer);
    // A negative index means that no layer has the configured name. It must not reach the shift
    // below, where a negative count is undefined.
    if (layer < 0) {
        return targetPosition;
    }
    Platform::Vector3 screen = camera->WorldToScreenPoint(targetPosition);
    Platform::Ray ray = camera->ScreenPointToRay(Platform::Vector2(screen.x, screen.y));
    std::optional<Platform::RaycastHit> hit = Platform::Physics::Raycast(
        ray.origin, ray.direction, settings->navMeshRaycastLength, Platform::LayerMask{1} << layer);
    return hit ? hit->point : targetPosition;
}

// Builds a forward and a right axis, from the character or from the camera, and combines them
// according to the direction. Only the diagonals are normalised here, so with the camera's axes a
// straight direction may differ slightly from unit length.
Platform::Vector3 VundGame::GetCharLookVector(CharDirection direction, Char* character) {
    Platform::Vector3 forward(0.0f);
    Platform::Vector3 right(0.0f);
    CameraPerspective perspective = SceneSettings::GetCameraPerspective();
    if (character) {
        forward = character->GetTransform().Forward();
        right = character->GetTransform().Right();
    } else {
        Platform::Transform* camera = KickStarter::CameraMainTransform();
        if (!camera) {
            return Platform::Vector3(0.0f);
        }
        Platform::Vector3 cameraForward = camera->Forward();
        forward = Platform::Vector3(cameraForward.x, 0.0f, cameraForward.z);
        // The camera's pitch has been removed, so looking up or down does not shorten the
        // direction. A camera pointing straight down leaves a zero vector here, which the helper
        // returns as it is.
        forward = Normalised(forward);
        if (SceneSettings::IsTopDown()) {
            forward = -cameraForward;
        } else if (perspective == CameraPerspective::TwoD) {
            forward = camera->Up();
        }
        right = camera->Right();
        right.y = 0.0f;
        SettingsManager* settings = KickStarter::settingsManager();
        if (!settings || !settings->IsInFirstPerson()) {
            if (perspective == CameraPerspective::TwoD) {
                right.z -= 0.01f;
            } else {
                // Tilts the right axis slightly backwards: with forward (0, 0, 1) and right (1, 0,
                // 0) it becomes (1, 0, -0.01). Left, being its negation, leans slightly forwards.
                right -= forward * 0.01f;
                right.y = -forward.y * 0.01f;
            }
        }
    }
    Platform::Vector3 result(0.0f);
    switch (direction) {
    case CharDirection::Up:
        result = forward;
        break;
    case CharDirection::Down:
        result = -forward;
        break;
    case CharDirection::Left:
        result = -right;
        break;
    case CharDirection::Right:
        result = right;
        break;
    case CharDirection::UpLeft:
        result = Normalised(forward - right);
        break;
    case CharDirection::DownLeft:
        result = Normalised(-forward - right);
        break;
    case CharDirection::UpRight:
        result = Normalised(forward + right);
        break;
    case CharDirection::DownRight:
        result = Normalised(right - forward);
        break;
    }
    // In a 2D view the camera's up axis served as forward, so the direction lies in the x-y plane.
    // Moving y into z turns it into a ground direction: up, (0, 1, 0), becomes (0, 0, 1). Dropping
    // the old z changes the length, hence the second normalisation. A character's own axes need no
    // such turn.
    if (!character && perspective == CameraPerspective::TwoD && !SceneSettings::IsTopDown()) {
        return Normalised(Platform::Vector3(result.x, 0.0f, result.y));
    }
    return result;
}

// Legacy clips

void VundGame::AddAnimClip(Platform::ClipPlayer* animation, int layer, Platform::AnimationClip* clip,
                           Platform::AnimationBlendMode blendMode, Platform::WrapMode wrapMode,
                           Platform::Transform* mixingBone) {
    if (!animation || !clip) {
        return;
    }
    animation->AddClip(*clip, clip->name);
    // The state is found by the clip's name, so names must be distinct within one player for clips
    // to keep separate settings.
    Platform::ClipState* state = animation->GetState(clip->name);
    if (!state) {
        return;
    }
    // A mixing bone keeps the clip to that bone's branch, so that, say, an arm waves over a walk.
    if (mixingBone) {
        state->AddMixingTransform(*mixingBone);
    }
    state->layer = layer;
    state->time = 0.0f;
    state->blendMode = blendMode;
    state->wrapMode = wrapMode;
    // An enabled state is not collected by CleanUnusedClips, which both play methods call last.
    state->enabled = true;
}

void VundGame::PlayAnimClip(Platform::ClipPlayer* animation, int layer, Platform::AnimationClip* clip,
                            Platform::AnimationBlendMode blendMode, Platform::WrapMode wrapMode,
                            float fadeTime, Platform::Transform* mixingBone, bool reverse) {
    if (!animation || !clip) {
        return;
    }
    AddAnimClip(animation, layer, clip, blendMode, wrapMode, mixingBone);
    if (reverse) {
        if (Platform::ClipState* state = animation->GetState(clip->name)) {
            state->speed = -state->speed;
        }
    }
    // Fading starts only after layer, blend mode, wrap mode and speed are in place, so the clip
    // does not begin with other settings.
    animation->CrossFade(clip->name, fadeTime);
    CleanUnusedClips(animation);
}

void VundGame::PlayAnimClipFrame(Platform::ClipPlayer* animation, int layer, Platform::AnimationClip* clip,
                                 Platform::AnimationBlendMode blendMode, Platform::WrapMode wrapMode,
                                 float fadeTime, Platform::Transform* mixingBone, float normalisedFrame) {
    (void)fadeTime;
    if (!animation || !clip) {
        return;
    }
    // Must precede the seek below, because adding the clip sets its time back to 0.
    AddAnimClip(animation, layer, clip, blendMode, wrapMode, mixingBone);
    if (Platform::ClipState* state = animation->GetState(clip->name)) {
        // The position is a fraction of the clip's length: 0 is the start and 0.5 the middle. The
        // clip then starts at once through Play, so the fade time has no influence.
        state->SetNormalizedTime(normalisedFrame);
    }
    animation->Play(clip->name);
    CleanUnusedClips(animation);
}

void VundGame::CleanUnusedClips(Platform::ClipPlayer* animation) {
    if (!animation) {
        return;
    }
    // Names are gathered first and removed afterwards, because removing a clip during the loop
    // would change the states being walked. They are copied as strings, so they stay valid when
    // their states go.
    std::vector<std::string> unused;
    for (const Platform::ClipState& state : animation->States()) {
        if (state.enabled) {
            continue;
        }
        std::string name = state.name;
        // A queued copy is removed through its original: "Wave - Queued Clone" is listed as
        // "Wave".
        size_t suffix = name.find(queuedCloneAnimSuffix);
        if (suffix != std::string::npos) {
            name.erase(suffix, queuedCloneAnimSuffix.size());
        }
        unused.push_back(std::move(name));
    }
    for (const std::string& name : unused) {
        animation->RemoveClip(name);
    }
}

// Immediate-mode text effects

namespace {

/// The text with every colour tag turned black, so that the effect keeps one colour throughout.
std::string EffectText(const std::string& text) {
    static constexpr std::string_view opening = "<color=";
    std::string result;
    size_t at = 0;
    while (true) {
        size_t start = text.find(opening, at);
        // Without an opening tag, or with one that lacks its closing bracket, the end is npos and
        // the rest of the text is copied unchanged. Otherwise "<color=red>Hi</color>" becomes
        // "<color=black>Hi</color>"; closing tags are left alone.
        size_t end = start == std::string::npos ? start : text.find('>', start);
        if (end == std::string::npos) {
            result.append(text, at, std::string::npos);
            return result;
        }
        result.append(text, at, start - at);
        result += "<color=black>";
        at = end + 1;
    }
}

void DrawIn(const Platform::Rect& rect, const std::string& text, const Platform::GuiStyle& style,
            Platform::Color color) {
    // Tinting a copy leaves the caller's style as it was for later labels.
    Platform::GuiStyle tinted = style;
    tinted.textColor = color;
    Platform::Gui::Label(rect, text, tinted);
}

Platform::Rect Offset(const Platform::Rect& rect, float x, float y) {
    return Platform::Rect{rect.x + x, rect.y + y, rect.width, rect.height};
}

} // namespace

void VundGame::DrawTextEffect(const Platform::Rect& rect, const std::string& text,
                              const Platform::GuiStyle& style, Platform::Color outColor,
                              Platform::Color inColor, float size, TextEffects textEffects) {
    MenuManager* menus = KickStarter::menuManager();
    // The size acts as a divisor here, which is why 0 is excluded: with a safe area 1000 wide, a
    // size of 2 becomes 1000 / 200 / 2 = 2.5.
    if (menus && menus->scaleTextEffects && size != 0.0f) {
        size = TovelScreen::safeArea().width / 200.0f / size;
    }
    std::string effectText = EffectText(text);
    if (textEffects == TextEffects::Outline || textEffects == TextEffects::OutlineAndShadow) {
        DrawTextOutline(rect, effectText, style, outColor, inColor, size);
    }
    // With both effects the shadow comes second and partly covers the outline's inner text, but
    // DrawTextShadow ends by drawing the inner text again, so that stays on top.
    if (textEffects == TextEffects::Shadow || textEffects == TextEffects::OutlineAndShadow) {
        DrawTextShadow(rect, effectText, style, outColor, inColor, size);
    }
}

void VundGame::DrawTextOutline(const Platform::Rect& rect, const std::string& text,
                               const Platform::GuiStyle& style, Platform::Color outColor,
                               Platform::Color inColor, float size) {
    // Left, upper left, up, upper right, right, lower right, down, lower left.
    static constexpr float around[8][2] = {{-1, 0}, {-1, -1}, {0, -1}, {1, -1},
                                           {1, 0},  {1, 1},   {0, 1},  {-1, 1}};
    // Each copy is moved by a whole size along every axis its step names, so the diagonal ones lie
    // about 1.41 times as far out as the straight ones.
    for (const auto& step : around) {
        DrawIn(Offset(rect, step[0] * size, step[1] * size), text, style, outColor);
    }
    // Has to come last, since later labels are painted over earlier ones.
    DrawIn(rect, text, style, inColor);
}

void VundGame::DrawTextShadow(const Platform::Rect& rect, const std::string& text,
                              const Platform::GuiStyle& style, Platform::Color outColor,
                              Platform::Color inColor, float size) {
    // Two copies, one to the right and one to the lower right, make the shadow fall to one side;
    // the inner text then covers their overlap.
    DrawIn(Offset(rect, size, 0.0f), text, style, outColor);
    DrawIn(Offset(rect, size, size), text, style, outColor);
    DrawIn(rect, text, style, inColor);
}

} // namespace Tovel
