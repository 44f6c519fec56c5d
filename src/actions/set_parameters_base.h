#pragma once
/// Preset parameter values kept on a scene component, applied to a list or asset before it runs.

#include "actions/action_parameter.h"
#include "platform/scene/component.h"

#include <vector>

namespace Tovel {

class ActionList;
class ActionListAsset;

class SetParametersBase : public Platform::Component {
    DESCRIBED(SetParametersBase, Platform::Component)

public:
    /// One configuration of values, by position, with the parameter IDs they were made for.
    struct GUIData {
        static void Describe(Platform::Type<GUIData>& type);

        GUIData() = default;
        GUIData(const Parameters& fromParameters, const std::vector<int>& parameterIDs);

        Parameters fromParameters;
        std::vector<int> parameterIDs;
    };

    void AssignParameterValues(ActionList& list, int runIndex = 0);
    void AssignParameterValues(ActionListAsset* asset, int runIndex = 0);
    /// Configuration 0 is the initial one; n is successive n - 1. None past the end.
    const Parameters* GetFromParameters(int index) const;

    /// Gives each external parameter the value at its position, read by the receiver's type.
    static void BulkAssignParameterValues(Parameters& externalParameters, const Parameters& fromParameters,
                                          bool sendingToAsset, bool isAssetFile);
    /// Re-aligns a stored configuration to a changed set of parameters, matching by ID.
    static GUIData SyncLists(const Parameters& externalParameters, const GUIData& stored);

    GUIData initialGUIData;
    std::vector<GUIData> successiveGUIData;
};

} // namespace Tovel
