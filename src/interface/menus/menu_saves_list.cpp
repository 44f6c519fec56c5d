/*
 * Shows two scrolling lists, one of saved games to save over, load or import and one of player
 * profiles, in framework or canvas menus. RecalculateSize must run first: it settles the slot
 * count, the scroll offset and the room for cached labels. PreDisplay then fills a slot's label
 * and passes it to the linked button, and Display draws the cached label. A click adds the offset
 * to the slot to find its save or profile. Save operations finish through events, whose handlers
 * unsubscribe, close the menu if it is handled automatically, and run the action list.
 */
#include "interface/menus/menu_saves_list.h"

#include "actions/action_list_asset.h"
#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/state_handler.h"
#include "core/vund_game.h"
#include "data/runtime_languages.h"
#include "data/translations/translatable.h"
#include "interface/input/player_input.h"
#include "interface/menus/menu.h"
#include "interface/player_menus.h"
#include "platform/gui/gui.h"
#include "platform/render/image.h"
#include "platform/render/render_assets.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_text.h"
#include "save/options.h"
#include "save/save_file.h"
#include "save/save_system.h"

#include <algorithm>

namespace Tovel {

namespace {

// Without a state handler this counts as no cutscene, so clicks are still taken.
bool InCutscene() {
    StateHandler* state = KickStarter::stateHandler();
    return state && state->IsInCutscene();
}

/// List kinds in framework menus take single clicks only.
bool TakesClick(const Menu* menu, MouseState mouseState) {
    if (!menu || !menu->IsClickable() || InCutscene()) {
        return false;
    }
    // Canvas clicks arrive through the linked buttons, so the mouse state is not looked at for
    // them.
    return menu->IsCanvasUI() || mouseState == MouseState::SingleClick;
}

// Slot rectangles are relative to their element, so the element's own corner is added before
// zooming.
void DrawSlotLabel(const MenuElement& element, const Platform::GuiStyle& style, int slot, float zoom,
                   const std::string& text) {
    Platform::Rect area = element.GetSlotRectRelative(slot);
    area.x += element.relativeRect.x;
    area.y += element.relativeRect.y;
    Platform::Gui::Label(element.ZoomRect(area, zoom), text, element.LabelStyle(style, zoom));
}

} // namespace

// The fields listed here are the ones DuplicateSelf copies; a new setting has to go in both
// places, or copies of the element will lose it.
void MenuSavesList::Describe(Platform::Type<MenuSavesList>& type) {
    FIELDS(type, uiSlotIDs, saveListType, maxSlots, displayType, blankSlotTexture, actionListOnSave,
           parameterID, allowEmptySlots, fixedOption, optionToShow, showNewSaveOption, newSaveText,
           emptySlotText, emptySlotTextLineID, autoHandle, hideIfNotValid, importProductName,
           importSaveFilename, checkImportBool, checkImportVar);
}
DEFINE_TYPE(MenuSavesList)

MenuSavesList::MenuSavesList() {
    title = "SavesList";
    isClickable = true;
    numSlots = 1;
    slotSize = {20.0f, 5.0f};
}

// CopyFrom deals with the shared element settings and the rest is copied by hand. Working state,
// such as the pending save and the screenshot textures, is not copied here, so a copy starts with
// none of its own.
std::unique_ptr<MenuElement> MenuSavesList::DuplicateSelf(bool fromEditor, bool ignoreCanvasFields) const {
    (void)fromEditor;
    auto copy = std::make_unique<MenuSavesList>();
    copy->CopyFrom(*this);
    if (!ignoreCanvasFields) {
        copy->uiSlotIDs = uiSlotIDs;
    }
    copy->saveListType = saveListType;
    copy->maxSlots = maxSlots;
    copy->displayType = displayType;
    copy->blankSlotTexture = blankSlotTexture;
    copy->actionListOnSave = actionListOnSave;
    copy->parameterID = parameterID;
    copy->allowEmptySlots = allowEmptySlots;
    copy->fixedOption = fixedOption;
    copy->optionToShow = optionToShow;
    copy->showNewSaveOption = showNewSaveOption;
    copy->newSaveText = newSaveText;
    copy->emptySlotText = emptySlotText;
    copy->emptySlotTextLineID = emptySlotTextLineID;
    copy->autoHandle = autoHandle;
    copy->hideIfNotValid = hideIfNotValid;
    copy->importProductName = importProductName;
    copy->importSaveFilename = importSaveFilename;
    copy->checkImportBool = checkImportBool;
    copy->checkImportVar = checkImportVar;
    return copy;
}

void MenuSavesList::LoadCanvasUI(Menu* menu, Platform::Canvas* canvas, bool addEventListeners) {
    buttons.Link(canvas, uiSlotIDs);
    if (!addEventListeners) {
        return;
    }
    for (size_t i = 0; i < buttons.slots.size(); i++) {
        // The button's place in uiSlotIDs becomes its slot number; scrolling is added only when
        // the click is processed.
        ConnectClick(buttons.slots[i].button.Get(), menu, static_cast<int>(i));
    }
}

// Counts all the entries the list can scroll through, not the slots on screen. With
// allowEmptySlots the two are the same, so such a list has nothing further to scroll to.
int MenuSavesList::MaxSlotsForOffset() const {
    if (fixedOption) {
        return 1;
    }
    if (allowEmptySlots) {
        return maxSlots;
    }
    if (saveListType == Tovel_SaveListType::Import) {
        const std::vector<SaveFile>* files = ListedFiles();
        return files ? static_cast<int>(files->size()) : 0;
    }
    int saves = SaveSystem::GetNumSaves();
    SettingsManager* settings = KickStarter::settingsManager();
    // The new-save entry needs room below maxSaves: 3 saves with a maximum of 10 give 4 entries,
    // while 10 saves give 10. Without settings there is no such entry.
    bool room = settings && saves < settings->maxSaves;
    return saves + (saveListType == Tovel_SaveListType::Save && showNewSaveOption && room ? 1 : 0);
}

// Works out how many slots to show and whether one of them makes a new save. The import files must
// be gathered before anything is counted, because both the count and SaveForSlot read that list.
void MenuSavesList::RecalculateSize(MenuSource source) {
    newSaveSlot = false;
    if (saveListType == Tovel_SaveListType::Import) {
        SaveSystem::GatherImportFiles(importProductName, importSaveFilename,
                                      checkImportBool ? checkImportVar : -1);
    }
    if (fixedOption) {
        numSlots = 1;
        if (saveListType == Tovel_SaveListType::Save) {
            // A fixed slot in a Save list stays visible without a save and becomes the new-save
            // slot. In the other list types it can be hidden instead.
            newSaveSlot = !SaveSystem::DoesSaveExist(optionToShow);
        } else if (hideIfNotValid && !SaveForSlot(0)) {
            numSlots = 0;
        }
    } else if (allowEmptySlots) {
        numSlots = std::max(maxSlots, 0);
    } else {
        int listed = MaxSlotsForOffset();
        // The count exceeds the number of saves only when the new-save entry was added, so the
        // comparison detects it. The flag is for the whole list: the entry itself may still be
        // scrolled out of view.
        newSaveSlot = saveListType == Tovel_SaveListType::Save && listed > SaveSystem::GetNumSaves();
        // With 7 entries and maxSlots at 5, five slots show and the rest are reached by scrolling.
        // The inner max keeps the clamp's bounds in order if maxSlots is negative.
        numSlots = std::clamp(listed, 0, std::max(maxSlots, 0));
    }
    LimitOffset();
    // Labels are sized to the final slot count and emptied; until PreDisplay runs for a slot,
    // Display draws no text there.
    labels.assign(static_cast<size_t>(std::max(numSlots, 0)), std::string());
    MenuElement::RecalculateSize(source);
}

bool MenuSavesList::IsNewSaveSlot(int slot) const {
    if (!newSaveSlot) {
        return false;
    }
    // The new-save entry comes after all the saves. With 3 saves there are 4 entries, so at offset
    // 2 it is slot 1: 2 + 1 equals 4 - 1.
    return fixedOption || offset + slot == MaxSlotsForOffset() - 1;
}

// With empty slots allowed, the position is the ID, whether or not such a save exists: offset 2
// and slot 1 mean save 3. In an ordinary list the ID comes from the file shown, and -1 means there
// is none, as for the new-save slot.
int MenuSavesList::SaveIDForSlot(int slot) const {
    if (fixedOption) {
        return optionToShow;
    }
    if (allowEmptySlots) {
        return offset + slot;
    }
    const SaveFile* file = SaveForSlot(slot);
    return file ? file->saveID : -1;
}

// Builds a texture from a save's screenshot once and reuses it on later draws. The cache owns the
// result, so callers should use the pointer at once and not keep it.
Platform::TextureAsset* MenuSavesList::ScreenshotTexture(int slot) {
    const SaveFile* file = SaveForSlot(slot);
    if (!file || !file->screenShot || file->screenShot->Empty()) {
        return nullptr;
    }
    for (const auto& [image, texture] : screenshotTextures) {
        // Images are matched by identity, not by content, so a list gathered again with new image
        // objects gets new textures.
        if (image == file->screenShot) {
            return texture.get();
        }
    }
    // Screenshots no slot shows any more are let go; a gathered list makes new ones.
    std::erase_if(screenshotTextures, [](const auto& entry) { return entry.first.use_count() <= 1; });
    std::shared_ptr<Platform::TextureAsset> texture =
        Platform::TextureAsset::FromImage(*file->screenShot, "SaveScreenshot");
    screenshotTextures.emplace_back(file->screenShot, texture);
    return screenshotTextures.back().second.get();
}

// Save and Load lists share the same files; only Import has its own. The vector belongs to the
// save system, and null means there is no save system.
const std::vector<SaveFile>* MenuSavesList::ListedFiles() const {
    SaveSystem* system = KickStarter::saveSystem();
    if (!system) {
        return nullptr;
    }
    return saveListType == Tovel_SaveListType::Import ? &system->foundImportFiles : &system->foundSaveFiles;
}

// Finds the file behind a slot, or null. The pointer leads into the save system's vector, so it
// must not be held while that list may be gathered again.
const SaveFile* MenuSavesList::SaveForSlot(int slot) const {
    const std::vector<SaveFile>* listed = ListedFiles();
    if (!listed) {
        return nullptr;
    }
    const std::vector<SaveFile>& files = *listed;
    // Fixed slots and lists with empty slots stand for set IDs, so the file is searched for by ID
    // and gaps stay gaps. An ordinary list goes by position, where a gap in the IDs doesn't show.
    if (fixedOption || allowEmptySlots) {
        int wanted = fixedOption ? optionToShow : offset + slot;
        for (const SaveFile& file : files) {
            if (file.saveID == wanted) {
                return &file;
            }
        }
        return nullptr;
    }
    int index = offset + slot;
    return index >= 0 && index < static_cast<int>(files.size()) ? &files[static_cast<size_t>(index)]
                                                                : nullptr;
}

std::string MenuSavesList::GetLabel(int slot, int languageNumber) {
    RuntimeLanguages* languages = KickStarter::runtimeLanguages();
    // The new-save entry is tested first, because it has no file and would otherwise get the
    // empty-slot text. A save's own label is shown as stored, while the two fixed texts are
    // translated, each with its own line ID.
    if (IsNewSaveSlot(slot)) {
        return languages ? languages->GetTranslation(newSaveText, lineID, languageNumber,
                                                     Tovel_TextType::MenuElement)
                         : newSaveText;
    }
    if (const SaveFile* file = SaveForSlot(slot)) {
        return file->label;
    }
    return languages ? languages->GetTranslation(emptySlotText, emptySlotTextLineID, languageNumber,
                                                 Tovel_TextType::MenuElement)
                     : emptySlotText;
}

// A ScreenshotOnly list stores an empty label, which also keeps Display from writing over the
// picture.
void MenuSavesList::PreDisplay(int slot, int languageNumber, bool isActive) {
    (void)isActive;
    std::string label =
        displayType == SaveDisplayType::ScreenshotOnly ? std::string() : GetLabel(slot, languageNumber);
    if (slot >= 0 && slot < static_cast<int>(labels.size())) {
        labels[static_cast<size_t>(slot)] = label;
    }
    // The number of active buttons is set again on each call, so the canvas follows the slot count
    // as saves come and go.
    buttons.Limit(numSlots, IsVisible());
    buttons.SetText(slot, label);
}

void MenuSavesList::Display(const Platform::GuiStyle& style, int slot, float zoom, bool isActive) {
    MenuElement::Display(style, slot, zoom, isActive);
    if (displayType != SaveDisplayType::LabelOnly) {
        Platform::TextureAsset* picture = ScreenshotTexture(slot);
        // Slots without a screenshot, including empty and new-save ones, fall back to the blank
        // picture; if that is unset too, no picture is drawn.
        if (!picture) {
            picture = blankSlotTexture.Get();
        }
        if (picture) {
            Platform::Rect area = GetSlotRectRelative(slot);
            area.x += relativeRect.x;
            area.y += relativeRect.y;
            Platform::Gui::DrawTexture(ZoomRect(area, zoom), *picture, Platform::ImageScaling::ScaleToFit);
        }
    }
    std::string label =
        slot >= 0 && slot < static_cast<int>(labels.size()) ? labels[static_cast<size_t>(slot)] : "";
    DrawSlotLabel(*this, style, slot, zoom, label);
}

// Starts the save, load or import for the slot. The result comes later through the events, so what
// the handlers need is stored in the pending fields first.
bool MenuSavesList::ProcessClick(Menu* menu, int slot, MouseState mouseState) {
    if (!TakesClick(menu, mouseState)) {
        return false;
    }
    eventSlot = slot;
    // Drops handlers left from an earlier click that hasn't finished, so one result can't be
    // handled twice.
    ClearEvents();
    int elementSlot = offset + slot;
    // A fixed slot always stands for its own save, whether or not that exists yet.
    int saveID = fixedOption ? optionToShow : offset + slot;
    // Tells the save system whether to go by saveID or by the position in the list. In an ordinary
    // list saveID is only that position, so it must not be read as an ID there.
    bool useSaveID = fixedOption || allowEmptySlots;
    // Taken before saving starts, because a new save changes the offset below. It is -1 for the
    // new-save entry of an ordinary list.
    pendingSaveID = SaveIDForSlot(slot);
    pendingMenu = menu;
    switch (saveListType) {
    case Tovel_SaveListType::Save:
        // Without autoHandle nothing is saved here: the action list receives the ID and decides
        // what to do, and the click still goes on to the base class.
        if (!autoHandle) {
            RunActionList(pendingSaveID);
            break;
        }
        // The lock is tested before subscribing, so a refused click leaves no handlers behind.
        if (PlayerMenus* menus = KickStarter::playerMenus(); menus && menus->IsSavingLocked(nullptr, true)) {
            return false;
        }
        // Subscribing comes before the save starts, so a save that ends or fails within the call
        // is still noticed.
        EventManager::OnFinishSaving->Subscribe(this, &MenuSavesList::OnCompleteSave);
        EventManager::OnFailSaving->Subscribe(this, &MenuSavesList::OnFailSaveLoad);
        // A fixed slot takes the other branch even if its save doesn't exist yet, because it must
        // be saved under optionToShow and not under a new ID.
        if (IsNewSaveSlot(slot) && !fixedOption) {
            SaveSystem::SaveNewGame(true, "");
            SettingsManager* settings = KickStarter::settingsManager();
            // The new entry changes what the slots stand for. A list ordered by update time
            // returns to its start; any other moves on by one entry.
            if (settings && settings->orderSavesByUpdateTime) {
                offset = 0;
            } else {
                Shift(Tovel_ShiftInventory::ShiftNext, 1);
            }
        } else {
            SaveSystem::SaveGame(elementSlot, saveID, useSaveID, true, "");
        }
        break;
    case Tovel_SaveListType::Load:
        if (!autoHandle) {
            RunActionList(pendingSaveID);
            break;
        }
        EventManager::OnFinishLoading->Subscribe(this, &MenuSavesList::OnCompleteLoad);
        EventManager::OnFailLoading->Subscribe(this, &MenuSavesList::OnFailSaveLoad);
        SaveSystem::LoadGame(elementSlot, saveID, useSaveID);
        break;
    case Tovel_SaveListType::Import:
        // Imports run whether or not autoHandle is set; there it only decides if the menu closes
        // afterwards.
        EventManager::OnFinishImporting->Subscribe(this, &MenuSavesList::OnCompleteImport);
        EventManager::OnFailImporting->Subscribe(this, &MenuSavesList::OnFailImport);
        SaveSystem::ImportGame(elementSlot, saveID, useSaveID);
        break;
    }
    return MenuElement::ProcessClick(menu, slot, mouseState);
}

// The ID is handed over as the value of the parameter numbered parameterID. Nothing happens if no
// action list is set.
void MenuSavesList::RunActionList(int saveID) {
    if (ActionListAsset* list = actionListOnSave.Get()) {
        VundGame::RunActionListAsset(list, parameterID, saveID);
    }
}

// Undoes every subscription ProcessClick can make, whatever the list type, so each handler serves
// one operation only. A new event added there needs its counterpart here.
void MenuSavesList::ClearEvents() {
    EventManager::OnFinishSaving->Unsubscribe(this, &MenuSavesList::OnCompleteSave);
    EventManager::OnFailSaving->Unsubscribe(this, &MenuSavesList::OnFailSaveLoad);
    EventManager::OnFinishLoading->Unsubscribe(this, &MenuSavesList::OnCompleteLoad);
    EventManager::OnFailLoading->Unsubscribe(this, &MenuSavesList::OnFailSaveLoad);
    EventManager::OnFinishImporting->Unsubscribe(this, &MenuSavesList::OnCompleteImport);
    EventManager::OnFailImporting->Unsubscribe(this, &MenuSavesList::OnFailImport);
}

void MenuSavesList::OnCompleteSave(const SaveFile* file) {
    ClearEvents();
    // The menu is held by reference and may be gone by the time the save ends, so it is looked up
    // again.
    if (Menu* menu = pendingMenu.Get(); menu && autoHandle) {
        menu->TurnOff(true);
    }
    // The file's own ID comes first, because pendingSaveID is -1 when a new save was made from an
    // ordinary list.
    RunActionList(file ? file->saveID : pendingSaveID);
}

void MenuSavesList::OnCompleteLoad() {
    ClearEvents();
    if (Menu* menu = pendingMenu.Get(); menu && autoHandle) {
        menu->TurnOff(true);
    }
    // This event carries no file, so the ID stored at the click is used.
    RunActionList(pendingSaveID);
}

void MenuSavesList::OnCompleteImport() {
    ClearEvents();
    if (Menu* menu = pendingMenu.Get(); menu && autoHandle) {
        menu->TurnOff(true);
    }
    RunActionList(pendingSaveID);
}

// After a failure the menu stays open and no action list runs; only the subscriptions are dropped,
// ready for another click.
void MenuSavesList::OnFailImport() {
    ClearEvents();
}

void MenuSavesList::OnFailSaveLoad(int saveID) {
    (void)saveID;
    ClearEvents();
}

// A fixed slot always shows the same save, so scrolling is ignored.
void MenuSavesList::Shift(Tovel_ShiftInventory shiftType, int amount) {
    if (!fixedOption) {
        MenuElement::Shift(shiftType, maxSlots, MaxSlotsForOffset(), amount);
    }
}

bool MenuSavesList::CanBeShifted(Tovel_ShiftInventory shiftType) const {
    if (fixedOption || numSlots == 0) {
        return false;
    }
    if (shiftType == Tovel_ShiftInventory::ShiftNext) {
        // There is more to show while the window ends before the last entry: with 7 entries and 5
        // slots, offset 1 can move on (6 < 7) but offset 2 cannot.
        return offset + maxSlots < MaxSlotsForOffset();
    }
    return offset > 0;
}

void MenuSavesList::HideAllUISlots() {
    buttons.Limit(0, false);
}

void MenuSavesList::SetUIInteractableState(bool state) {
    buttons.SetInteractable(state);
}

Platform::SceneObject* MenuSavesList::GetObjectToSelect(int slot) const {
    // Buttons are found by their place on screen, so the offset is not added here or in the
    // lookups below.
    return buttons.Object(slot);
}

Platform::RectTransform* MenuSavesList::GetCanvasRect(int slot) const {
    return buttons.Rect(slot);
}

bool MenuSavesList::IsSelectedByUINavigation(int slot) const {
    return buttons.IsSelected(slot);
}

void MenuProfilesList::Describe(Platform::Type<MenuProfilesList>& type) {
    FIELDS(type, uiSlotIDs, maxSlots, showActive, autoHandle, fixedOption, optionToShow, parameterID,
           actionListOnClick);
}
DEFINE_TYPE(MenuProfilesList)

MenuProfilesList::MenuProfilesList() {
    title = "ProfilesList";
    isClickable = true;
    numSlots = 1;
    slotSize = {20.0f, 5.0f};
}

// The same split as for saves: CopyFrom for the shared settings, then each profile setting by
// hand, with the canvas links left out on request.
std::unique_ptr<MenuElement> MenuProfilesList::DuplicateSelf(bool fromEditor, bool ignoreCanvasFields) const {
    (void)fromEditor;
    auto copy = std::make_unique<MenuProfilesList>();
    copy->CopyFrom(*this);
    if (!ignoreCanvasFields) {
        copy->uiSlotIDs = uiSlotIDs;
    }
    copy->maxSlots = maxSlots;
    copy->showActive = showActive;
    copy->autoHandle = autoHandle;
    copy->fixedOption = fixedOption;
    copy->optionToShow = optionToShow;
    copy->parameterID = parameterID;
    copy->actionListOnClick = actionListOnClick;
    return copy;
}

void MenuProfilesList::LoadCanvasUI(Menu* menu, Platform::Canvas* canvas, bool addEventListeners) {
    buttons.Link(canvas, uiSlotIDs);
    if (!addEventListeners) {
        return;
    }
    for (size_t i = 0; i < buttons.slots.size(); i++) {
        ConnectClick(buttons.slots[i].button.Get(), menu, static_cast<int>(i));
    }
}

// Leaving out the active profile takes one off the count: 4 profiles give 3 entries. The floor at
// 0 covers having no profiles at all.
int MenuProfilesList::ListedCount() const {
    if (fixedOption) {
        return 1;
    }
    return std::max(Options::GetNumProfiles() - (showActive ? 0 : 1), 0);
}

int MenuProfilesList::MaxSlotsForOffset() const {
    return ListedCount();
}

int MenuProfilesList::ProfileIDForSlot(int slot) const {
    // showActive goes along because leaving out the active profile shifts the positions of those
    // after it; a position is therefore not an ID.
    return fixedOption ? optionToShow : Options::ProfileIndexToID(offset + slot, showActive);
}

void MenuProfilesList::RecalculateSize(MenuSource source) {
    // maxSlots limits even a fixed slot, which disappears if maxSlots is 0.
    numSlots = std::clamp(ListedCount(), 0, std::max(maxSlots, 0));
    LimitOffset();
    labels.assign(static_cast<size_t>(numSlots), std::string());
    MenuElement::RecalculateSize(source);
}

std::string MenuProfilesList::GetLabel(int slot, int languageNumber) {
    (void)languageNumber;
    int profileID = ProfileIDForSlot(slot);
    // A slot with no existing profile gets an empty label instead of a load attempt.
    if (profileID < 0 || !Options::DoesProfileIDExist(profileID)) {
        return {};
    }
    // The active profile's options are already in memory and may differ from what is stored, so
    // its label is read from there. Others have to be loaded one by one.
    if (profileID == Options::GetActiveProfileID()) {
        OptionsData* options = Options::optionsData();
        return options ? options->label : std::string();
    }
    std::optional<OptionsData> data = Options::LoadPrefsFromID(profileID, false, false);
    return data ? data->label : std::string();
}

void MenuProfilesList::PreDisplay(int slot, int languageNumber, bool isActive) {
    (void)isActive;
    std::string label = GetLabel(slot, languageNumber);
    if (slot >= 0 && slot < static_cast<int>(labels.size())) {
        // Keeping the label spares Display from loading the profile's options again for the same
        // slot.
        labels[static_cast<size_t>(slot)] = label;
    }
    buttons.Limit(numSlots, IsVisible());
    buttons.SetText(slot, label);
}

void MenuProfilesList::Display(const Platform::GuiStyle& style, int slot, float zoom, bool isActive) {
    MenuElement::Display(style, slot, zoom, isActive);
    std::string label =
        slot >= 0 && slot < static_cast<int>(labels.size()) ? labels[static_cast<size_t>(slot)] : "";
    DrawSlotLabel(*this, style, slot, zoom, label);
}

bool MenuProfilesList::ProcessClick(Menu* menu, int slot, MouseState mouseState) {
    if (!TakesClick(menu, mouseState)) {
        return false;
    }
    // The ID is resolved before switching, because a list that leaves out the active profile has
    // different positions once another one is active.
    int profileID = ProfileIDForSlot(slot);
    // With autoHandle, a missing profile or a failed switch ends the click before the action list
    // can run. Without it, the list runs even if the ID is negative.
    if (autoHandle && (profileID < 0 || !Options::SwitchProfileID(profileID))) {
        return false;
    }
    if (ActionListAsset* list = actionListOnClick.Get()) {
        // The action list receives the position in the list, not the profile's ID, unless the slot
        // is fixed. At offset 2, slot 1 passes 3.
        VundGame::RunActionListAsset(list, parameterID, fixedOption ? optionToShow : offset + slot);
    }
    return MenuElement::ProcessClick(menu, slot, mouseState);
}

void MenuProfilesList::Shift(Tovel_ShiftInventory shiftType, int amount) {
    MenuElement::Shift(shiftType, maxSlots, ListedCount(), amount);
}

bool MenuProfilesList::CanBeShifted(Tovel_ShiftInventory shiftType) const {
    // With no slots showing there is nothing to scroll, even if an offset remains.
    if (numSlots == 0) {
        return false;
    }
    if (shiftType == Tovel_ShiftInventory::ShiftNext) {
        return offset + maxSlots < ListedCount();
    }
    return offset > 0;
}

void MenuProfilesList::HideAllUISlots() {
    buttons.Limit(0, false);
}

void MenuProfilesList::SetUIInteractableState(bool state) {
    buttons.SetInteractable(state);
}

Platform::SceneObject* MenuProfilesList::GetObjectToSelect(int slot) const {
    return buttons.Object(slot);
}

Platform::RectTransform* MenuProfilesList::GetCanvasRect(int slot) const {
    return buttons.Rect(slot);
}

bool MenuProfilesList::IsSelectedByUINavigation(int slot) const {
    return buttons.IsSelected(slot);
}

// An ID matches if it is among the configured links, even when no canvas object is linked for it
// at the moment.
bool MenuSavesList::ReferencesObjectOrID(const Platform::SceneObject* object, int id) const {
    return buttons.References(object) || ListsID(uiSlotIDs, id);
}

bool MenuProfilesList::ReferencesObjectOrID(const Platform::SceneObject* object, int id) const {
    return buttons.References(object) || ListsID(uiSlotIDs, id);
}

} // namespace Tovel
