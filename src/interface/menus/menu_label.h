#pragma once
/// A text that shows its label, or what the game is saying or pointing at.

#include "interface/menus/menu_element.h"

#include <optional>

namespace Platform {
class UiText;
}

namespace Tovel {

struct InvInstance;

enum class InventoryPropertyType : int { SelectedItem, LastClickedItem, MouseOverItem, CustomScript };
enum class SelectedObjectiveLabelType : int { Title, Description, StateLabel, StateDescription, StateType };

enum class Tovel_LabelType : int {
    Normal,
    Hotspot,
    DialogueLine,
    DialogueSpeaker,
    GlobalVariable,
    ActiveSaveProfile,
    InventoryProperty,
    DocumentTitle,
    SelectedObjective,
};

class MenuLabel : public MenuElement {
    DESCRIBED(MenuLabel, MenuElement)

public:
    MenuLabel();

    std::string label = "Label";
    Tovel_LabelType labelType = Tovel_LabelType::Normal;
    bool updateIfEmpty = false;
    int variableID = -1;
    bool useCharacterColour = false;
    /// With a canvas text, the text's rectangle fits the lines it holds.
    bool autoAdjustHeight = false;
    /// A Hotspot label shows the walked-to interaction's label until the player arrives.
    bool showPendingWhileMovingToHotspot = false;
    /// With a canvas text, the whole line is set and only its revealed characters show.
    bool hideScrollingCharacters = false;
    /// The item property shown; below 0 the item's count.
    int itemPropertyID = -1;
    bool multiplyByItemCount = false;
    InventoryPropertyType inventoryPropertyType = InventoryPropertyType::SelectedItem;
    SelectedObjectiveLabelType selectedObjectiveLabelType = SelectedObjectiveLabelType::Title;
    /// The inventory box and its slot, and the journal, that authored menus tie the label to.
    int itemSlotNumber = 0;
    std::string linkedInventoryBox;
    std::string linkedJournal;
    /// Set by script for the CustomScript property source.
    std::shared_ptr<InvInstance> overrideInventoryInstance;

    std::unique_ptr<MenuElement> DuplicateSelf(bool fromEditor, bool ignoreCanvasFields) const override;
    bool ReferencesObjectOrID(const Platform::SceneObject* object, int id) const override;
    void LoadCanvasUI(Menu* menu, Platform::Canvas* canvas, bool addEventListeners) override;
    std::string GetLabelToTranslate() const override;
    std::string GetLabel(int slot, int languageNumber) override;
    void PreDisplay(int slot, int languageNumber, bool isActive) override;
    void Display(const Platform::GuiStyle& style, int slot, float zoom, bool isActive) override;
    void AutoSize() override;
    void SetSpeech(const std::shared_ptr<Speech>& line) override;
    void ClearSpeech() override;
    /// What the label shows now.
    const std::string& Text() const { return newLabel; }

private:
    void UpdateLabelText(int languageNumber);
    /// The hotspot label, or the pending interaction's while the player walks to it; nullopt where the
    /// label is left as it is.
    std::optional<std::string> HotspotText() const;

    std::string GetPropertyDisplayValue(int languageNumber) const;
    std::string GetObjectiveText(int languageNumber) const;
    /// The line this label follows: its own for a speech copy, else the latest one.
    std::shared_ptr<Speech> LinkedSpeech() const;

    Platform::Ref<Platform::UiText> uiText;
    std::string newLabel;
    std::shared_ptr<Speech> speech;
    /// Whether the label takes its speaker's colour.
    bool UsesCharacterColour() const {
        return useCharacterColour && labelType == Tovel_LabelType::DialogueSpeaker;
    }

    Platform::Color speechColour = Platform::Color::White();
    /// The characters of a whole line the canvas text shows so far; -1 for all.
    int visibleCharacters = -1;
    bool warnedRightToLeft = false;
};

} // namespace Tovel
