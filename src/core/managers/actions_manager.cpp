/*
 * Answers queries about the catalogue of action classes by scanning `AllActions` in order. An
 * action object is tied to its record by comparing its `TypeName()` with the record's `fileName`,
 * and the first match wins. Titles, categories and colours then come from the record, while labels
 * fall back on the action itself when no record matches. The two static functions fetch the
 * manager through `KickStarter` and cope with its absence. The default class can be held as an
 * index or as a name, and `Upgrade` turns the first into the second.
 */
#include "core/managers/actions_manager.h"

#include "actions/action.h"
#include "core/kick_starter.h"
#include "core/tovel_debug.h"
#include "platform/object/enum.h"

#include <fmt/format.h>

namespace Tovel {

void ActionType::Describe(Platform::Type<ActionType>& type) {
    FIELDS(type, fileName, category, title, description, isEnabled, color);
}

// Copies the descriptive texts out of the action, so the record does not keep a reference to it.
// `isEnabled` and `color` keep their defaults: enabled and white.
ActionType::ActionType(std::string name, const Action& action)
    : fileName(std::move(name)), category(action.Category()), title(action.Title()),
      description(action.Description()) {}

// Compares only the descriptive fields. Two records with different `fileName`, colour or enabled
// flag still match.
bool ActionType::IsMatch(const ActionType& other) const {
    return description == other.description && title == other.title && category == other.category;
}

std::string ActionType::GetFullTitle(bool forSorting) const {
    if (forSorting && category == ActionCategory::Custom) {
        // No separator follows the prefix: a Custom action titled "Fade" sorts as "ZZFade", while
        // the display form would be "Custom: Fade".
        return "ZZ" + title;
    }
    return Platform::EnumName(category) + ": " + title;
}

void ActionsManager::Describe(Platform::Type<ActionsManager>& type) {
    FIELDS(type, AllActions, defaultClass, defaultClassName, displayActionsInInspector,
           displayActionsInEditor, allowMultipleActionListWindows, actionListEditorScrollWheel, invertPanning,
           focusOnPastedActions, panSpeed, autoPanNearWindowEdge);
}
DEFINE_TYPE(ActionsManager)

std::string ActionsManager::GetDefaultAction() {
    ActionsManager* manager = KickStarter::actionsManager();
    if (!manager) {
        TovelDebug::LogError("Cannot create Action - no Actions Manager found.");
        return {};
    }
    // Must run before the name is read, since the default may so far exist only as an index.
    manager->Upgrade();
    // Still empty after `Upgrade` when the catalogue has no records to fall back on. The empty
    // name is then returned after the error is logged.
    if (manager->defaultClassName.empty()) {
        TovelDebug::LogError("Cannot create default Action - no default set.");
    }
    return manager->defaultClassName;
}

std::string ActionsManager::LabelOf(const Action* action) {
    if (ActionsManager* manager = KickStarter::actionsManager()) {
        return manager->GetActionTypeLabel(action);
    }
    // With no manager the label is built from the action alone, in the same "Category: Title" form
    // as a record's.
    return action ? Platform::EnumName(action->Category()) + ": " + action->Title() : std::string();
}

// A valid index overrides the stored name and is then set to -1, so that later calls leave the
// name alone. With five records and `defaultClass` 2, the name becomes that of record 2; a second
// call changes nothing. An index out of range is ignored, and an empty name takes the first
// record's.
void ActionsManager::Upgrade() {
    if (defaultClass >= 0 && defaultClass < GetActionsSize()) {
        defaultClassName = AllActions[defaultClass].fileName;
        defaultClass = -1;
    }
    if (defaultClassName.empty() && !AllActions.empty()) {
        defaultClassName = AllActions.front().fileName;
        defaultClass = -1;
    }
}

// A null or uncatalogued action yields `defaultClass`, which is -1 once `Upgrade` has converted
// it, so check the result before indexing `AllActions` with it.
int ActionsManager::GetActionTypeIndex(const Action* action) const {
    if (!action) {
        TovelDebug::LogWarning("Null Action found.  Was an Action class deleted?");
        return defaultClass;
    }
    for (int i = 0; i < GetActionsSize(); i++) {
        if (AllActions[i].fileName == action->TypeName()) {
            return i;
        }
    }
    return defaultClass;
}

// The result points into `AllActions`; adding or removing records can invalidate it.
const ActionType* ActionsManager::GetActionType(const Action* action) const {
    if (!action) {
        TovelDebug::LogWarning("Null Action found.  Was an Action class deleted?");
        return nullptr;
    }
    for (const ActionType& record : AllActions) {
        if (record.fileName == action->TypeName()) {
            return &record;
        }
    }
    return nullptr;
}

bool ActionsManager::DoesActionExist(const std::string& className) const {
    for (const ActionType& record : AllActions) {
        // Accepts the class name with or without the namespace prefix, provided the record stores
        // it without.
        if (record.fileName == className || "Tovel." + record.fileName == className) {
            return true;
        }
    }
    return false;
}

std::string ActionsManager::GetActionTypeLabel(const Action* action) const {
    if (!action) {
        return {};
    }
    if (const ActionType* record = GetActionType(action)) {
        return record->GetFullTitle();
    }
    return Platform::EnumName(action->Category()) + ": " + action->Title();
}

std::string ActionsManager::GetActionName(int index) const {
    return index >= 0 && index < GetActionsSize() ? AllActions[index].fileName : std::string();
}

std::vector<std::string> ActionsManager::GetActionTitles() const {
    std::vector<std::string> titles;
    titles.reserve(AllActions.size());
    for (const ActionType& record : AllActions) {
        titles.push_back(record.title);
    }
    return titles;
}

std::vector<std::string> ActionsManager::GetActionSubCategories(ActionCategory category) const {
    std::vector<std::string> titles;
    for (const ActionType& record : AllActions) {
        if (record.category == category && record.isEnabled) {
            titles.push_back(record.title);
        }
    }
    return titles;
}

// Uses the same filter and order as `GetActionSubCategories`, so a position in that list maps back
// to the catalogue. If a category has records 3 (enabled), 4 (disabled) and 7 (enabled), `index` 1
// gives 7.
int ActionsManager::GetEnabledActionTypeIndex(ActionCategory category, int index) const {
    int position = 0;
    for (int i = 0; i < GetActionsSize(); i++) {
        if (AllActions[i].category != category || !AllActions[i].isEnabled) {
            continue;
        }
        if (position == index) {
            return i;
        }
        ++position;
    }
    // Zero is also a genuine catalogue index, so the result alone does not tell a miss from the
    // first record.
    return 0;
}

// Disabled records count here, unlike in `GetActionSubCategories`: with records 3, 4 and 7 of a
// category and 4 disabled, record 7 has position 2 here but 1 there.
int ActionsManager::GetActionSubCategory(const Action* action) const {
    if (!action) {
        return 0;
    }
    int position = 0;
    for (const ActionType& record : AllActions) {
        if (record.category != action->Category()) {
            continue;
        }
        if (record.fileName == action->TypeName()) {
            return position;
        }
        ++position;
    }
    TovelDebug::LogWarning(fmt::format("Error building Action {}", action->TypeName()));
    return 0;
}

std::vector<ActionType> ActionsManager::GetActionTypesInCategory(ActionCategory category) const {
    std::vector<ActionType> records;
    for (const ActionType& record : AllActions) {
        if (record.category == category) {
            records.push_back(record);
        }
    }
    return records;
}

ActionCategory ActionsManager::GetActionCategory(int index) const {
    return index >= 0 && index < GetActionsSize() ? AllActions[index].category : ActionCategory{};
}

bool ActionsManager::IsActionTypeEnabled(int index) const {
    return index >= 0 && index < GetActionsSize() && AllActions[index].isEnabled;
}

Platform::Color ActionsManager::GetActionTypeColor(const Action* action) const {
    // Testing for null first avoids the warning that `GetActionType` would log.
    const ActionType* record = action ? GetActionType(action) : nullptr;
    return record ? record->color : Platform::Color::White();
}

} // namespace Tovel
