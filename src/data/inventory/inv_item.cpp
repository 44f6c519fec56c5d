/*
 * Gives inventory item definitions and their properties their behaviour: new IDs, conversion of
 * older data, lookups, display text and translation. An item holds its properties in vars, and
 * GetProperty hands out plain pointers to them. CopyForInstance makes a separate property object,
 * so loading or changing an instance's values leaves the shared definition alone. Upgrade folds
 * superseded fields into the present ones, so it has to run before code relies on carryOnStartIDs,
 * itemStackingMode or combineInteractions. The three translation methods share one index scheme,
 * with the item's name first and its properties after it.
 */
#include "data/inventory/inv_item.h"

#include "actions/action_list_asset.h"
#include "core/kick_starter.h"
#include "core/vund_game.h"
#include "data/runtime_languages.h"
#include "platform/base/strings.h"
#include "platform/scene/scene_object.h"
#include "save/options.h"

namespace Tovel {

void HotspotPrefix::Describe(Platform::Type<HotspotPrefix>& type) {
    FIELDS(type, label, lineID);
}

void InvBin::Describe(Platform::Type<InvBin>& type) {
    FIELDS(type, label, id);
}

void InvVar::Describe(Platform::Type<InvVar>& type) {
    FIELDS(type, label, id, type, val, floatVal, textVal, sceneObjectVal, sceneObjectSaveReferences,
           objectVal, popUps, vector3Val, link, pmVar, updateLinkOnStart, canTranslate, popUpID,
           textValLineID, popUpsLineID, limitToCategories, categoryIDs);
}

// The ID has to be assigned before the label, which is built from it: ID 4 gives "Property 5".
InvVar::InvVar(const std::vector<int>& idArray) {
    AssignUniqueID(idArray);
    label = "Property " + std::to_string(id + 1);
}

// Builds a new object through CopyDefinition and then sets the parts that belong to an instance,
// so the source is never written to.
std::shared_ptr<InvVar> InvVar::CopyForInstance(const InvVar& source) {
    auto copy = std::make_shared<InvVar>();
    copy->CopyDefinition(source);
    // The references travel too: a property read into a variable must hand its object over.
    copy->textVal = source.textVal;
    // The copy starts with zeroed backups, whatever backups the source holds.
    copy->backupVal = 0;
    copy->backupFloatVal = 0.0f;
    copy->limitToCategories = source.limitToCategories;
    copy->categoryIDs = source.categoryIDs;
    return copy;
}

// The count scales integers and floats, while the other types ignore it. An integer property of 3
// on a stack of 4 reads "12".
std::string InvVar::GetDisplayValue(int languageNumber, int count) {
    switch (type) {
    case VariableType::Boolean:
        return val == 1 ? "True" : "False";
    case VariableType::Integer:
        // Widening before the multiplication keeps a large value times a large count from
        // overflowing int.
        return std::to_string(static_cast<long long>(val) * count);
    case VariableType::Float:
        return Platform::Text::FormatFloat(floatVal * static_cast<float>(count));
    case VariableType::String: {
        // Without a language service the untranslated text is shown as it is.
        RuntimeLanguages* languages = KickStarter::runtimeLanguages();
        return languages ? languages->GetTranslation(textVal, textValLineID, languageNumber,
                                                     Tovel_TextType::InventoryItemProperty)
                         : textVal;
    }
    case VariableType::PopUp:
        // The pop-up translations are built on first use, so a property that has not been through
        // a start-up step can still be displayed.
        if (runtimeTranslations.empty()) {
            CreateRuntimeTranslations();
        }
        return GetPopUpForIndex(val, languageNumber);
    default:
        return GetValue(0);
    }
}

// The property's type must already be set, because it decides how the text is parsed.
void InvVar::LoadData(const std::string& text) {
    switch (type) {
    case VariableType::String:
        // String properties take nothing from the saved text, so textVal stays as it was.
        break;
    case VariableType::Float:
        // The test asks whether parsing succeeded, not whether the number is non-zero, so a saved
        // 0 is still stored.
        if (auto value = Platform::Text::ParseFloat(text)) {
            floatVal = *value;
        }
        break;
    case VariableType::Vector3: {
        auto parts = Platform::Text::Split(text, ',');
        // Exactly three components are needed: "1,2,3" is accepted, while "1,2" leaves the vector
        // untouched.
        if (parts.size() != 3) {
            break;
        }
        auto x = Platform::Text::ParseFloat(parts[0]);
        auto y = Platform::Text::ParseFloat(parts[1]);
        auto z = Platform::Text::ParseFloat(parts[2]);
        // The vector is assigned only once all three parts have parsed, so it never ends up half
        // old and half new.
        if (x && y && z) {
            vector3Val = {*x, *y, *z};
        }
        break;
    }
    default:
        // Types without a case of their own, such as booleans and pop-ups, are stored as a whole
        // number in val.
        if (auto value = Platform::Text::ParseInt(text)) {
            val = *value;
        }
        break;
    }
}

void InvInteraction::Describe(Platform::Type<InvInteraction>& type) {
    FIELDS(type, actionList, idPlusOne, icon, disabledOnStart);
}

void InvCombineInteraction::Describe(Platform::Type<InvCombineInteraction>& type) {
    FIELDS(type, actionList, idPlusOne, combineID, disabledOnStart);
}

// Besides the fields in present use, the list names combineID, combineActionList, carryOnStartID,
// useSeparateSlots and selectSingle, which Upgrade converts.
void InvItem::Describe(Platform::Type<InvItem>& type) {
    FIELDS(type, label, id, altLabel, carryOnStart, carryOnStartNotDefault, carryOnStartIDs, vars,
           canCarryMultiple, count, canBeLowerCase, maxCount, itemStackingMode, tex, activeTex, selectedTex,
           linkedTemplate, cursorIcon, lineID, binID, overrideUseSyntax, hotspotPrefix1, hotspotPrefix2,
           useActionList, lookActionList, interactions, combineInteractions, combineActionList, combineID,
           unhandledActionList, unhandledCombineActionList, carryOnStartID, useSeparateSlots, selectSingle);
}

// The ID is set in the initialiser list, so the label can use it: ID 0 becomes "Inventory item 1".
InvItem::InvItem(const std::vector<int>& idArray) : id(NewIDAfter(idArray, 0)) {
    label = "Inventory item " + std::to_string(id + 1);
}

// Each step removes the condition that triggered it, which is what makes a second run harmless.
void InvItem::Upgrade() {
    if (maxCount <= 0) {
        maxCount = 999;
    }
    if (carryOnStartID >= 0 && carryOnStartIDs.empty()) {
        carryOnStartIDs.push_back(carryOnStartID);
        // The value -1 marks the single ID as moved, so it is not added again if the list is
        // emptied later.
        carryOnStartID = -1;
    }
    // Separate slots are expressed as a limit of one. Clearing the flag lets a maxCount set
    // afterwards survive the next run.
    if (canCarryMultiple && useSeparateSlots) {
        maxCount = 1;
        useSeparateSlots = false;
    }
    if (selectSingle) {
        selectSingle = false;
        itemStackingMode = ItemStackingMode::Single;
    }
    // The parallel arrays combineID and combineActionList become one list of interactions.
    // Whatever combineInteractions held before is replaced, not merged.
    if (!combineID.empty()) {
        std::vector<InvCombineInteraction> rebuilt;
        std::vector<int> ids;
        for (size_t i = 0; i < combineID.size(); ++i) {
            InvCombineInteraction interaction;
            interaction.combineID = combineID[i];
            // The action list array may be the shorter one. With three IDs and two action lists,
            // the third interaction keeps an empty reference.
            if (i < combineActionList.size()) {
                interaction.actionList = combineActionList[i];
            }
            // The stored number is one above the ID, so ID 0 is kept as 1 and the default 0 reads
            // back as -1. Each new ID joins ids before the next is chosen, which keeps them
            // distinct.
            interaction.idPlusOne = NewIDAfter(ids, 0) + 1;
            ids.push_back(interaction.ID());
            rebuilt.push_back(interaction);
        }
        combineInteractions = std::move(rebuilt);
        // Emptying combineID stops a later run from rebuilding the list over newer edits.
        combineID.clear();
        combineActionList.clear();
    }
}

// The alternative label wins when it is set, but both names are translated under the same lineID.
// Tokens are converted last, so tokens inside a translation are replaced too.
std::string InvItem::GetLabel(int languageNumber) {
    const std::string& name = altLabel.empty() ? label : altLabel;
    RuntimeLanguages* languages = KickStarter::runtimeLanguages();
    std::string translated =
        languages ? languages->GetTranslation(name, lineID, languageNumber, Tovel_TextType::InventoryItem)
                  : name;
    return VundGame::ConvertTokens(translated, Options::GetLanguage(), nullptr);
}

// Returns the first match and skips empty entries. The pointer is owned by vars and must not
// outlive its entry there.
InvVar* InvItem::GetProperty(int propertyID) const {
    if (propertyID < 0) {
        return nullptr;
    }
    for (const auto& property : vars) {
        if (property && property->id == propertyID) {
            return property.get();
        }
    }
    return nullptr;
}

// The check runs one way: it searches this item's combinations for the other's ID, not the
// reverse. An interaction with disabledOnStart set still counts.
bool InvItem::DoesHaveInventoryInteraction(const InvItem* other) const {
    if (!other) {
        return false;
    }
    for (const InvCombineInteraction& interaction : combineInteractions) {
        if (interaction.combineID == other->id) {
            return true;
        }
    }
    return false;
}

bool InvItem::HasCursorIcon() const {
    return tex || cursorIcon.texture;
}

// Index 0 is the name and index n is the text of vars[n - 1], so an item with two properties
// answers to 0, 1 and 2. GetTranslationID must keep the same mapping, or texts and line IDs would
// be paired wrongly.
std::string InvItem::GetTranslatableString(int index) {
    if (index == 0) {
        return altLabel.empty() ? label : altLabel;
    }
    if (index >= 1 && index - 1 < static_cast<int>(vars.size())) {
        return vars[static_cast<size_t>(index - 1)]->textVal;
    }
    return "";
}

int InvItem::GetTranslationID(int index) {
    if (index == 0) {
        return lineID;
    }
    if (index >= 1 && index - 1 < static_cast<int>(vars.size())) {
        return vars[static_cast<size_t>(index - 1)]->textValLineID;
    }
    return -1;
}

// The index is not checked against vars here: anything but 0 counts as a property.
Tovel_TextType InvItem::GetTranslationType(int index) {
    return index == 0 ? Tovel_TextType::InventoryItem : Tovel_TextType::InventoryItemProperty;
}

} // namespace Tovel
