/*
 * Copies a stored configuration of parameter values into an action list or asset.
 * `AssignParameterValues` picks the configuration by run index and decides which parameters
 * receive it, and `BulkAssignParameterValues` then copies position by position. Because position
 * is all that links a value to its receiver, `SyncLists` has to realign a configuration when the
 * receiving parameters are added, removed or reordered.
 */
#include "actions/set_parameters_base.h"

#include "actions/action_list.h"
#include "actions/action_list_asset.h"
#include "core/tovel_debug.h"
#include "data/local_variables.h"
#include "platform/scene/scene_object.h"
#include "save/constant_id.h"

#include <fmt/format.h>

namespace Tovel {

void SetParametersBase::GUIData::Describe(Platform::Type<GUIData>& type) {
    FIELDS(type, fromParameters, parameterIDs);
}

// Copies each parameter, so later changes to `from` do not reach the stored values.
SetParametersBase::GUIData::GUIData(const Parameters& from, const std::vector<int>& ids) : parameterIDs(ids) {
    for (const ActionParameter& parameter : from) {
        fromParameters.emplace_back(parameter, true);
    }
}

void SetParametersBase::Describe(Platform::Type<SetParametersBase>& type) {
    FIELDS(type, initialGUIData, successiveGUIData);
}
DEFINE_TYPE(SetParametersBase)

const Parameters* SetParametersBase::GetFromParameters(int index) const {
    // Negative indexes count as the initial configuration too. With two successive ones, index 2
    // gives `successiveGUIData[1]` and index 3 gives null, on which the callers leave all values
    // alone.
    if (index < 1) {
        return &initialGUIData.fromParameters;
    }
    if (index - 1 < static_cast<int>(successiveGUIData.size())) {
        return &successiveGUIData[index - 1].fromParameters;
    }
    return nullptr;
}

void SetParametersBase::AssignParameterValues(ActionList& list, int runIndex) {
    const Parameters* from = GetFromParameters(runIndex);
    if (!from) {
        return;
    }
    // A scene list that uses parameters holds them itself. One that does not falls through and is
    // turned away by the source check below.
    if (list.source == ActionListSource::InScene && list.useParameters) {
        BulkAssignParameterValues(list.parameters, *from, false, false);
        return;
    }
    ActionListAsset* asset = list.GetAsset();
    if (list.source != ActionListSource::AssetFile || !asset || asset->NumParameters() == 0) {
        return;
    }
    // A list that shares its values with the asset has them written into the asset, where every
    // other user of the asset sees them. Otherwise they go into the list's own parameters and the
    // asset keeps its values.
    if (list.syncParamValues) {
        BulkAssignParameterValues(*asset->GetParameters(), *from, false, true);
    } else {
        BulkAssignParameterValues(list.parameters, *from, true, false);
    }
}

void SetParametersBase::AssignParameterValues(ActionListAsset* asset, int runIndex) {
    const Parameters* from = GetFromParameters(runIndex);
    if (asset && from && asset->NumParameters() > 0) {
        BulkAssignParameterValues(*asset->GetParameters(), *from, false, true);
    }
}

namespace {

/// A scene object handed to an asset goes by its Constant ID, since the asset outlives the scene.
void SendObjectByIdentity(ActionParameter& to, Platform::SceneObject& object) {
    int id = ConstantIDOf(&object);
    // The missing component is only reported; the object and whatever ID was found are still set.
    if (!object.GetComponent<ConstantID>()) {
        TovelDebug::LogWarning(fmt::format("{} requires a ConstantID script component!", object.name));
    }
    to.SetValue(&object, id);
}

} // namespace

void SetParametersBase::BulkAssignParameterValues(Parameters& externalParameters,
                                                  const Parameters& fromParameters, bool sendingToAsset,
                                                  bool isAssetFile) {
    // Stops at the shorter side, so with three receivers and two stored values the third keeps
    // what it had.
    for (size_t i = 0; i < externalParameters.size() && i < fromParameters.size(); i++) {
        ActionParameter& to = externalParameters[i];
        const ActionParameter& from = fromParameters[i];
        // The receiver's type decides which field is read, and the source's type is not checked. A
        // Float receiver takes `floatValue` even if the stored entry was made for an integer.
        switch (to.parameterType) {
        case ParameterType::SceneObject: {
            to.sceneObjectParameterReferences = from.sceneObjectParameterReferences;
            Platform::SceneObject* object = from.sceneObject.Get();
            if (!sendingToAsset) {
                // Without a live object the integer is passed on, which for this type carries the
                // Constant ID.
                object ? to.SetValue(object) : to.SetValue(from.intValue);
            } else if (!object) {
                to.SetValue(from.intValue);
            } else if (isAssetFile && from.sceneObjectParameterReferences ==
                                          SceneObjectParameterReferences::ReferenceTemplate) {
                to.SetValue(object);
            } else {
                SendObjectByIdentity(to, *object);
            }
            break;
        }
        case ParameterType::String:
            to.SetValue(from.stringValue);
            break;
        case ParameterType::Float:
            to.SetValue(from.floatValue);
            break;
        case ParameterType::AssetObject:
            to.SetValue(from.objectValue.Get());
            break;
        case ParameterType::Vector3:
            to.SetValue(from.vector3Value);
            break;
        case ParameterType::ComponentVariable: {
            Variables* variables = from.variables.Get();
            // The direct reference may be empty when the component lives in a scene, so its holder
            // is looked up by Constant ID. If that fails as well, a null component is passed on
            // together with the variable's number.
            if (!variables && from.constantID != 0) {
                if (Platform::SceneObject* holder = ObjectWithConstantID(from.constantID)) {
                    variables = holder->GetComponent<Variables>();
                }
            }
            to.SetValue(variables, from.intValue);
            break;
        }
        default:
            to.SetValue(from.intValue);
            break;
        }
    }
}

SetParametersBase::GUIData SetParametersBase::SyncLists(const Parameters& externalParameters,
                                                        const GUIData& stored) {
    // Worked on as copies, since matched entries are taken out. Each stored value is therefore
    // used once, and a repeated ID takes the next entry that has it.
    Parameters working = stored.fromParameters;
    std::vector<int> workingIDs = stored.parameterIDs;
    GUIData result;
    for (const ActionParameter& external : externalParameters) {
        auto match = std::find_if(working.begin(), working.end(),
                                  [&](const ActionParameter& p) { return p.ID == external.ID; });
        // A parameter with no stored match keeps its own current values and gets -1 as its ID.
        // With stored IDs 4 and 7 and external IDs 7 and 9, 7 keeps its stored value, 9 is new,
        // and the value of 4 is dropped.
        if (match == working.end()) {
            result.fromParameters.emplace_back(external, true);
            result.parameterIDs.push_back(-1);
            continue;
        }
        // Taken before the erase below, which makes `match` invalid.
        size_t position = static_cast<size_t>(match - working.begin());
        result.fromParameters.emplace_back(*match, true);
        result.parameterIDs.push_back(position < workingIDs.size() ? workingIDs[position] : -1);
        working.erase(match);
        // Both lists have to shrink together. Take entries 4 and 7 paired with IDs 10 and 20: once
        // 4 is matched and removed, 7 moves to position 0, and without this erase it would be
        // given 10 instead of 20.
        if (position < workingIDs.size()) {
            workingIDs.erase(workingIDs.begin() + static_cast<long>(position));
        }
    }
    return result;
}

} // namespace Tovel
