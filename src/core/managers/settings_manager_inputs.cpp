// The inputs that the settings need, listed for whoever sets the project's input map up, and the one check
// the players' templates must pass together. Nothing in the running game asks for either.
#include "core/managers/settings_manager.h"

#include "core/kick_starter.h"
#include "core/managers/cursor_manager.h"
#include "core/managers/menu_manager.h"
#include "core/managers/speech_manager.h"
#include "interface/cursor/cursor_icon.h"
#include "interface/menus/menu.h"
#include "world/characters/player.h"

namespace Tovel {

// The line break in front is part of the search, so "Horizontal (Axis)" is not mistaken for the
// tail of "CursorHorizontal (Axis)". It also means that a filled list opens with a line break.
// Callers can add an input under several conditions without checking for repeats.
void SettingsManager::SmartAddInput(std::string& list, const std::string& input) {
    std::string entry = "\n" + input;
    if (list.find(entry) == std::string::npos) {
        list += entry;
    }
}

// Built from the current field values at every call, so a changed setting shows the next time the
// list is asked for. Touch input drops the interaction buttons and cursor axes, while
// "ToggleCursor" is listed either way.
std::string SettingsManager::GetInputList() const {
    std::string list;
    bool touch = IsTouch();
    bool directOrFirstPerson =
        movementMethod == MovementMethod::Direct || movementMethod == MovementMethod::FirstPerson;
    if (!touch) {
        SmartAddInput(list, "InteractionA (Button)");
        SmartAddInput(list, "InteractionB (Button)");
        SmartAddInput(list, "CursorHorizontal (Axis)");
        SmartAddInput(list, "CursorVertical (Axis)");
    }
    SmartAddInput(list, "ToggleCursor (Button)");
    // Direct or first-person movement under touch matches neither branch, so no movement axes are
    // listed for it. With the other movement methods the two axes depend on KeyboardOrController
    // alone, and the run and jump inputs are left out.
    if (directOrFirstPerson && !touch) {
        SmartAddInput(list, "Horizontal (Axis)");
        SmartAddInput(list, "Vertical (Axis)");
        SmartAddInput(list, "Run (Button/Axis)");
        SmartAddInput(list, "ToggleRun (Button)");
        SmartAddInput(list, "Jump (Button)");
    } else if (!directOrFirstPerson && inputMethod == InputMethod::KeyboardOrController) {
        SmartAddInput(list, "Horizontal (Axis)");
        SmartAddInput(list, "Vertical (Axis)");
    }
    // Without touch the two cursor axes are already listed by now, and only the scroll wheel is
    // new.
    if (movementMethod == MovementMethod::FirstPerson && inputMethod == InputMethod::MouseAndKeyboard) {
        SmartAddInput(list, "Mouse ScrollWheel (Axis)");
        SmartAddInput(list, "CursorHorizontal (Axis)");
        SmartAddInput(list, "CursorVertical (Axis)");
    }
    if (directOrFirstPerson && hotspotDetection == HotspotDetection::PlayerVicinity &&
        hotspotsInVicinity == HotspotsInVicinity::CycleMultiple) {
        SmartAddInput(list, "CycleHotspotsLeft (Button)");
        SmartAddInput(list, "CycleHotspotsRight (Button)");
        SmartAddInput(list, "CycleHotspots (Axis)");
    }
    AddInteractionInputs(list);
    SmartAddInput(list, "FlashHotspots (Button)");
    SpeechManager* speech = KickStarter::speechManager();
    // A missing speech manager counts as no skipping. Text that is displayed forever lists the
    // input even while allowSpeechSkipping is off.
    if (speech &&
        (speech->allowSpeechSkipping || speech->displayForever || speech->displayNarrationForever)) {
        SmartAddInput(list, "SkipSpeech (Button)");
    }
    SmartAddInput(list, "EndCutscene (Button)");
    SmartAddInput(list, "EndConversation (Button)");
    if (MenuManager* menus = KickStarter::menuManager()) {
        for (const std::unique_ptr<Menu>& menu : menus->menus) {
            // Empty menu slots are passed over, and two menus with the same toggle key share one
            // entry.
            if (menu && menu->appearType == AppearType::OnInputKey && !menu->toggleKey.empty()) {
                SmartAddInput(list, menu->toggleKey + " (Button)");
            }
        }
    }
    for (const ActiveInput& activeInput : activeInputs) {
        if (!activeInput.inputName.empty()) {
            SmartAddInput(list, activeInput.inputName + " (Button)");
        }
    }
    if (runConversationsWithKeys) {
        // One entry stands for the nine buttons; the brackets are a range for the reader, not part
        // of an input name.
        SmartAddInput(list, "DialogueOption[1-9] (Buttons)");
    }
    return list;
}

void SettingsManager::AddInteractionInputs(std::string& list) const {
    // Under touch this method falls through to the next check, which returns as well, so it lists
    // nothing.
    if (interactionMethod == Tovel_InteractionMethod::ChooseHotspotThenInteraction && !IsTouch()) {
        if (selectInteractions == SelectInteractions::CyclingMenuAndClickingHotspot) {
            SmartAddInput(list, "CycleInteractionsLeft (Button)");
            SmartAddInput(list, "CycleInteractionsRight (Button)");
            SmartAddInput(list, "CycleInteractions (Axis)");
        } else if (selectInteractions == SelectInteractions::CyclingCursorAndClickingHotspot) {
            SmartAddInput(list, "CycleCursors (Button)");
            SmartAddInput(list, "CycleCursorsBack (Button)");
        }
        return;
    }
    if (interactionMethod != Tovel_InteractionMethod::ChooseInteractionThenHotspot) {
        return;
    }
    SmartAddInput(list, "CycleCursors (Button)");
    SmartAddInput(list, "CycleCursorsBack (Button)");
    // Either kind of default interaction is enough, but the inventory kind counts only together
    // with Multiple inventory interactions and selectable items.
    if (allowDefaultinteractions || (inventoryInteractions == InventoryInteractions::Multiple &&
                                     CanSelectItems(false) && allowDefaultInventoryInteractions)) {
        SmartAddInput(list, "DefaultInteraction (Button)");
    }
    CursorManager* cursors = KickStarter::cursorManager();
    // The icon buttons come last because they alone need the cursor manager. When it is missing,
    // or icon input is off, the entries added above still stand.
    if (!cursors || !cursors->allowIconInput) {
        return;
    }
    if (cursors->allowMainCursor && cursors->allowWalkCursor) {
        SmartAddInput(list, "Icon_Walk (Button)");
    }
    for (const CursorIcon& icon : cursors->cursorIcons) {
        std::string button = icon.GetButtonName();
        if (!button.empty()) {
            SmartAddInput(list, button + " (Button)");
        }
    }
}

// Comparing with the first template found is enough, since two engines equal to the first are
// equal to each other. Empty references are skipped, so no template at all, or just one, counts as
// a match.
bool SettingsManager::DoPlayerAnimEnginesMatch() const {
    const Player* first = nullptr;
    for (const PlayerTemplateEntry& entry : players) {
        const Player* each = entry.playerOb.Get();
        if (!each) {
            continue;
        }
        if (!first) {
            first = each;
        } else if (each->animationEngine != first->animationEngine) {
            return false;
        }
    }
    return true;
}

} // namespace Tovel
