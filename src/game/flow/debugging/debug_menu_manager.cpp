/*
 * Builds a debug menu whose rows change the running game's variables, inventory and documents
 * directly. ShowTab is the entry point: it makes a tab's rows from templates the first time the
 * tab is shown, and on later showings refreshes those whose text depends on live values. A row
 * acts on the game's data when pressed, then asks the manager to flash the completion notice.
 * Variable steps and presets also refresh the in-game memo button, because its visibility comes
 * from a global variable that they may have changed.
 */
#include "game/flow/debugging/debug_menu_manager.h"

#include "core/kick_starter.h"
#include "core/managers/inventory_manager.h"
#include "core/managers/variables_manager.h"
#include "data/documents/document.h"
#include "data/inventory/inv_item.h"
#include "data/runtime_documents.h"
#include "data/runtime_inventory.h"
#include "data/runtime_variables.h"
#include "data/variables/gvar.h"
#include "game/flow/flow_helpers.h"
#include "interface/menus/menu.h"
#include "interface/menus/menu_element.h"
#include "interface/player_menus.h"
#include "platform/base/log.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_text.h"
#include "save/options.h"
#include "save/save_system.h"

#include <fmt/format.h>

namespace Quorrin::Debugging {

// ---- Presets -------------------------------------------------------------------------------------

void PresetData::InventoryData::Describe(Platform::Type<InventoryData>& type) {
    FIELDS(type, inventoryItemID);
}

void PresetData::DocumentData::Describe(Platform::Type<DocumentData>& type) {
    FIELDS(type, documentID);
}

void PresetData::Describe(Platform::Type<PresetData>& type) {
    FIELDS(type, variablePresetId, invItemIds, invDocIds);
}
DEFINE_TYPE(PresetData)

namespace {

/// The variables preset at that place in the settings' list, or null after an error.
const Tovel::VarPreset* PresetAt(int index) {
    Tovel::VariablesManager* variables = Tovel::KickStarter::variablesManager();
    // The preset is found by its place in the list, not by an ID, so reordering varPresets changes
    // what a stored index means. With three presets, 0 to 2 are accepted and 3 logs an error. The
    // returned pointer leads into the vector itself and must not be kept across a change to it.
    if (!variables || index < 0 || index >= static_cast<int>(variables->varPresets.size())) {
        Platform::Log::Error("There is no variables preset at index {}.", index);
        return nullptr;
    }
    return &variables->varPresets[static_cast<size_t>(index)];
}

} // namespace

// ---- Rows ----------------------------------------------------------------------------------------

void DebugRow::Describe(Platform::Type<DebugRow>& type) {
    FIELDS(type, buttonText, manager);
}
DEFINE_TYPE(DebugRow)

void DebugRow::SetText(const std::string& text) {
    if (buttonText) {
        buttonText->text = text;
    }
}

void DebugRow::ResetScale() {
    // Gives the copied row a scale of one, whatever scale it had after being placed in its page.
    GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
}

void VariableButton::Describe(Platform::Type<VariableButton>& type) {
    METHODS(type, OnPlus, OnMinus);
}
DEFINE_TYPE(VariableButton)

void VariableButton::InitializeButton(std::shared_ptr<Tovel::GVar> variable, DebugMenuManager& owner) {
    ResetScale();
    // The row shares the variable with the game's list instead of copying its value, so a step
    // changes the variable itself.
    targetVariable = std::move(variable);
    manager = &owner;
    UpdateButton();
}

void VariableButton::UpdateButton() {
    if (targetVariable) {
        // The value comes first: a value text of "3" and the label "Coins" read "3 : Coins".
        SetText(targetVariable->GetValue(0) + " : " + targetVariable->label);
    }
}

// Plus and minus both end here with 1 or -1. A whole number moves by that amount, so 4 becomes 5
// or 3, while a Boolean flips whichever button was pressed. Other types keep their value, though
// the row is still refreshed and the notice still shown.
void VariableButton::Step(int delta) {
    if (!targetVariable) {
        return;
    }
    switch (targetVariable->type) {
    case Tovel::VariableType::Integer:
    case Tovel::VariableType::PopUp:
        targetVariable->SetIntegerValue(targetVariable->IntegerValue() + delta);
        break;
    case Tovel::VariableType::Boolean:
        targetVariable->SetBooleanValue(!targetVariable->BooleanValue());
        break;
    default:
        break;
    }
    // The stepped variable may be the one that governs the memo button, so the button is brought
    // up to date after each step.
    DebugMenuManager::SetMemoMenuButton();
    UpdateButton();
    if (manager) {
        manager->ShowCompleteText();
    }
}

void VariableButton::OnPlus() {
    Step(1);
}

void VariableButton::OnMinus() {
    Step(-1);
}

void VariableButton::SetRelevantSettings() {
    DebugMenuManager::SetMemoMenuButton();
}

void InventoryButton::Describe(Platform::Type<InventoryButton>& type) {
    METHODS(type, OnPlus, OnMinus);
}
DEFINE_TYPE(InventoryButton)

void InventoryButton::InitializeButton(Tovel::InvItem& item, DebugMenuManager& owner) {
    ResetScale();
    // Only the ID is kept; the item is looked up again at each refresh, and a row whose item is
    // not found keeps its last text.
    targetItemID = item.id;
    manager = &owner;
    UpdateButton();
}

void InventoryButton::UpdateButton() {
    Tovel::InventoryManager* inventory = Tovel::KickStarter::inventoryManager();
    Tovel::RuntimeInventory* carried = Tovel::KickStarter::runtimeInventory();
    Tovel::InvItem* item = inventory ? inventory->GetItem(targetItemID) : nullptr;
    if (!item) {
        return;
    }
    // The row tells whether the item is carried, not how many: a second press of plus still reads
    // "True".
    bool carrying = carried && carried->IsCarryingItem(targetItemID);
    SetText(fmt::format("{} : {}", carrying ? "True" : "False", item->label));
}

void InventoryButton::OnPlus() {
    if (Tovel::RuntimeInventory* carried = Tovel::KickStarter::runtimeInventory()) {
        carried->Add(targetItemID, 1, false, -1);
    }
    // The text is read back from the inventory after the change, so it shows what is really
    // carried and not what the press asked for.
    UpdateButton();
    if (manager) {
        manager->ShowCompleteText();
    }
}

void InventoryButton::OnMinus() {
    if (Tovel::RuntimeInventory* carried = Tovel::KickStarter::runtimeInventory()) {
        carried->Remove(targetItemID);
    }
    UpdateButton();
    if (manager) {
        manager->ShowCompleteText();
    }
}

void PresetButton::Describe(Platform::Type<PresetButton>& type) {
    METHODS(type, OnClick);
}
DEFINE_TYPE(PresetButton)

void PresetButton::InitializeButton(PresetData& preset, DebugMenuManager& owner) {
    targetPreset = &preset;
    manager = &owner;
    ResetScale();
    // With an index out of range the row keeps its template's text, but a press still applies the
    // preset's items and documents.
    if (const Tovel::VarPreset* variables = PresetAt(preset.variablePresetId)) {
        SetText(variables->label);
    }
}

void PresetButton::OnClick() {
    if (!targetPreset) {
        return;
    }
    ApplyPreset(*targetPreset);
    if (manager) {
        manager->ShowCompleteText();
    }
}

// Items and documents are replaced, not merged: both collections are emptied before the preset's
// entries go in, so an empty list leaves the player with none. The three parts are independent; a
// bad variables index logs an error and the items and documents are still applied. Variable and
// inventory rows already built are not touched here and catch up when their tab is next shown.
void ApplyPreset(const PresetData& preset) {
    Tovel::RuntimeVariables* variables = Tovel::KickStarter::runtimeVariables();
    if (const Tovel::VarPreset* values = PresetAt(preset.variablePresetId); values && variables) {
        variables->AssignFromPreset(*values, false);
    }
    if (Tovel::RuntimeInventory* carried = Tovel::KickStarter::runtimeInventory()) {
        carried->RemoveAll();
        for (const PresetData::InventoryData& entry : preset.invItemIds) {
            Tovel::InventoryManager* inventory = Tovel::KickStarter::inventoryManager();
            // Checked before adding, so one unknown ID costs only its own entry and the rest of
            // the list still goes in. An ID listed twice is added twice.
            if (!inventory || !inventory->GetItem(entry.inventoryItemID)) {
                Platform::Log::Error("The preset names no item with ID {}; it is skipped.",
                                     entry.inventoryItemID);
                continue;
            }
            carried->Add(entry.inventoryItemID, 1, false, -1);
        }
    }
    if (Tovel::RuntimeDocuments* documents = Tovel::KickStarter::runtimeDocuments()) {
        documents->ClearCollection();
        Tovel::InventoryManager* inventory = Tovel::KickStarter::inventoryManager();
        for (const PresetData::DocumentData& entry : preset.invDocIds) {
            Tovel::Document* document = inventory ? inventory->GetDocument(entry.documentID) : nullptr;
            if (!document) {
                Platform::Log::Error("The preset names no document with ID {}; it is skipped.",
                                     entry.documentID);
                continue;
            }
            documents->AddToCollection(*document);
        }
    }
    // Has to follow the variables' assignment, since it reads a global Boolean that the preset may
    // have set.
    DebugMenuManager::SetMemoMenuButton();
}

// ---- The menu ------------------------------------------------------------------------------------

void DebugMenuManager::DebugTab::Describe(Platform::Type<DebugTab>& type) {
    FIELDS(type, tabType, tabButton, tabView, scrollViewContent);
}

void DebugMenuManager::Describe(Platform::Type<DebugMenuManager>& type) {
    FIELDS(type, tabs, presets, completeText, presetButtonTemplate, variableButtonTemplate,
           inventoryButtonTemplate, langText);
    METHODS(type, ShowTab, DeleteSave, ChangeScene, ChangeLanguage);
}
DEFINE_TYPE(DebugMenuManager)

void DebugMenuManager::OnFirstFrame() {
    ShowTab(0);
    ShowLanguage();
}

void DebugMenuManager::ShowLanguage() {
    if (langText) {
        langText->text = Tovel::Options::GetLanguage() == 0 ? "日本語" : "English";
    }
}

// Goes through every tab so that the others are hidden and darkened in the same pass. An index
// that matches no tab therefore hides them all.
void DebugMenuManager::ShowTab(int index) {
    for (size_t i = 0; i < tabs.size(); ++i) {
        DebugTab& tab = tabs[i];
        bool chosen = static_cast<int>(i) == index;
        if (tab.tabButton) {
            if (auto* image = tab.tabButton->GetComponent<Platform::Graphic>()) {
                image->color = chosen ? Platform::Color(1, 0, 1, 1) : Platform::Color::Black();
            }
        }
        if (tab.tabView) {
            tab.tabView->SetActive(chosen);
        }
        if (!chosen) {
            continue;
        }
        // Rows are made once per tab. Building again on a later showing would add a second set
        // below the first, so from then on only their texts are renewed.
        if (tab.initialized) {
            UpdateTab(tab);
        } else {
            InitializeTab(tab);
        }
    }
}

// Copies a template into the tab's page and notes the copy's row component in `rows`, the list
// UpdateTab later walks. Callers skip setup on null, which is returned when the template or page
// is missing or the copy has no such component.
template <class Row>
Row* DebugMenuManager::AddRow(Platform::SceneObject* rowTemplate, DebugTab& tab,
                              std::vector<Platform::Ref<Row>>& rows) {
    if (!rowTemplate || !tab.scrollViewContent) {
        Platform::Log::Error("The debug menu lacks a row template or a page to put the rows in.");
        return nullptr;
    }
    Platform::SceneObject& copy = Platform::Instantiate(*rowTemplate, tab.scrollViewContent.Get());
    Row* row = copy.GetComponent<Row>();
    if (row) {
        rows.emplace_back(row);
    }
    return row;
}

void DebugMenuManager::InitializeTab(DebugTab& tab) {
    switch (tab.tabType) {
    case TabType::Preset:
        for (const Platform::Ref<PresetData>& preset : presets) {
            if (!preset) {
                continue;
            }
            if (PresetButton* row = AddRow(presetButtonTemplate.Get(), tab, presetButtons)) {
                row->InitializeButton(*preset, *this);
            }
        }
        break;
    case TabType::Variable:
        if (std::vector<std::shared_ptr<Tovel::GVar>>* variables = Tovel::GlobalVariables::GetAllVars()) {
            for (const std::shared_ptr<Tovel::GVar>& variable : *variables) {
                if (VariableButton* row = AddRow(variableButtonTemplate.Get(), tab, variableButtons)) {
                    row->InitializeButton(variable, *this);
                }
            }
        }
        break;
    case TabType::Inventory:
        if (Tovel::InventoryManager* inventory = Tovel::KickStarter::inventoryManager()) {
            for (const std::shared_ptr<Tovel::InvItem>& item : inventory->items) {
                if (InventoryButton* row = AddRow(inventoryButtonTemplate.Get(), tab, inventoryButtons)) {
                    row->InitializeButton(*item, *this);
                }
            }
        }
        break;
    case TabType::Scene:
    case TabType::Other:
        break;
    }
    // Set for the Scene and Other tabs as well, which get no rows from code.
    tab.initialized = true;
}

// Preset rows are left out because they show a fixed label, while variable and inventory rows show
// values that may have changed while the tab was hidden.
void DebugMenuManager::UpdateTab(DebugTab& tab) {
    if (tab.tabType == TabType::Variable) {
        for (const Platform::Ref<VariableButton>& row : variableButtons) {
            if (row) {
                row->UpdateButton();
            }
        }
    } else if (tab.tabType == TabType::Inventory) {
        for (const Platform::Ref<InventoryButton>& row : inventoryButtons) {
            if (row) {
                row->UpdateButton();
            }
        }
    }
}

void DebugMenuManager::ShowCompleteText() {
    // A notice still running is stopped first, or its end would hide the new one early. Presses at
    // 0 and 0.6 seconds keep the notice up until 1.6 seconds, not 1.0.
    StopRoutine(completeTextRoutine);
    completeTextRoutine = StartRoutine(ShowCompleteTextRoutine());
}

Platform::Task<> DebugMenuManager::ShowCompleteTextRoutine() {
    if (!completeText) {
        co_return;
    }
    Platform::Ref<Platform::UiText> notice = completeText;
    notice->Owner().SetActive(true);
    // Unscaled time lets the notice go away even while the game's time is stopped.
    co_await Platform::UnscaledSeconds(1.0);
    // Tested again because the text may have been destroyed during the wait.
    if (notice) {
        notice->Owner().SetActive(false);
    }
}

void DebugMenuManager::DeleteSave() {
    // Slot 0 is the one AutoSaveController names AutosaveSlot.
    Tovel::SaveSystem::DeleteSave(0);
}

// Static, so that rows and ApplyPreset can call it without a menu at hand. It finds the button by
// name each time and does nothing when the "InGame" menu or its "MemoButton" is not there.
void DebugMenuManager::SetMemoMenuButton() {
    Tovel::Menu* inGame = Tovel::PlayerMenus::GetMenuWithName("InGame");
    Tovel::MenuElement* memo = inGame ? inGame->GetElementWithName("MemoButton") : nullptr;
    if (!memo) {
        return;
    }
    bool visible = GlobalBoolean(PresetButton::VARIABLE_ID_MEMO, true);
    memo->SetVisible(visible);
    Tovel::PlayerMenus* menus = Tovel::KickStarter::playerMenus();
    // A button about to vanish must not stay selected, so it is deselected before the menu is laid
    // out again.
    if (!visible && menus) {
        menus->DeselectInputBox(memo);
    }
    // The visible elements are gathered anew before the layout is worked out from them, and the
    // selection is looked for last, once both are settled.
    inGame->ResetVisibleElements();
    inGame->Recalculate();
    if (menus) {
        menus->FindFirstSelectedElement(nullptr);
    }
}

void DebugMenuManager::ChangeScene(int sceneIndex) {
    // The qualification is needed: inside this class the plain name means this method, which would
    // call itself without end.
    Quorrin::ChangeScene(sceneIndex);
}

void DebugMenuManager::ChangeLanguage() {
    // Switches between 0 and 1; a language other than 0 goes back to 0. The label is read from the
    // options afterwards, so it follows what was stored.
    Tovel::Options::SetLanguage(Tovel::Options::GetLanguage() == 0 ? 1 : 0);
    ShowLanguage();
}

} // namespace Quorrin::Debugging
