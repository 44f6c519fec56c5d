// What the menus keep across a save and a load: locks, which manual menus are on, which elements show,
// and each journal's pages; and when saving is refused.

#include "interface/player_menus.h"

#include "interface/conversation.h"

#include "actions/action_list_manager.h"
#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/managers/speech_manager.h"
#include "core/state_handler.h"
#include "core/tovel_debug.h"
#include "data/documents/document.h"
#include "data/translations/translatable.h"
#include "interface/conversation.h"
#include "interface/input/player_input.h"
#include "interface/menus/menu.h"
#include "interface/menus/menu_element.h"
#include "interface/menus/menu_inventory_box.h"
#include "interface/menus/menu_journal.h"
#include "platform/base/strings.h"
#include "save/main_data.h"

namespace Tovel {

namespace {

/// Unparsable numbers read as 0.
int ReadInt(const std::string& text) {
    std::optional<int> value = Platform::Text::ParseInt(text);
    return value ? *value : 0;
}

/// "True" or "False" in any letter case; anything else reads as false.
bool ReadFlag(const std::string& text) {
    return Platform::Text::ToLower(text) == "true";
}

// The spelling has to stay one that ReadFlag accepts: "True" is lowered to "true" and matches, and
// "False" does not.
const char* Flag(bool value) {
    return value ? "True" : "False";
}

/// Joins entries by `separator`, with nothing after the last.
std::string Join(const std::vector<std::string>& entries, const std::string& separator) {
    // The entries "1:True" and "2:False" joined by "|" give "1:True|2:False". No entries give an
    // empty string, which LoadMainData skips as nothing stored.
    std::string joined;
    for (size_t i = 0; i < entries.size(); i++) {
        if (i > 0) {
            joined += separator;
        }
        joined += entries[i];
    }
    return joined;
}

} // namespace

// The checks run in order and the first that applies ends the method. The ignored action matters
// only to the gameplay check; a conversation refuses the save whatever action is passed.
bool PlayerMenus::IsSavingLocked(const Action* actionToIgnore, bool showDebug) const {
    StateHandler* state = KickStarter::stateHandler();
    // With no state handler the game counts as in normal play, which leaves the action list check
    // and the manual lock to decide.
    GameState gameState = state ? state->gameState() : GameState::Normal;
    SettingsManager* settings = KickStarter::settingsManager();
    PlayerInput* input = KickStarter::playerInput();
    bool inConversation = input && input->IsInConversation(false);
    if (gameState == GameState::DialogOptions) {
        // Missing settings count as not allowing gameplay beside a conversation, so the save is
        // refused.
        if (!(settings && settings->allowGameplayDuringConversations)) {
            if (showDebug) {
                TovelDebug::LogWarning("Cannot save at this time - a Conversation is active.");
            }
            return true;
        }
        // Even where play goes on beside a conversation, a save cannot hold one that a list drives or that
        // is timing out.
        Conversation* conversation = input ? input->activeConversation.Get() : nullptr;
        if (conversation && conversation->HasActionListOverride()) {
            if (showDebug) {
                TovelDebug::LogWarning("Cannot save at this time - a Conversation is active.");
            }
            return true;
        }
        if (conversation && conversation->isTimed) {
            if (showDebug) {
                TovelDebug::LogWarning("Cannot save at this time - a timed Conversation is active.");
            }
            return true;
        }
    }
    // Pausing replaces the DialogOptions state, so the block above does not see a conversation
    // that lies under a pause. This one refuses it whatever the settings allow.
    if (gameState == GameState::Paused && inConversation) {
        if (showDebug) {
            TovelDebug::LogWarning("Cannot save at this time - a Conversation is active.");
        }
        return true;
    }
    ActionListManager* lists = KickStarter::actionListManager();
    if (lists && lists->IsGameplayBlocked(actionToIgnore, showDebug)) {
        return true;
    }
    if (lockSave) {
        TovelDebug::LogWarning("Cannot save at this time - saving has been manually locked.");
        return true;
    }
    return false;
}

// Only the four menu strings are overwritten. The caller's object is returned by reference, so the
// rest of what it holds is kept.
MainData& PlayerMenus::SaveMainData(MainData& mainData) const {
    mainData.menuLockData = CreateMenuLockData();
    mainData.menuVisibilityData = CreateMenuVisibilityData();
    mainData.menuElementVisibilityData = CreateMenuElementVisibilityData();
    mainData.menuJournalData = CreateMenuJournalData();
    return mainData;
}

// Menus 3 and 5 with only the first locked give "3:True|5:False". Ids are written rather than
// positions, so reordering the menus does not break a save as long as the ids stay.
std::string PlayerMenus::CreateMenuLockData() const {
    std::vector<std::string> entries;
    entries.reserve(menus.size());
    for (const std::unique_ptr<Menu>& menu : menus) {
        entries.push_back(std::to_string(menu->id) + ":" + Flag(menu->isLocked));
    }
    return Join(entries, "|");
}

std::string PlayerMenus::CreateMenuVisibilityData() const {
    std::vector<std::string> entries;
    for (const std::unique_ptr<Menu>& menu : menus) {
        // Menus that are not manually controlled leave no entry, so a reader cannot expect every
        // id to be present.
        if (menu->IsManualControlled()) {
            entries.push_back(std::to_string(menu->id) + ":" + Flag(menu->IsEnabled()));
        }
    }
    return Join(entries, "|");
}

std::string PlayerMenus::CreateMenuElementVisibilityData() const {
    std::vector<std::string> entries;
    for (const std::unique_ptr<Menu>& menu : menus) {
        if (menu->elements.empty()) {
            continue;
        }
        std::string items;
        for (const std::unique_ptr<MenuElement>& element : menu->elements) {
            items += element->GetVisibilitySaveData();
        }
        items.pop_back();
        // The element part must contain neither ":" nor "|", because LoadMainData cuts the string
        // at those before it looks at single elements.
        entries.push_back(std::to_string(menu->id) + ":" + items);
    }
    return Join(entries, "|");
}

// One entry per journal, in four parts. Menu 2 with journal 7, pages 101 and 102 and the second
// page showing gives "2:7:101~102:2". Only line ids are written, not the text, so loading depends
// on the speech manager still knowing those lines.
std::string PlayerMenus::CreateMenuJournalData() const {
    std::vector<std::string> entries;
    for (const std::unique_ptr<Menu>& menu : menus) {
        for (const std::unique_ptr<MenuElement>& element : menu->elements) {
            const auto* journal = dynamic_cast<const MenuJournal*>(element.get());
            if (!journal) {
                continue;
            }
            std::vector<std::string> pages;
            pages.reserve(journal->pages.size());
            for (const JournalPage& page : journal->pages) {
                pages.push_back(std::to_string(page.lineID));
            }
            entries.push_back(std::to_string(menu->id) + ":" + std::to_string(journal->ID) + ":" +
                              Join(pages, "~") + ":" + std::to_string(journal->showPage));
        }
    }
    return Join(entries, "|");
}

// Each string is handled on its own and an empty one is skipped, so a save without journal data
// leaves the journals as they are. Entries that are too short or name an unknown menu are passed
// over without stopping the load.
void PlayerMenus::LoadMainData(const MainData& mainData) {
    ResetInventoryBoxOffsets();
    // Looks through the defined menus only, not the speech copies or the custom menus. If two
    // share an id, the first in the list gets the stored state.
    auto firstWithID = [this](int id) -> Menu* {
        for (const std::unique_ptr<Menu>& menu : menus) {
            if (menu->id == id) {
                return menu.get();
            }
        }
        return nullptr;
    };

    if (!mainData.menuLockData.empty()) {
        for (const std::string& entry : Platform::Text::Split(mainData.menuLockData, "|")) {
            std::vector<std::string> parts = Platform::Text::Split(entry, ":");
            if (parts.size() < 2) {
                continue;
            }
            // Set directly: restoring a lock turns no menu on or off.
            if (Menu* menu = firstWithID(ReadInt(parts[0]))) {
                menu->isLocked = ReadFlag(parts[1]);
            }
        }
    }
    // Manual menus keep the state they have after a load; their stored on-or-off is not applied.

    if (!mainData.menuElementVisibilityData.empty()) {
        for (const std::string& entry : Platform::Text::Split(mainData.menuElementVisibilityData, "|")) {
            std::vector<std::string> parts = Platform::Text::Split(entry, ":");
            // The entry "2:4=True+5=False" is cut into "2" and "4=True+5=False"; the loop below
            // then shows element 4 of menu 2 and hides element 5.
            Menu* menu = parts.size() >= 2 ? firstWithID(ReadInt(parts[0])) : nullptr;
            if (!menu) {
                continue;
            }
            for (const std::string& item : Platform::Text::Split(parts[1], "+")) {
                std::vector<std::string> pair = Platform::Text::Split(item, "=");
                // An item with no "=" carries no state, so its element keeps the visibility it
                // has.
                if (pair.size() < 2) {
                    continue;
                }
                int elementID = ReadInt(pair[0]);
                for (const std::unique_ptr<MenuElement>& element : menu->elements) {
                    if (element->ID == elementID) {
                        element->SetVisible(ReadFlag(pair[1]));
                        break;
                    }
                }
            }
            // Done once per menu, after its last element is set, so that the layout is worked out
            // from the final set of visible elements and not from a half restored one.
            menu->ResetVisibleElements();
            menu->Recalculate();
        }
    }

    if (!mainData.menuJournalData.empty()) {
        const SpeechManager* speech = KickStarter::speechManager();
        for (const std::string& entry : Platform::Text::Split(mainData.menuJournalData, "|")) {
            std::vector<std::string> parts = Platform::Text::Split(entry, ":");
            // Three parts are enough. The fourth, the page that was showing, is optional and is
            // tested for further down.
            Menu* menu = parts.size() >= 3 ? firstWithID(ReadInt(parts[0])) : nullptr;
            MenuJournal* journal = nullptr;
            if (menu) {
                int elementID = ReadInt(parts[1]);
                for (const std::unique_ptr<MenuElement>& element : menu->elements) {
                    if (element->ID == elementID) {
                        // An element with the right id that is not a journal leaves this null, and
                        // the search goes on to a later element with the same id.
                        journal = dynamic_cast<MenuJournal*>(element.get());
                        if (journal) {
                            break;
                        }
                    }
                }
            }
            if (!journal) {
                continue;
            }
            // Set once the first usable page is met. Until then the journal's own pages are
            // untouched, so an entry holding nothing but negative ids changes nothing.
            bool replaced = false;
            for (const std::string& page : Platform::Text::Split(parts[2], "~")) {
                std::vector<std::string> pieces = Platform::Text::Split(page, "*");
                int lineID = ReadInt(pieces[0]);
                // A negative id without a text of its own cannot be looked up, so it is skipped.
                // In "-1~12" the first page is passed over, and it is 12 that clears the journal.
                if (pieces.size() == 1 && lineID < 0) {
                    continue;
                }
                if (!replaced) {
                    journal->pages.clear();
                    journal->showPage = 1;
                    replaced = true;
                }
                // A page stored as "12*Some text" brings its own text, which is used as it stands
                // without asking the speech manager. CreateMenuJournalData writes ids alone, so
                // its pages take the lookup below.
                if (pieces.size() >= 2) {
                    journal->pages.emplace_back(lineID, pieces[1]);
                    continue;
                }
                // An id whose line is gone, or is no longer a journal entry, adds no page. The
                // journal can therefore end up shorter than it was when saved, which is why the
                // shown page is clamped afterwards.
                const SpeechLine* line = speech ? speech->GetLine(lineID) : nullptr;
                if (line && line->textType == Tovel_TextType::JournalEntry) {
                    journal->pages.emplace_back(lineID, line->text);
                }
            }
            // With three pages, a stored 5 becomes 3 and a stored 0 becomes 1. If no page could be
            // restored, a stored 1 becomes 0. Without a fourth part the journal stays on page 1,
            // as set when it was cleared.
            if (replaced && parts.size() >= 4) {
                int shown = ReadInt(parts[3]);
                int count = static_cast<int>(journal->pages.size());
                if (shown > count) {
                    shown = count;
                } else if (shown < 1) {
                    shown = 1;
                }
                journal->showPage = shown;
            }
        }
    }
}

} // namespace Tovel
