// Reading and changing a conversation's options: slots and IDs, translated labels and icons, whether an
// option was chosen, turning options on, off and locked, renaming them, and their translatable texts.

#include "interface/conversation.h"

#include "core/kick_starter.h"
#include "core/managers/speech_manager.h"
#include "core/tovel_debug.h"
#include "core/vund_game.h"
#include "data/runtime_languages.h"
#include "interface/menus/menu_dialog_list.h"
#include "interface/player_menus.h"
#include "platform/base/strings.h"
#include "platform/scene/scene_object.h"
#include "save/options.h"

#include <fmt/format.h>

#include <algorithm>

namespace Tovel {

// ---- Reading the options ----------------------------------------------------------------------------------

const ButtonDialog* Conversation::OptionAt(int slot) const {
    // A slot skips options that can't be shown, so it can differ from the index: with the first of
    // three options off, slot 0 is index 1. Turning an option on or off can therefore shift what
    // later slots mean.
    int index = SlotToIndex(slot, false);
    return index >= 0 ? &options[static_cast<size_t>(index)] : nullptr;
}

// Takes the first match, so a duplicate ID further down the list can't be reached by ID. The
// pointer refers into `options` and must not be kept across changes to that vector.
const ButtonDialog* Conversation::FindOption(int id) const {
    auto found = std::find_if(options.begin(), options.end(),
                              [id](const ButtonDialog& option) { return option.ID == id; });
    return found != options.end() ? &*found : nullptr;
}

std::string Conversation::TranslatedLabel(const ButtonDialog& option) const {
    int language = Options::GetLanguage();
    std::string text = option.label;
    RuntimeLanguages* languages = KickStarter::runtimeLanguages();
    const SpeechManager* settings = KickStarter::speechManager();
    // A line counts as missing only when both lookups fail. A negative line ID marks an option
    // without a line, and without a Speech Manager nothing is reported.
    bool missing = option.lineID >= 0 && settings && !settings->GetLine(option.lineID) &&
                   !(languages && languages->GetLine(option.lineID));
    if (missing) {
        // Remembers by line ID, not by option, so menus may ask for the label repeatedly and two
        // options sharing an ID warn once between them.
        if (std::find(warnedOfMissingLines.begin(), warnedOfMissingLines.end(), option.lineID) ==
            warnedOfMissingLines.end()) {
            warnedOfMissingLines.push_back(option.lineID);
            std::string where = source.Where();
            TovelDebug::LogWarning(
                fmt::format("The line ID {} of the option '{}' was not found in the Speech Manager, so the "
                            "option has no translation.{}",
                            option.lineID, option.label, where.empty() ? "" : "\n(Written at " + where + ")"),
                const_cast<Conversation*>(this));
        }
    } else if (languages) {
        // Skipped for a missing line or without runtime languages; `text` then still holds the
        // label as written.
        text =
            languages->GetTranslation(option.label, option.lineID, language, Tovel_TextType::DialogueOption);
    }
    // Tokens are converted after translation, so those in a translated line are handled like those
    // in the label.
    text = VundGame::ConvertTokens(text, language, nullptr);
    // Turns the two typed characters, backslash and n, into a real line break. Coming last, it
    // also catches any that token conversion brought in.
    return Platform::Text::Replace(text, "\\n", "\n");
}

bool Conversation::SlotIsAvailable(int slot) const {
    return OptionAt(slot) != nullptr;
}

std::string Conversation::GetOptionName(int slot) const {
    const ButtonDialog* option = OptionAt(slot);
    return option ? TranslatedLabel(*option) : std::string();
}

std::string Conversation::GetOptionNameWithID(int id) const {
    const ButtonDialog* option = FindOption(id);
    return option ? TranslatedLabel(*option) : std::string();
}

// The icon belongs to the option in `options`, so the pointer lasts only as long as that element
// stays in place.
const CursorIconBase* Conversation::GetOptionIcon(int slot) const {
    const ButtonDialog* option = OptionAt(slot);
    return option ? &option->cursorIcon : nullptr;
}

const CursorIconBase* Conversation::GetOptionIconWithID(int id) const {
    const ButtonDialog* option = FindOption(id);
    return option ? &option->cursorIcon : nullptr;
}

// Shares the const lookup; casting const away is sound because this method is itself non-const, so
// the option may be changed.
ButtonDialog* Conversation::GetOption(int slot) {
    return const_cast<ButtonDialog*>(OptionAt(slot));
}

ButtonDialog* Conversation::GetOptionWithID(int id) {
    return const_cast<ButtonDialog*>(FindOption(id));
}

int Conversation::GetOptionID(int slot) const {
    const ButtonDialog* option = OptionAt(slot);
    return option ? option->ID : -1;
}

// Looks at `isOn` alone, whereas GetCount asks CanShow, which also considers a linked item. With
// three options on, one of them linked to an item the player lacks, this gives 3 and GetCount 2.
int Conversation::GetNumEnabledOptions() const {
    return static_cast<int>(std::count_if(options.begin(), options.end(),
                                          [](const ButtonDialog& option) { return option.isOn; }));
}

int Conversation::GetCount() const {
    return static_cast<int>(std::count_if(options.begin(), options.end(),
                                          [](const ButtonDialog& option) { return option.CanShow(); }));
}

bool Conversation::OptionHasBeenChosen(int slot) const {
    const ButtonDialog* option = OptionAt(slot);
    return option && option->hasBeenChosen;
}

// Finds the option whether or not it can be shown, so a once-only option that has turned itself
// off still reports its choice here, though it no longer has a slot.
bool Conversation::OptionWithIDHasBeenChosen(int id) const {
    const ButtonDialog* option = FindOption(id);
    return option && option->hasBeenChosen;
}

bool Conversation::OptionWithIDIsActive(int id) const {
    const ButtonDialog* option = FindOption(id);
    return option && option->CanShow();
}

// ---- Changing the options ---------------------------------------------------------------------------------

void Conversation::TurnOptionOn(int id) {
    // An unknown ID is ignored without a message; a locked option is left as it was and logged.
    if (ButtonDialog* option = GetOptionWithID(id)) {
        if (option->isLocked) {
            TovelDebug::Log(Owner().name + "'s option '" + option->label +
                                "' cannot be turned on as it is locked.",
                            &Owner());
        } else {
            option->isOn = true;
        }
    }
}

void Conversation::TurnOptionOff(int id) {
    if (ButtonDialog* option = GetOptionWithID(id)) {
        if (option->isLocked) {
            TovelDebug::Log(Owner().name + "'s option '" + option->label +
                                "' cannot be turned off as it is locked.",
                            &Owner());
        } else {
            option->isOn = false;
        }
    }
}

// A locked option keeps both its state and its lock, so this can set a lock but not lift one;
// TurnAllOptionsOn with `includeLocked` does that.
void Conversation::SetOptionState(int id, bool flag, bool isLocked) {
    if (ButtonDialog* option = GetOptionWithID(id); option && !option->isLocked) {
        option->isOn = flag;
        option->isLocked = isLocked;
    }
    // Runs even if no option was changed.
    if (PlayerMenus* menus = KickStarter::playerMenus()) {
        menus->RefreshDialogueOptions();
    }
}

void Conversation::TurnAllOptionsOn(bool includeLocked) {
    for (ButtonDialog& option : options) {
        if (option.isLocked && !includeLocked) {
            continue;
        }
        // Reached by a locked option only with `includeLocked`, which removes the lock for good as
        // well as turning the option on.
        option.isLocked = false;
        option.isOn = true;
    }
}

void Conversation::RenameOption(int id, const std::string& newLabel, int newLineID) {
    // The lock isn't consulted, so a locked option can be renamed. Label and line ID change
    // together because TranslatedLabel hands both to the translation lookup.
    if (ButtonDialog* option = GetOptionWithID(id)) {
        option->label = newLabel;
        option->lineID = newLineID;
    }
}

std::vector<int> Conversation::GetIDArray() const {
    std::vector<int> ids;
    ids.reserve(options.size());
    for (const ButtonDialog& option : options) {
        ids.push_back(option.ID);
    }
    // ButtonDialog's ID search walks the array once, so order matters: 1, 2, 4 leads to the free
    // ID 3, but 2, 1 unsorted would end on 2, already taken.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The index is a plain position in `options`, not a slot, so hidden options have their texts too.
std::string Conversation::GetTranslatableString(int index) {
    return index >= 0 && index < static_cast<int>(options.size()) ? options[static_cast<size_t>(index)].label
                                                                  : std::string();
}

int Conversation::GetTranslationID(int index) {
    // Out of range gives the same -1 that an option without a line has by default.
    return index >= 0 && index < static_cast<int>(options.size()) ? options[static_cast<size_t>(index)].lineID
                                                                  : -1;
}

Tovel_TextType Conversation::GetTranslationType(int) {
    return Tovel_TextType::DialogueOption;
}

MenuDialogList* Conversation::LinkedDialogList() const {
    return linkedDialogList.Get();
}

void Conversation::SetLinkedDialogList(MenuDialogList* list) {
    linkedDialogList = list;
}

} // namespace Tovel
