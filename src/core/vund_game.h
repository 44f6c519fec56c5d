#pragma once
/// Static helpers of the framework: running action-list assets, text tokens and save-string escaping.

#include <string>
#include <vector>

namespace Platform {
class SceneObject;
}

namespace Tovel {

class ActionListAsset;
class RuntimeActionList;
class Conversation;
struct ActionParameter;
class LocalVariables;

class VundGame {
public:
    /// Runs a copy of the asset's actions from `i`, skipping it when `doSkip`. None when nothing runs.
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

    // TODO(VundGame): text tokens, formulas and the rest of the helpers.
    static std::string ConvertTokens(const std::string& text, int languageNumber = 0,
                                     LocalVariables* localVariables = nullptr,
                                     const std::vector<ActionParameter>* parameters = nullptr);
    /// The value of an arithmetic formula; NaN when it cannot be computed.
    static double CalculateFormula(const std::string& formula);
    /// Escapes ":" and "|" so that a free text can sit inside a save string.
    static std::string PrepareStringForSaving(const std::string& text);
    static std::string PrepareStringForLoading(const std::string& text);
};

} // namespace Tovel
