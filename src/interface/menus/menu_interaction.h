#pragma once
/// The interaction icons a hotspot or item offers, one per slot, or a single fixed icon; and the crafting
/// grid with its output.

#include "interface/menus/menu_dialog_list.h"
#include "interface/menus/menu_inventory_box.h"
#include "interface/menus/menu_saves_list.h"

namespace Tovel {

class Hotspot;
struct InvInstance;
class Recipe;

enum class Tovel_DisplayType : int { IconOnly, TextOnly, IconAndText };
enum class CraftingElementType : int { Ingredients, Output };

class MenuInteraction : public MenuElement {
    DESCRIBED(MenuInteraction, MenuElement)

public:
    MenuInteraction();

    std::vector<int> uiSlotIDs;
    /// One slot showing icon `iconID`, rather than one per offered interaction.
    bool fixedIcon = true;
    int iconID = -1;
    int maxSlots = 5;
    Tovel_DisplayType displayType = Tovel_DisplayType::IconOnly;
    bool overrideTexture = false;
    Platform::Ref<Platform::TextureAsset> activeTexture;

    std::unique_ptr<MenuElement> DuplicateSelf(bool fromEditor, bool ignoreCanvasFields) const override;
    bool ReferencesObjectOrID(const Platform::SceneObject* object, int id) const override;
    void LoadCanvasUI(Menu* menu, Platform::Canvas* canvas, bool addEventListeners) override;
    bool ProcessClick(Menu* menu, int slot, MouseState mouseState) override;
    std::string GetLabel(int slot, int languageNumber) override;
    std::string GetHotspotLabelOverride(int slot, int languageNumber) override;
    void PreDisplay(int slot, int languageNumber, bool isActive) override;
    void Display(const Platform::GuiStyle& style, int slot, float zoom, bool isActive) override;
    void RecalculateSize(MenuSource source) override;
    int MaxSlotsForOffset() const override;
    void Shift(Tovel_ShiftInventory shiftType, int amount) override;
    bool CanBeShifted(Tovel_ShiftInventory shiftType) const override;
    void OnMenuTurnOn(Menu* menu) override;
    void SetUIInteractableState(bool state) override;
    Platform::SceneObject* GetObjectToSelect(int slot) const override;
    Platform::RectTransform* GetCanvasRect(int slot) const override;
    bool IsSelectedByUINavigation(int slot) const override;

    /// Shows the icons of the item's enabled use interactions.
    void MatchInteractions(const InvInstance& instance);
    /// Takes the icons of the hotspot's enabled use interactions; a fixed icon shows only when offered.
    void MatchInteractions(Hotspot* hotspot);
    /// Shows only this icon.
    void MatchInteraction(int iconID);
    void HideInteractions();
    /// The icon ID the slot shows; -1 for none.
    int GetIconIDAtSlot(int slot) const;
    bool IsDefaultIcon() const { return isDefaultIcon; }

private:
    SlotButtons buttons;
    std::vector<int> iconIDs;
    bool isDefaultIcon = false;
};

class MenuCrafting : public MenuElement {
    DESCRIBED(MenuCrafting, MenuElement)

public:
    MenuCrafting();

    std::vector<int> uiSlotIDs;
    CraftingElementType craftingType = CraftingElementType::Ingredients;
    ConversationDisplayType displayType = ConversationDisplayType::IconOnly;
    InventoryItemCountDisplay inventoryItemCountDisplay = InventoryItemCountDisplay::OnlyIfMultiple;
    ContainerSelectMode containerSelectMode = ContainerSelectMode::MoveToInventoryAndSelect;
    bool preventDefaultClicks = false;
    /// The output shows as soon as the ingredients make a recipe.
    bool autoCreate = true;
    /// Which picture of a canvas slot shows the item.
    LinkUIGraphic linkUIGraphic = LinkUIGraphic::ImageComponent;
    /// How canvas slots with nothing to show are hidden: taken away, or left in place and emptied.
    UIHideStyle uiHideStyle = UIHideStyle::DisableObject;
    Platform::Ref<ActionListAsset> actionListOnWrongIngredients;

    std::unique_ptr<MenuElement> DuplicateSelf(bool fromEditor, bool ignoreCanvasFields) const override;
    bool ReferencesObjectOrID(const Platform::SceneObject* object, int id) const override;
    void LoadCanvasUI(Menu* menu, Platform::Canvas* canvas, bool addEventListeners) override;
    bool ProcessClick(Menu* menu, int slot, MouseState mouseState) override;
    std::string GetLabel(int slot, int languageNumber) override;
    /// The hovered ingredient or output names itself in the hotspot label, as an inventory slot does.
    std::string GetHotspotLabelOverride(int slot, int languageNumber) override;
    void PreDisplay(int slot, int languageNumber, bool isActive) override;
    void Display(const Platform::GuiStyle& style, int slot, float zoom, bool isActive) override;
    void RecalculateSize(MenuSource source) override;
    void HideAllUISlots() override;
    void SetUIInteractableState(bool state) override;
    Platform::SceneObject* GetObjectToSelect(int slot) const override;
    Platform::RectTransform* GetCanvasRect(int slot) const override;
    bool IsSelectedByUINavigation(int slot) const override;

    /// The output becomes what the ingredients make, running the recipe's list when one is made.
    void SetOutput();
    /// The slot's item; none for an empty slot.
    std::shared_ptr<InvInstance> GetInstance(int slot) const;

private:
    void PopulateList();
    bool HandleDefaultClick(MouseState mouseState, int slot);
    bool ClickOutput(MouseState mouseState);

    SlotButtons buttons;
    std::vector<std::shared_ptr<InvInstance>> invInstances;
    /// The recipe the output shows, by ID; -1 for none.
    int activeRecipeID = -1;
};

} // namespace Tovel
