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
    /// Every record's title, in catalogue order.
    std::vector<std::string> GetActionTitles() const;

    /// The titles of the category's enabled records, in catalogue order.
    std::vector<std::string> GetActionSubCategories(ActionCategory category) const;
    /// The catalogue index of the category's `index`-th enabled record; 0 out of range.
    int GetEnabledActionTypeIndex(ActionCategory category, int index) const;
    /// The position of the action's record among all records of its category; 0, with a warning, for a
    /// class the catalogue lacks.
    int GetActionSubCategory(const Action* action) const;
    std::vector<ActionType> GetActionTypesInCategory(ActionCategory category) const;
    /// Record `index`'s category and flag; the first category and false out of range.
    ActionCategory GetActionCategory(int index) const;
    bool IsActionTypeEnabled(int index) const;
    /// The record's box colour in the authoring tools; white for a class the catalogue lacks.
    Platform::Color GetActionTypeColor(const Action* action) const;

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
