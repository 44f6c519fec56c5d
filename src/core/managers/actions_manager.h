#pragma once
/// The catalogue of action classes that authoring tools offer, and the class a new list starts with.

#include "platform/base/math.h"
#include "platform/object/type.h"

#include <string>
#include <vector>

namespace Tovel {

class Action;
enum class ActionCategory;

/// One catalogue record per action class.
struct ActionType {
    static void Describe(Platform::Type<ActionType>& type);

    ActionType() = default;
    ActionType(std::string fileName, const Action& action);

    bool IsMatch(const ActionType& other) const;
    /// "Category: Title"; for sorting, Custom actions are prefixed "ZZ" so that they come last.
    std::string GetFullTitle(bool forSorting = false) const;

    std::string fileName;
    ActionCategory category{};
    std::string title;
    std::string description;
    bool isEnabled = true;
    Platform::Color color{1.0f, 1.0f, 1.0f, 1.0f};
};

enum class DisplayActionsInEditor { ArrangedHorizontally, ArrangedVertically };
enum class ActionListEditorScrollWheel { PansWindow, ZoomsWindow };

class ActionsManager : public Platform::Object {
    DESCRIBED(ActionsManager, Platform::Object)

public:
    /// The default class name, or empty (with an error) when there is no manager or no default.
    static std::string GetDefaultAction();
    /// The record's full title, else the action's category and title; empty for no action.
    static std::string LabelOf(const Action* action);

    void Upgrade();
    int GetActionTypeIndex(const Action* action) const;
    const ActionType* GetActionType(const Action* action) const;
    bool DoesActionExist(const std::string& className) const;
    std::string GetActionTypeLabel(const Action* action) const;
    /// The class name of record `index`; empty out of range.
    std::string GetActionName(int index) const;
    int GetActionsSize() const { return static_cast<int>(AllActions.size()); }

    std::vector<ActionType> AllActions;
    int defaultClass = 0;
    std::string defaultClassName;
    bool displayActionsInInspector = true;
    DisplayActionsInEditor displayActionsInEditor = DisplayActionsInEditor::ArrangedVertically;
    bool allowMultipleActionListWindows = false;
    ActionListEditorScrollWheel actionListEditorScrollWheel = ActionListEditorScrollWheel::PansWindow;
    bool invertPanning = false;
    bool focusOnPastedActions = true;
    float panSpeed = 1.0f;
    bool autoPanNearWindowEdge = true;
};

} // namespace Tovel
