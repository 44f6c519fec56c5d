#include "core/vund_game.h"

#include "actions/action_parameter.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/lerp_utils.h"
#include "core/resource.h"
#include "core/tovel_debug.h"
#include "core/tovel_screen.h"
#include "data/local_variables.h"
#include "data/runtime_languages.h"
#include "data/runtime_variables.h"
#include "platform/base/strings.h"
#include "platform/render/camera.h"
#include "platform/scene/runtime.h"
#include "save/constant_id.h"

#include <cmath>
#include <numbers>
#include <pugixml.hpp>

#include <limits>

namespace Tovel {

References* VundGame::GetReferences() {
    return Resource::GetReferences();
}

// Text tokens

namespace {

std::optional<int> ParseID(const std::string& value) {
    return value.empty() ? std::nullopt : Platform::Text::ParseInt(value);
}

/// A token kind whose value is a single integer ID.
TokenKind ByID(std::string opening, std::function<std::optional<std::string>(int)> lookup) {
    return {std::move(opening),
            [lookup = std::move(lookup)](const std::string& value) -> std::optional<std::string> {
                std::optional<int> ID = ParseID(value);
                return ID ? lookup(*ID) : std::nullopt;
            }};
}

/// "[key:value]" tokens answered by event listeners, each key once.
std::string ReplaceEventTokens(std::string text) {
    RuntimeVariables* variables = KickStarter::runtimeVariables();
    EventManager* events = KickStarter::eventManager();
    if (!variables || !events) {
        return text;
    }
    for (const std::string& key : variables->textEventTokenKeys) {
        if (key.empty()) {
            continue;
        }
        std::string opening = "[" + key + ":";
        size_t start = text.find(opening);
        if (start == std::string::npos) {
            continue;
        }
        size_t valueStart = start + opening.size();
        size_t end = text.find(']', valueStart);
        if (end == std::string::npos || end == valueStart) {
            continue;
        }
        std::string value = text.substr(valueStart, end - valueStart);
        std::string replacement = events->Call_OnRequestTextTokenReplacement(key, value);
        text = Platform::Text::Replace(text, opening + value + "]", replacement);
    }
    return text;
}

} // namespace

std::string VundGame::ReplaceTokens(std::string text, const std::vector<TokenKind>& kinds) {
    for (int pass = 0; pass < maxTokenPasses; ++pass) {
        bool replaced = false;
        for (const TokenKind& kind : kinds) {
            size_t start = text.find(kind.opening);
            if (start == std::string::npos) {
                continue;
            }
            size_t valueStart = start + kind.opening.size();
            size_t end = text.find(']', valueStart);
            if (end == std::string::npos) {
                continue;
            }
            // The token as written: a value rebuilt from what was parsed ("007" read as 7) would not match.
            std::string value = text.substr(valueStart, end - valueStart);
            std::optional<std::string> replacement = kind.lookup(value);
            if (!replacement) {
                continue;
            }
            text = Platform::Text::Replace(text, kind.opening + value + "]", *replacement);
            replaced = true;
            if (text.size() > maxTokenTextLength) {
                TovelDebug::LogWarning("Text tokens stopped resolving: their values keep growing the text.");
                return text;
            }
        }
        if (!replaced) {
            return text;
        }
    }
    TovelDebug::LogWarning("Text tokens stopped resolving: their values keep bringing tokens back.");
    return text;
}

std::string VundGame::ConvertTokens(const std::string& text) {
    // TODO(Options): the current language.
    return ConvertTokens(text, 0, nullptr);
}

std::string VundGame::ConvertTokens(const std::string& text, int languageNumber,
                                    LocalVariables* localVariables,
                                    const std::vector<ActionParameter*>* parameters) {
    if (!localVariables) {
        localVariables = KickStarter::localVariables();
    }
    if (text.empty()) {
        return text;
    }
    std::vector<TokenKind> kinds;
    kinds.push_back(ByID("[line:", [languageNumber](int lineID) -> std::optional<std::string> {
        RuntimeLanguages* languages = KickStarter::runtimeLanguages();
        std::string line =
            languages ? languages->GetCurrentLanguageText(lineID, languageNumber) : std::string();
        return line.empty() ? std::nullopt : std::optional<std::string>(line);
    }));
    if (parameters) {
        // TODO(ActionParameter): "[param:", "[paramval:" and "[paramlabel:" from the given parameters.
    }
    auto global = [languageNumber](int id) -> std::optional<std::string> {
        GVar* variable = GlobalVariables::GetVariable(id, true);
        return variable ? std::optional<std::string>(variable->GetValue(languageNumber)) : std::nullopt;
    };
    kinds.push_back(ByID("[var:", global));
    kinds.push_back(ByID("[Var:", global));
    kinds.push_back(
        ByID("[localvar:", [languageNumber, localVariables](int id) -> std::optional<std::string> {
            GVar* variable = localVariables ? LocalVariables::GetVariable(id, localVariables) : nullptr;
            return variable ? std::optional<std::string>(variable->GetValue(languageNumber)) : std::nullopt;
        }));
    kinds.push_back(
        {"[compvar:", [languageNumber](const std::string& value) -> std::optional<std::string> {
             size_t colon = value.find(':');
             std::optional<int> objectID =
                 colon == std::string::npos ? std::nullopt : ParseID(value.substr(0, colon));
             std::optional<int> variableID = objectID ? ParseID(value.substr(colon + 1)) : std::nullopt;
             if (!variableID || *objectID == 0) {
                 return std::nullopt;
             }
             Variables* holder = ConstantID::GetComponent<Variables>(*objectID);
             GVar* variable = holder ? holder->GetVariable(*variableID) : nullptr;
             return variable ? std::optional<std::string>(variable->GetValue(languageNumber)) : std::nullopt;
         }});
    std::string converted = ReplaceTokens(ReplaceEventTokens(text), kinds);
    if (RuntimeVariables* variables = KickStarter::runtimeVariables()) {
        converted = variables->ConvertCustomTokens(converted);
    }
    return converted;
}

std::string VundGame::PrepareStringForSaving(const std::string& text) {
    return Platform::Text::Replace(Platform::Text::Replace(text, "|", "*PIPE*"), ":", "*COLON*");
}

std::string VundGame::PrepareStringForLoading(const std::string& text) {
    return Platform::Text::Replace(Platform::Text::Replace(text, "*PIPE*", "|"), "*COLON*", ":");
}

std::string VundGame::CombineLanguageString(const std::string& text1, const std::string& text2, int language,
                                            bool separateWithSpace) {
    if (text1.empty()) {
        return text2;
    }
    if (text2.empty()) {
        return text1;
    }
    std::string gap = separateWithSpace ? " " : "";
    RuntimeLanguages* languages = KickStarter::runtimeLanguages();
    if (languages && languages->LanguageReadsRightToLeft(language)) {
        return text2 + gap + text1;
    }
    return text1 + gap + text2;
}

// Interpolation

float VundGame::Lerp(float from, float to, float t) {
    return from + (to - from) * t;
}

Platform::Vector3 VundGame::Lerp(Platform::Vector3 from, Platform::Vector3 to, float t) {
    return from + (to - from) * t;
}

Platform::Quaternion VundGame::Lerp(Platform::Quaternion from, Platform::Quaternion to, float t) {
    if (t >= 0.0f && t <= 1.0f) {
        return LerpUtils::NormalisedLerp(from, to, t);
    }
    // Beyond the ends: extrapolate the Euler angles, each target angle taken the short way round.
    Platform::Vector3 start = Platform::Math::EulerAngles(from);
    Platform::Vector3 target = Platform::Math::EulerAngles(to);
    for (int axis = 0; axis < 3; ++axis) {
        if (start[axis] - target[axis] < -180.0f) {
            target[axis] -= 360.0f;
        } else if (start[axis] - target[axis] > 180.0f) {
            target[axis] += 360.0f;
        }
    }
    return Platform::Math::Euler(Lerp(start, target, t));
}

float VundGame::Interpolate(float startT, float deltaT, MoveMethod moveMethod) {
    if (deltaT == 0.0f) {
        return Interpolate(1.0f, moveMethod);
    }
    float now = static_cast<float>(Platform::Runtime::Current().time.time);
    return Interpolate((now - startT) / deltaT, moveMethod);
}

float VundGame::Interpolate(float weight, MoveMethod moveMethod) {
    constexpr float pi = std::numbers::pi_v<float>;
    switch (moveMethod) {
    case MoveMethod::Smooth:
    case MoveMethod::Curved:
        return (1.0f - std::cos(pi * weight)) / 2.0f;
    case MoveMethod::EaseIn:
        return 1.0f - std::cos(weight * pi / 2.0f);
    case MoveMethod::EaseOut:
        return std::sin(weight * pi / 2.0f);
    case MoveMethod::CustomCurve:
        // Without a curve the move is complete at once.
        return 1.0f;
    case MoveMethod::Linear:
        break;
    }
    return weight;
}

// Formulas

double VundGame::CalculateFormula(const std::string& formula) {
    std::string expression = formula;
    for (const char* symbol : {"+", "-", "*", "^"}) {
        expression = Platform::Text::Replace(expression, symbol, std::string(" ") + symbol + " ");
    }
    expression = Platform::Text::Replace(expression, "/", " div ");
    expression = Platform::Text::Replace(expression, "%", " mod ");
    double result = std::nan("");
    try {
        pugi::xml_document document;
        document.load_string("<r/>");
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
    Platform::Matrix4x4 m(0.0f);
    m[0][0] = 2.0f * near / (right - left);
    m[1][1] = 2.0f * near / (top - bottom);
    m[2][0] = (right + left) / (right - left);
    m[2][1] = (top + bottom) / (top - bottom);
    m[2][2] = -(far + near) / (far - near);
    m[2][3] = -1.0f;
    m[3][2] = -(2.0f * far * near) / (far - near);
    return m;
}

Platform::Rect VundGame::GUIRect(float centreX, float centreY, float width, float height) {
    float screenWidth = static_cast<float>(TovelScreen::width());
    float screenHeight = static_cast<float>(TovelScreen::height());
    return Platform::Rect{screenWidth * centreX - screenWidth * width / 2.0f,
                          screenHeight * centreY - screenWidth * height / 2.0f, screenWidth * width,
                          screenWidth * height};
}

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
    return Platform::Vector3(difference.x, 0.0f, difference.y);
}

int VundGame::GetAnimLayerInt(AnimLayer layer) {
    int value = static_cast<int>(layer);
    return value <= static_cast<int>(AnimLayer::Neck) ? value : value + 1;
}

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
    if (magnitudes < 1e-15) {
        return 0.0f;
    }
    double cosine = std::clamp(double(glm::dot(from, to)) / magnitudes, -1.0, 1.0);
    float angle = static_cast<float>(std::acos(cosine) * 180.0 / std::numbers::pi);
    float cross = from.x * to.y - from.y * to.x;
    return cross >= 0.0f ? angle : -angle;
}

void VundGame::AssignMixerGroup(Platform::AudioSource* audioSource, SoundType soundType) {
    // TODO(VundGame): route to the settings' sfx, speech or music mixer group once the settings hold them.
    (void)audioSource;
    (void)soundType;
}

std::string VundGame::ConvertTokens(const std::string& text, int languageNumber,
                                    LocalVariables* localVariables,
                                    const std::vector<ActionParameter>* parameters) {
    if (!parameters) {
        return ConvertTokens(text, languageNumber, localVariables);
    }
    std::vector<ActionParameter*> pointers;
    pointers.reserve(parameters->size());
    for (const ActionParameter& parameter : *parameters) {
        pointers.push_back(const_cast<ActionParameter*>(&parameter));
    }
    return ConvertTokens(text, languageNumber, localVariables, &pointers);
}

} // namespace Tovel
