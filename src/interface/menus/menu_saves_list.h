#pragma once
/// The save files, one per slot, to save into or load from; and the option profiles to switch between.

#include "interface/menus/ui_slot.h"

namespace Platform {
class Button;
class Image;
class TextureAsset;
class UiText;
} // namespace Platform

namespace Tovel {

class ActionListAsset;
struct SaveFile;

enum class Tovel_SaveListType : int { Save, Load, Import };
enum class SaveDisplayType : int { LabelOnly, ScreenshotOnly, LabelAndScreenshot };

class MenuSavesList : public MenuElement {
    DESCRIBED(MenuSavesList, MenuElement)

public:
    MenuSavesList();

    std::vector<int> uiSlotIDs;
    Tovel_SaveListType saveListType = Tovel_SaveListType::Save;
    int maxSlots = 5;
    SaveDisplayType displayType = SaveDisplayType::LabelOnly;
    Platform::Ref<Platform::TextureAsset> blankSlotTexture;
    Platform::Ref<ActionListAsset> actionListOnSave;
    /// The integer parameter of `actionListOnSave` that takes the save's ID; -1 for none.
    int parameterID = -1;
    /// Lists `maxSlots` slots by save ID, whether or not a save is there.
    bool allowEmptySlots = false;
    /// One slot, always for save `optionToShow`.
    bool fixedOption = false;
    int optionToShow = 1;
    bool showNewSaveOption = true;
    std::string newSaveText = "New save";
    std::string emptySlotText;
    int emptySlotTextLineID = -1;
    /// Saves and loads are done here; without it the list only runs `actionListOnSave`.
    bool autoHandle = true;
    /// With `fixedOption`, a Load or Import list shows no slot while its save does not exist.
    bool hideIfNotValid = false;
    // An Import list offers the saves of another product, found by its name and save-file prefix.
    std::string importProductName;
    std::string importSaveFilename;
    /// Only imports whose boolean global variable `checkImportVar` is set are offered.
    bool checkImportBool = false;
    int checkImportVar = 0;

    std::unique_ptr<MenuElement> DuplicateSelf(bool fromEditor, bool ignoreCanvasFields) const override;
    bool ReferencesObjectOrID(const Platform::SceneObject* object, int id) const override;
    void LoadCanvasUI(Menu* menu, Platform::Canvas* canvas, bool addEventListeners) override;
    bool ProcessClick(Menu* menu, int slot, MouseState mouseState) override;
    std::string GetLabel(int slot, int languageNumber) override;
    void PreDisplay(int slot, int languageNumber, bool isActive) override;
    void Display(const Platform::GuiStyle& style, int slot, float zoom, bool isActive) override;
    void RecalculateSize(MenuSource source) override;
    int MaxSlotsForOffset() const override;
    void Shift(Tovel_ShiftInventory shiftType, int amount) override;
    bool CanBeShifted(Tovel_ShiftInventory shiftType) const override;
    void HideAllUISlots() override;
    void SetUIInteractableState(bool state) override;
    Platform::SceneObject* GetObjectToSelect(int slot) const override;
    Platform::RectTransform* GetCanvasRect(int slot) const override;
    bool IsSelectedByUINavigation(int slot) const override;
    bool IsSavesList() const override { return true; }
    std::string GetLabelToTranslate() const override { return newSaveText; }

    /// Whether the slot is the one that makes a new save.
    bool IsNewSaveSlot(int slot) const;

private:
    /// The save ID the slot stands for.
    int SaveIDForSlot(int slot) const;
    const SaveFile* SaveForSlot(int slot) const;
    void RunActionList(int saveID);
    void ClearEvents();
    void OnCompleteSave(const SaveFile* file);
    void OnCompleteLoad();
    void OnCompleteImport();
    void OnFailSaveLoad(int saveID);
    void OnFailImport();
    /// The saves this list offers: the gathered import files for an Import list, else the found saves.
    const std::vector<SaveFile>* ListedFiles() const;

    /// The slot's screenshot as a picture to draw, made once per screenshot; null without one.
    Platform::TextureAsset* ScreenshotTexture(int slot);

    SlotButtons buttons;
    std::vector<std::string> labels;
    /// Pictures made from the slots' screenshots, by the screenshot they show.
    std::vector<std::pair<std::shared_ptr<const Platform::Image>, std::shared_ptr<Platform::TextureAsset>>>
        screenshotTextures;
    bool newSaveSlot = false;
    int eventSlot = 0;
    int pendingSaveID = 0;
    Platform::Ref<Menu> pendingMenu;
};

class MenuProfilesList : public MenuElement {
    DESCRIBED(MenuProfilesList, MenuElement)

public:
    MenuProfilesList();

    std::vector<int> uiSlotIDs;
    int maxSlots = 5;
    /// Lists the active profile too.
    bool showActive = true;
    bool autoHandle = true;
    bool fixedOption = false;
    int optionToShow = 0;
    int parameterID = -1;
    Platform::Ref<ActionListAsset> actionListOnClick;

    std::unique_ptr<MenuElement> DuplicateSelf(bool fromEditor, bool ignoreCanvasFields) const override;
    bool ReferencesObjectOrID(const Platform::SceneObject* object, int id) const override;
    void LoadCanvasUI(Menu* menu, Platform::Canvas* canvas, bool addEventListeners) override;
    bool ProcessClick(Menu* menu, int slot, MouseState mouseState) override;
    std::string GetLabel(int slot, int languageNumber) override;
    void PreDisplay(int slot, int languageNumber, bool isActive) override;
    void Display(const Platform::GuiStyle& style, int slot, float zoom, bool isActive) override;
    void RecalculateSize(MenuSource source) override;
    int MaxSlotsForOffset() const override;
    void Shift(Tovel_ShiftInventory shiftType, int amount) override;
    bool CanBeShifted(Tovel_ShiftInventory shiftType) const override;
    void HideAllUISlots() override;
    void SetUIInteractableState(bool state) override;
    Platform::SceneObject* GetObjectToSelect(int slot) const override;
    Platform::RectTransform* GetCanvasRect(int slot) const override;
    bool IsSelectedByUINavigation(int slot) const override;

private:
    int ProfileIDForSlot(int slot) const;
    int ListedCount() const;

    SlotButtons buttons;
    std::vector<std::string> labels;
};

} // namespace Tovel
