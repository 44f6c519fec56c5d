/*
 * Shows a piece of text whose source depends on the label type: its own translated words, the
 * hotspot, speech, a variable, an inventory item, a document or an objective. PreDisplay drives
 * the work by calling UpdateLabelText, which gathers the text and caches it in newLabel, and then
 * passes the result to the canvas text if one is linked. Display draws from the same cache, so
 * PreDisplay has to come first. Several paths deliberately leave newLabel alone, so that the
 * previous words stay up when there is nothing new to show.
 */
#include "interface/menus/menu_label.h"

#include "core/kick_starter.h"
#include "core/managers/speech_manager.h"
#include "core/tovel_debug.h"
#include "core/vund_game.h"
#include "data/documents/document.h"
#include "data/inventory/inv_instance.h"
#include "data/inventory/inv_item.h"
#include "data/objectives/objective.h"
#include "data/runtime_documents.h"
#include "data/runtime_inventory.h"
#include "data/runtime_languages.h"
#include "data/runtime_objectives.h"
#include "data/runtime_variables.h"
#include "data/variables/gvar.h"
#include "interface/cursor/player_cursor.h"
#include "interface/dialog.h"
#include "interface/hotspots/player_interaction.h"
#include "interface/menus/menu.h"
#include "interface/player_menus.h"
#include "interface/speech/speech.h"
#include "platform/gui/gui.h"
#include "platform/object/enum.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_text.h"
#include "save/options.h"
#include "world/characters/char.h"

