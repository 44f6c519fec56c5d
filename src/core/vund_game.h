#pragma once
/// Framework utilities shared by every part.

#include <string>
#include <vector>

namespace Platform {
class SceneObject;
}

namespace Tovel {

class References;
class ActionListAsset;
class RuntimeActionList;
class Conversation;
class LocalVariables;
class ActionParameter;

class VundGame {
public:
    /// The `References` asset from the packaged resources.
    static References* GetReferences();
    /// Escapes the record separator and ":" so that a free text can sit inside a save string.
    static std::string PrepareStringForSaving(const std::string& text);
    static std::string PrepareStringForLoading(const std::string& text);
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
