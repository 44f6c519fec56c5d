/*
 * Turns an animator's state and a navigation mesh's holes into record text and applies it again.
 * Animator values are written as pieces separated by "|" and matched back by position, not by
 * name, so the writing and reading helpers must agree on order and count. Both kinds build their
 * record with NewRecord and read it through RecordToApply, which may hold a record back. Stored
 * holes are constant IDs that are looked up again on loading.
 */
#include "save/remember/remember_animator.h"

#include "core/asset_loader.h"
#include "core/kick_starter.h"
#include "core/scene_settings.h"
#include "core/tovel_debug.h"
#include "platform/animation/animator.h"
#include "platform/base/strings.h"
#include "platform/scene/scene_object.h"
#include "save/remember/remember_records.h"
#include "world/navigation/navigation_mesh.h"

#include <cmath>

namespace Tovel {

void DefaultAnimParameter::Describe(Platform::Type<DefaultAnimParameter>& type) {
    FIELDS(type, intValue, floatValue);
}

void RememberAnimator::Describe(Platform::Type<RememberAnimator>& type) {
    FIELDS(type, saveController, setDefaultParameterValues, defaultAnimParameters);
}
DEFINE_TYPE(RememberAnimator)

void RememberNavMesh2D::Describe(Platform::Type<RememberNavMesh2D>&) {}
DEFINE_TYPE(RememberNavMesh2D)

namespace {

using Platform::AnimatorParameterType;
using Platform::Text::FormatFloat;

// Writes one piece per parameter in the animator's own order. An integer 3, a true bool and a
// trigger give "3|1|0|".
std::string ParameterString(const Platform::Animator& animator) {
    std::string text;
    for (const Platform::AnimatorParameter& parameter : animator.Parameters()) {
        switch (parameter.type) {
        case AnimatorParameterType::Float:
            text += FormatFloat(animator.GetFloat(parameter.name));
            break;
        case AnimatorParameterType::Int:
            text += std::to_string(animator.GetInteger(parameter.name));
            break;
        case AnimatorParameterType::Bool:
            text += animator.GetBool(parameter.name) ? "1" : "0";
            break;
        // A trigger's state is not kept, but its piece must be there or the parameters after it
        // would be read from the wrong position.
        case AnimatorParameterType::Trigger:
            text += "0";
            break;
        }
        text += '|';
    }
    return text;
}

std::string LayerWeightString(const Platform::Animator& animator) {
    std::string text;
    // Starts at layer 1, so the first piece belongs to layer 1; ApplyLayerWeights adds the same
    // offset back.
    for (int layer = 1; layer < animator.LayerCount(); ++layer) {
        text += FormatFloat(animator.GetLayerWeight(layer)) + "|";
    }
    return text;
}

std::string StateString(const Platform::Animator& animator) {
    std::string text;
    for (int layer = 0; layer < animator.LayerCount(); ++layer) {
        // During a transition the state being entered is stored, so a restore starts in the
        // destination and does not replay the blend.
        Platform::AnimatorStateInfo state = animator.IsInTransition(layer)
                                                ? animator.GetNextStateInfo(layer)
                                                : animator.GetCurrentStateInfo(layer);
        float time = state.normalizedTime;
        // Whole loops are dropped: 2.25 becomes 0.25 for a looping state. A state that does not
        // loop is held at its end, 1.0.
        if (time > 1.0f) {
            time = state.loop ? time - std::floor(time) : 1.0f;
        }
        // The hash is written as a signed number, so 4000000000 is stored as -294967296.
        // ApplyStates casts it back to unsigned and gets the same hash.
        text += std::to_string(static_cast<int32_t>(state.nameHash)) + "," + FormatFloat(time) + "|";
    }
    return text;
}

void ApplyParameters(Platform::Animator& animator, const std::string& text) {
    std::vector<std::string> pieces = Platform::Text::Split(text, '|');
    const std::vector<Platform::AnimatorParameter>& parameters = animator.Parameters();
    // Stops at the shorter of the two lists, so text from an animator with more or fewer
    // parameters applies as far as it reaches.
    for (size_t i = 0; i < pieces.size() && i < parameters.size(); ++i) {
        const Platform::AnimatorParameter& parameter = parameters[i];
        const std::string& piece = pieces[i];
        // Without this check an empty piece would set a bool to false, as it is not "1".
        if (piece.empty()) {
            continue;
        }
        switch (parameter.type) {
        case AnimatorParameterType::Float:
            // A number that does not parse leaves the parameter at its present value.
            if (std::optional<float> value = Platform::Text::ParseFloat(piece)) {
                animator.SetFloat(parameter.name, *value);
            }
            break;
        case AnimatorParameterType::Int:
            if (std::optional<int> value = Platform::Text::ParseInt(piece)) {
                animator.SetInteger(parameter.name, *value);
            }
            break;
        case AnimatorParameterType::Bool:
            animator.SetBool(parameter.name, piece == "1");
            break;
        case AnimatorParameterType::Trigger:
            break;
        }
    }
}

void ApplyLayerWeights(Platform::Animator& animator, const std::string& text) {
    std::vector<std::string> pieces = Platform::Text::Split(text, '|');
    for (size_t i = 0; i < pieces.size(); ++i) {
        // Piece 0 is layer 1, so with three layers only pieces 0 and 1 are used.
        int layer = static_cast<int>(i) + 1;
        if (layer >= animator.LayerCount()) {
            break;
        }
        if (std::optional<float> weight = Platform::Text::ParseFloat(pieces[i])) {
            animator.SetLayerWeight(layer, *weight);
        }
    }
}

// Pieces start at layer 0 here, unlike the weights. Each state is played at its stored normalized
// time.
void ApplyStates(Platform::Animator& animator, const std::string& text) {
    std::vector<std::string> pieces = Platform::Text::Split(text, '|');
    for (size_t i = 0; i < pieces.size() && static_cast<int>(i) < animator.LayerCount(); ++i) {
        // A piece without "," or with parts that do not parse is skipped, and the other layers go on.
        std::vector<std::string> parts = Platform::Text::Split(pieces[i], ',');
        if (parts.size() < 2) {
            continue;
        }
        // Parsed as 64 bits and then narrowed, so both signed and unsigned spellings of a 32-bit
        // hash lead to the same value.
        std::optional<int64_t> hash = Platform::Text::ParseInt64(parts[0]);
        std::optional<float> time = Platform::Text::ParseFloat(parts[1]);
        if (hash && time) {
            animator.Play(static_cast<uint32_t>(*hash), static_cast<int>(i), *time);
        }
    }
}

} // namespace

void RememberAnimator::OnCreate() {
    Remember::OnCreate();
    auto* animator = Owner().GetComponent<Platform::Animator>();
    // Defaults must not overwrite values from a record that was already applied, which
    // MayApplyStartState rules out. A disabled or inactive component imposes nothing either.
    if (!animator || !setDefaultParameterValues || !MayApplyStartState() || !IsActiveAndEnabled()) {
        return;
    }
    const std::vector<Platform::AnimatorParameter>& parameters = animator->Parameters();
    // Defaults pair with parameters by index, so a trigger still takes up an entry although
    // nothing is set for it. Parameters beyond the list keep their values.
    for (size_t i = 0; i < parameters.size() && i < defaultAnimParameters.size(); ++i) {
        const DefaultAnimParameter& value = defaultAnimParameters[i];
        switch (parameters[i].type) {
        case AnimatorParameterType::Float:
            animator->SetFloat(parameters[i].name, value.floatValue);
            break;
        case AnimatorParameterType::Int:
            animator->SetInteger(parameters[i].name, value.intValue);
            break;
        case AnimatorParameterType::Bool:
            // Bools use the integer field, and only exactly 1 means true; 2 gives false.
            animator->SetBool(parameters[i].name, value.intValue == 1);
            break;
        case AnimatorParameterType::Trigger:
            break;
        }
    }
}

// Without an animator the record is still stored, carrying the ID and the flag with empty state
// text.
std::string RememberAnimator::SaveData() {
    auto record = NewRecord<AnimatorData>();
    if (auto* animator = Owner().GetComponent<Platform::Animator>()) {
        if (saveController && animator->controller) {
            record.controllerID = AssetLoader::GetAssetInstanceID(animator->controller.Get());
        }
        record.parameterData = ParameterString(*animator);
        record.layerWeightData = LayerWeightString(*animator);
        record.stateData = StateString(*animator);
    }
    return Serializer::SaveScriptData(record);
}

void RememberAnimator::LoadData(const std::string& stringData) {
    auto record = RecordToApply<AnimatorData>(stringData);
    if (!record) {
        return;
    }
    // Set before the animator is looked up, so the record counts as applied even when there is
    // none, and OnCreate will not impose defaults later.
    loadedData = true;
    auto* animator = Owner().GetComponent<Platform::Animator>();
    if (!animator) {
        return;
    }
    // The controller is set first because the steps below match their pieces by index against the
    // animator's parameters and layers as they then stand.
    if (saveController && !record->controllerID.empty()) {
        animator->controller = AssetLoader::RetrieveAsset(animator->controller.Get(), record->controllerID);
    }
    ApplyParameters(*animator, record->parameterData);
    ApplyLayerWeights(*animator, record->layerWeightData);
    ApplyStates(*animator, record->stateData);
}

std::string RememberNavMesh2D::SaveData() {
    auto record = NewRecord<NavMesh2DData>();
    if (auto* navMesh = Owner().GetComponent<NavigationMesh>()) {
        std::vector<int> holeIDs;
        for (const Platform::Ref<NavPolygon>& hole : navMesh->polygonColliderHoles) {
            if (!hole) {
                continue;
            }
            // A hole is stored by constant ID, so one without that component is left out with a
            // warning while the others are still saved.
            auto* identity = hole->Owner().GetComponent<ConstantID>();
            if (identity) {
                holeIDs.push_back(identity->constantID);
            } else {
                TovelDebug::LogWarning("Cannot save " + Owner().name + "'s holes because " +
                                           hole->Owner().name + " has no Constant ID!",
                                       &Owner());
            }
        }
        record._linkedIDs = ConstantID::ArrayToString(holeIDs);
    }
    return Serializer::SaveScriptData(record);
}

// The stored list replaces the present holes instead of adding to them. The text is read before
// the mesh is checked, so the savePrevented flag is taken over even on an object without a mesh.
void RememberNavMesh2D::LoadData(const std::string& stringData) {
    auto record = RecordToApply<NavMesh2DData>(stringData);
    auto* navMesh = Owner().GetComponent<NavigationMesh>();
    if (!record || !navMesh) {
        return;
    }
    navMesh->polygonColliderHoles.clear();
    // A mesh in use is reset after its list is emptied and before the stored holes are added.
    if (navMesh->IsInUse()) {
        navMesh->ResetHoles();
    }
    // An empty list is a valid state: the mesh was saved without holes and stays without them.
    if (record->_linkedIDs.empty()) {
        return;
    }
    std::optional<std::vector<int>> holeIDs = ConstantID::StringToIntArray(record->_linkedIDs);
    if (!holeIDs) {
        return;
    }
    for (int holeID : *holeIDs) {
        // An ID that finds no polygon is skipped.
        if (auto* hole = ConstantID::GetComponent<NavPolygon>(holeID)) {
            navMesh->AddHole(hole);
        }
    }
}

} // namespace Tovel
