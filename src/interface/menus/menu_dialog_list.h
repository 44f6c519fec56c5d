#pragma once
/// The options of the conversation being offered, one per slot, paged through with the element's offset.
/// A click runs the option in that slot.

#include "interface/menus/menu_element.h"
#include "interface/menus/ui_slot.h"

namespace Platform {
class Sprite;
class TextureAsset;
} // namespace Platform

namespace Tovel {

class Conversation;

enum class ConversationDisplayType : int { TextOnly, IconOnly, IconAndText };
enum class IndexPrefixDisplay : int { None, GlobalOrder, DisplayOrder };
enum class ElementSlotMapping : int { List, FixedSlotIndex, FixedOptionID };

/// What one slot shows of its option.
struct DialogueOptionReference {
    std::string label;
    bool chosen = false;
    /// The option's picture, for the icon display types.
    Platform::Ref<Platform::TextureAsset> icon;
};

class MenuDialogList : public MenuElement {
    DESCRIBED(MenuDialogList, MenuElement)

public:
    MenuDialogList();
    ~MenuDialogList() override;

    ConversationDisplayType displayType = ConversationDisplayType::TextOnly;
    int maxSlots = 10;
    ElementSlotMapping elementSlotMapping = ElementSlotMapping::List;
    /// For FixedSlotIndex, 1-based; for FixedOptionID, the option's ID.
    int optionToShow = 1;
    bool markAlreadyChosen = false;
    /// The text colours of an option already chosen, with `markAlreadyChosen`.
    Platform::Color alreadyChosenFontColour = Platform::Color::White();
    Platform::Color alreadyChosenFontHighlightedColour = Platform::Color::White();
    IndexPrefixDisplay indexPrefixDisplay = IndexPrefixDisplay::None;
    bool resetOffsetWhenRestart = true;
    /// Off lets the list scroll until its last option is at the top.
    bool limitMaxScroll = true;
    UIHideStyle uiHideStyle = UIHideStyle::DisableObject;
    std::vector<UISlot> uiSlots;

    std::unique_ptr<MenuElement> DuplicateSelf(bool fromEditor, bool ignoreCanvasFields) const override;
    bool ReferencesObjectOrID(const Platform::SceneObject* object, int id) const override;
    void OnMenuTurnOn(Menu* menu) override;
    void LoadCanvasUI(Menu* menu, Platform::Canvas* canvas, bool addEventListeners) override;
    bool ProcessClick(Menu* menu, int slot, MouseState mouseState) override;
    std::string GetLabel(int slot, int languageNumber) override;
    void PreDisplay(int slot, int languageNumber, bool isActive) override;
    void Display(const Platform::GuiStyle& style, int slot, float zoom, bool isActive) override;
    void AutoSize() override;
    Platform::SceneObject* GetObjectToSelect(int slot) const override;
    Platform::RectTransform* GetCanvasRect(int slot) const override;
    bool IsSelectedByUINavigation(int slot) const override;
    int MaxSlotsForOffset() const override;
    void Shift(Tovel_ShiftInventory shiftType, int amount) override;
    bool CanBeShifted(Tovel_ShiftInventory shiftType) const override;
    void RecalculateSize(MenuSource source) override;
    void SetUIInteractableState(bool state) override;
    void HideAllUISlots() override;

    /// Shows this conversation in place of the one being offered; none goes back to that.
    void OverrideConversation(Conversation* conversation);
    /// The label with the index prefix: `index` counts from the first option.
    std::string AddIndexNumber(const std::string& label, int index) const;
    const std::vector<DialogueOptionReference>& OptionReferences() const { return optionReferences; }

    /// Seconds after the options come up in which a touch that lands on one does not choose it.
    static constexpr double OpeningSeconds = 0.4;
    /// Seconds around the options' coming up in which the finger that tapped the talk on to them is taken
    /// as still tapping on: the option that came up under it does not take its next tap.
    static constexpr double TapOnSeconds = 1.5;

private:
    Conversation* CurrentConversation() const;
    /// Whether the touch lifted now landed before the options were up or in their opening moment.
    static bool TouchedBeforeOpened(const Menu& menu);
    /// Whether the touch lifted now on `slot` is the next beat of the finger that tapped the talk on to the
    /// options, on the option that came up under it.
    bool TappedOnThrough(const Menu& menu, int slot) const;
    /// A reference to the option at `index` among the conversation's shown options.
    DialogueOptionReference ReferenceTo(const Conversation& conversation, int index) const;
    void ShowIcon(int slot);
    /// The number of options the List mapping pages through.
    int OptionCount() const;

    Platform::Ref<Conversation> linkedConversation;
    Platform::Ref<Conversation> overrideConversation;
    std::vector<DialogueOptionReference> optionReferences;
    /// Each slot's text colour as authored, kept while a chosen option shows in its own colour.
    std::vector<Platform::Color> authoredColours;
    /// The sprites this list makes for its canvas slots' option pictures, one per slot.
    std::vector<std::unique_ptr<Platform::Sprite>> iconSprites;
    /// When and where, in pixels from the screen's bottom left, the last finger before the options came up
    /// went down.
    double pressedBefore = -1.0;
    Platform::Vector2 pressedBeforeAt{0.0f};
};

} // namespace Tovel