namespace Tovel {

void MenuLabel::Describe(Platform::Type<MenuLabel>& type) {
    FIELDS(type, label, labelType, updateIfEmpty, variableID, useCharacterColour, autoAdjustHeight,
           showPendingWhileMovingToHotspot, hideScrollingCharacters, itemPropertyID, multiplyByItemCount,
           inventoryPropertyType, selectedObjectiveLabelType, itemSlotNumber, linkedInventoryBox,
           linkedJournal);
}
DEFINE_TYPE(MenuLabel)

MenuLabel::MenuLabel() {
    title = "Label";
    isClickable = false;
    numSlots = 1;
    slotSize = {10.0f, 5.0f};
}

// Settings are copied field by field, so a new one must be added here too. The cached text and the
// assigned speech are not among them; the copy gets those through its own updates and SetSpeech.
std::unique_ptr<MenuElement> MenuLabel::DuplicateSelf(bool fromEditor, bool ignoreCanvasFields) const {
    (void)fromEditor;
    (void)ignoreCanvasFields;
    auto copy = std::make_unique<MenuLabel>();
    copy->CopyFrom(*this);
    copy->label = label;
    copy->labelType = labelType;
    copy->updateIfEmpty = updateIfEmpty;
    copy->variableID = variableID;
    copy->useCharacterColour = useCharacterColour;
    copy->autoAdjustHeight = autoAdjustHeight;
    copy->showPendingWhileMovingToHotspot = showPendingWhileMovingToHotspot;
    copy->hideScrollingCharacters = hideScrollingCharacters;
    copy->itemPropertyID = itemPropertyID;
    copy->multiplyByItemCount = multiplyByItemCount;
    copy->inventoryPropertyType = inventoryPropertyType;
    copy->selectedObjectiveLabelType = selectedObjectiveLabelType;
    copy->itemSlotNumber = itemSlotNumber;
    copy->linkedInventoryBox = linkedInventoryBox;
    copy->linkedJournal = linkedJournal;
    return copy;
}

void MenuLabel::LoadCanvasUI(Menu* menu, Platform::Canvas* canvas, bool addEventListeners) {
    (void)menu;
    (void)addEventListeners;
    uiText = LinkUIElement<Platform::UiText>(canvas);
    if (Platform::UiText* text = uiText.Get(); text && autoAdjustHeight) {
        text->fitRectangle = true;
    }
}

// Other label types take their words from elsewhere, so their label field is not offered for
// translation.
std::string MenuLabel::GetLabelToTranslate() const {
    return labelType == Tovel_LabelType::Normal ? label : std::string();
}

// A normal label is translated afresh for the language asked for. Other types return what the last
// UpdateLabelText cached, whatever language is passed here.
std::string MenuLabel::GetLabel(int slot, int languageNumber) {
    (void)slot;
    if (labelType == Tovel_LabelType::Normal) {
        return TranslateLabel(languageNumber);
    }
    return newLabel;
}

// A case that breaks goes on to the shared ending, which applies updateIfEmpty and converts
// tokens. A case that returns has already settled newLabel, by keeping, clearing or setting it.
void MenuLabel::UpdateLabelText(int languageNumber) {
    std::string text;
    switch (labelType) {
    case Tovel_LabelType::Normal:
        text = TranslateLabel(languageNumber);
        break;
    case Tovel_LabelType::Hotspot:
        // No value means keep the current words. An empty string is different: it reaches the end
        // of the method and blanks the label if updateIfEmpty is set.
        if (std::optional<std::string> shown = HotspotText()) {
            text = std::move(*shown);
            break;
        }
        return;
    case Tovel_LabelType::DialogueLine:
    case Tovel_LabelType::DialogueSpeaker: {
        Menu* menu = ParentMenu();
        // The words are frozen during a fade-out, so they do not vanish or change before the menu
        // has gone.
        if (menu && menu->IsFadingOut()) {
            return;
        }
        std::shared_ptr<Speech> line = LinkedSpeech();
        if (!line) {
            // With no line to show, the last words stay only if the speech settings say so.
            // Without a speech manager they are cleared.
            const SpeechManager* settings = KickStarter::speechManager();
            if (!(settings && settings->keepTextInBuffer)) {
                newLabel.clear();
            }
            return;
        }
        // Reset on each update, so that a count left by an earlier hidden-scrolling line does not
        // cut off this text.
        visibleCharacters = -1;
        if (labelType == Tovel_LabelType::DialogueLine) {
            text = line->displayText;
            // A canvas text is required because the character count is applied only there, in
            // PreDisplay. Display draws newLabel whole, so without a canvas the label must use the
            // scrolled text.
            if (hideScrollingCharacters && uiText) {
                // The whole line is laid out at once, so that words do not jump between lines as they
                // appear; that reveal only works for text read from the left.
                RuntimeLanguages* languages = KickStarter::runtimeLanguages();
                if (languages && languages->LanguageReadsRightToLeft(languageNumber)) {
                    // This runs on every update while the line is shown, so the flag keeps the log
                    // to one warning per label.
                    if (!warnedRightToLeft) {
                        TovelDebug::LogWarning("Label element '" + title +
                                               "' cannot hide scrolling characters in a language read "
                                               "right to left; it shows the scrolled text instead.");
                        warnedRightToLeft = true;
                    }
                } else {
                    text = line->textWithRichTextTags;
                    visibleCharacters = line->CurrentCharIndex();
                }
            }
        } else {
            text = line->GetSpeaker(languageNumber);
            // A line with no speaker clears the name even when updateIfEmpty is off, or the
            // previous speaker's name would stay beside it. A speaker whose name is empty goes on
            // to the updateIfEmpty test below instead.
            if (text.empty() && !line->speaker()) {
                newLabel.clear();
                return;
            }
            if (useCharacterColour) {
                speechColour = line->GetColour();
            }
        }
        // Speech is shown as the line prepared it, tokens already converted.
        if (!text.empty() || updateIfEmpty) {
            newLabel = text;
        }
        return;
    }
    case Tovel_LabelType::GlobalVariable: {
        GVar* variable = GlobalVariables::GetVariable(variableID, true);
        // Returning here keeps the last text, even with updateIfEmpty set.
        if (!variable) {
            TovelDebug::LogWarning("Label element '" + title + "' cannot display Global Variable " +
                                   std::to_string(variableID) + " as it does not exist!");
            return;
        }
        text = variable->GetValue(languageNumber);
        break;
    }
    case Tovel_LabelType::ActiveSaveProfile:
        if (OptionsData* options = Options::optionsData()) {
            text = options->label;
        }
        break;
    case Tovel_LabelType::InventoryProperty:
        text = GetPropertyDisplayValue(languageNumber);
        break;
    case Tovel_LabelType::DocumentTitle: {
        RuntimeDocuments* documents = KickStarter::runtimeDocuments();
        if (Document* document = documents ? documents->ActiveDocument() : nullptr) {
            text = document->GetTitleText(languageNumber);
        }
        break;
    }
    case Tovel_LabelType::SelectedObjective:
        text = GetObjectiveText(languageNumber);
        break;
    }
    // With updateIfEmpty off, an empty result keeps the old words. A label that read "Lamp" for
    // the selected item still reads "Lamp" after the item is deselected; with it on, the label
    // goes blank.
    if (!text.empty() || updateIfEmpty) {
        newLabel = VundGame::ConvertTokens(text);
    }
}

// Gives no value when the menu belongs to a hotspot that is not the active one, which tells
// UpdateLabelText to change nothing. Otherwise it gives the label of the hotspot being walked to,
// or the general hotspot label.
std::optional<std::string> MenuLabel::HotspotText() const {
    PlayerInteraction* interaction = KickStarter::playerInteraction();
    Menu* menu = ParentMenu();
    // A menu that serves one hotspot keeps its words while the pointer rests on another.
    Hotspot* target = menu && menu->appearType == AppearType::OnHotspot ? menu->TargetHotspot() : nullptr;
    if (target && (!interaction || target != interaction->GetActiveHotspot())) {
        return std::nullopt;
    }
    if (showPendingWhileMovingToHotspot && interaction && interaction->GetHotspotMovingTo()) {
        PlayerCursor* cursor = KickStarter::playerCursor();
        RuntimeInventory* inventory = KickStarter::runtimeInventory();
        bool noIcon = !cursor || cursor->GetSelectedCursor() == -1;
        bool noItem = !inventory || !InvInstance::IsValid(inventory->SelectedInstance());
        // The pending label is used only when neither a cursor icon nor an inventory item is
        // selected. Otherwise the general label from the player menus is shown, even during the
        // walk.
        if (noIcon && noItem) {
            return interaction->MovingToHotspotLabel();
        }
    }
    PlayerMenus* menus = KickStarter::playerMenus();
    return menus ? menus->GetHotspotLabel() : std::string();
}

std::string MenuLabel::GetPropertyDisplayValue(int languageNumber) const {
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    std::shared_ptr<InvInstance> instance;
    switch (inventoryPropertyType) {
    case InventoryPropertyType::SelectedItem:
        instance = inventory ? inventory->SelectedInstance() : nullptr;
        break;
    case InventoryPropertyType::LastClickedItem:
        instance = inventory ? inventory->lastClickedInstance : nullptr;
        break;
    case InventoryPropertyType::MouseOverItem:
        instance = inventory ? inventory->HoverInstance() : nullptr;
        break;
    // The one source that does not go through the runtime inventory; the instance has to be
    // assigned to the label beforehand.
    case InventoryPropertyType::CustomScript:
        instance = overrideInventoryInstance;
        break;
    }
    if (!InvInstance::IsValid(instance)) {
        return {};
    }
    // A negative property ID selects the item count itself, so -1 on a stack of 3 gives "3".
    if (itemPropertyID < 0) {
        return std::to_string(instance->Count());
    }
    InvVar* property = instance->GetProperty(itemPropertyID);
    // For a stack of 3, the property is asked for its display value with a count of 3 if
    // multiplyByItemCount is set, and with 1 if not. An item without the property gives an empty
    // text.
    return property ? property->GetDisplayValue(languageNumber, multiplyByItemCount ? instance->Count() : 1)
                    : std::string();
}

std::string MenuLabel::GetObjectiveText(int languageNumber) const {
    RuntimeObjectives* objectives = KickStarter::runtimeObjectives();
    ObjectiveInstance* selected = objectives ? objectives->SelectedObjective() : nullptr;
    Objective* objective = selected ? selected->GetObjective() : nullptr;
    if (!objective) {
        return {};
    }
    // The state may be null while the objective exists, so the title and description still work
    // and the three state labels come out empty.
    ObjectiveState* state = selected->CurrentState();
    switch (selectedObjectiveLabelType) {
    case SelectedObjectiveLabelType::Title:
        return objective->GetTitle(languageNumber);
    case SelectedObjectiveLabelType::Description:
        return objective->GetDescription(languageNumber);
    case SelectedObjectiveLabelType::StateLabel:
        return state ? state->GetLabel(languageNumber) : std::string();
    case SelectedObjectiveLabelType::StateDescription:
        return state ? state->GetDescription(languageNumber) : std::string();
    case SelectedObjectiveLabelType::StateType:
        // This is the name of the enum value, so it does not change with the language.
        return state ? std::string(Platform::EnumName(state->stateType)) : std::string();
    }
    return {};
}

std::shared_ptr<Speech> MenuLabel::LinkedSpeech() const {
    Menu* menu = ParentMenu();
    // An assigned line is the only one considered, and it counts only while alive; once it ends,
    // the label does not move on to another. A duplicated menu never falls back either, so several
    // speech menus open at once do not all show the latest line.
    if (speech || (menu && menu->IsDuplicate())) {
        return speech && speech->isAlive ? speech : nullptr;
    }
    Dialog* dialog = KickStarter::dialog();
    return dialog ? dialog->GetLatestSpeech() : nullptr;
}

// From here until ClearSpeech, LinkedSpeech answers from this line alone. Passing null restores
// the fallback to the latest speech for a menu that is not a duplicate.
void MenuLabel::SetSpeech(const std::shared_ptr<Speech>& line) {
    speech = line;
}

void MenuLabel::ClearSpeech() {
    speech = nullptr;
    // Only these two types take their text from speech, so other labels keep theirs. The text is
    // cleared here at once, without waiting for the next update, and under the same buffer setting
    // as in UpdateLabelText.
    if (labelType == Tovel_LabelType::DialogueLine || labelType == Tovel_LabelType::DialogueSpeaker) {
        const SpeechManager* settings = KickStarter::speechManager();
        if (!(settings && settings->keepTextInBuffer)) {
            newLabel.clear();
        }
    }
}

void MenuLabel::Display(const Platform::GuiStyle& style, int slot, float zoom, bool isActive) {
    MenuElement::Display(style, slot, zoom, isActive);
    Platform::GuiStyle shown = LabelStyle(style, zoom);
    shown.wrap = true;
    if (UsesCharacterColour()) {
        // speechColour is the colour stored at the last speaker update, so it can outlast the line
        // it came from.
        shown.textColor = speechColour;
    }
    Platform::Gui::Label(ZoomRect(relativeRect, zoom), newLabel, shown);
}

void MenuLabel::AutoSize() {
    // Before the first update newLabel is still empty, so the label's own translated words are
    // measured instead.
    MenuElement::AutoSize(newLabel.empty() ? TranslateLabel(Options::GetLanguage()) : newLabel);
}

void MenuLabel::PreDisplay(int slot, int languageNumber, bool isActive) {
    (void)slot;
    (void)isActive;
    std::string before = newLabel;
    UpdateLabelText(languageNumber);
    Menu* menu = ParentMenu();
    // Comparing with the earlier text limits the layout work to updates that change the words.
    // Canvas menus are left out of it.
    if (newLabel != before && sizeType == Tovel_SizeType::Automatic && menu && !menu->IsCanvasUI()) {
        menu->Recalculate();
    }
    if (Platform::UiText* text = uiText.Get()) {
        text->SetText(newLabel);
        // The count belongs to the text set just above, so the two must be passed on together.
        text->visibleCharacters = visibleCharacters;
        if (UsesCharacterColour()) {
            text->color = speechColour;
        }
    }
}

bool MenuLabel::ReferencesObjectOrID(const Platform::SceneObject* object, int id) const {
    return Refers(uiText.Get(), object) || LinksID(id);
}

} // namespace Tovel
