// The menus that show speech: a copy of each speech menu for a line that starts, letting go of a line,
// the menus a line is shown in, and turning subtitles off by the kind of line.
#include "interface/player_menus.h"

#include "interface/dialog.h"
#include "interface/menus/menu.h"
#include "interface/speech/speech.h"

namespace Tovel {

// Speech menus that are not duplicated are passed over here; they follow the latest line by
// themselves in ApplyAppearRule.
void PlayerMenus::AssignSpeechToMenu(const std::shared_ptr<Speech>& speech) {
    if (!speech) {
        return;
    }
    std::vector<Platform::Ref<Menu>> defined = RefsTo(menus);
    for (const Platform::Ref<Menu>& listed : defined) {
        if (!listed || listed->appearType != AppearType::WhenSpeechPlays || !listed->GetsDuplicated() ||
            !speech->MenuCanShow(listed.Get()) || !SubtitlesAllowed(*listed)) {
            continue;
        }
        // The list owns the copy. The reference stays good when the list grows, because the menu
        // itself lives on the heap and only its pointer moves.
        Menu& copy = *dupSpeechMenus.emplace_back(std::make_unique<Menu>());
        Platform::Ref<Menu> alive = &copy;
        copy.DuplicateInGame(*listed);
        copy.SetSpeech(speech);
        if (copy.IsCanvasUI()) {
            copy.LoadCanvasUI(true);
        }
        // Has to come after the line and the canvas are in place, so that the layout is worked out
        // with both.
        copy.Recalculate();
        copy.Initalise();
        if (alive) {
            copy.TurnOn();
        }
    }
}

// The copy stays in the list. With no line left, ApplyAppearRule turns it off on the next unpaused
// update, and UpdateAllMenus removes it once it is off.
void PlayerMenus::RemoveSpeechFromMenu(const std::shared_ptr<Speech>& speech) {
    for (const std::unique_ptr<Menu>& menu : dupSpeechMenus) {
        if (menu->GetSpeech() == speech) {
            menu->SetSpeech(nullptr);
        }
    }
}

// The pointers are borrowed. UpdateAllMenus may delete a finished copy, so they should not be kept
// across an update.
std::vector<Menu*> PlayerMenus::GetMenusAssignedToSpeech(const std::shared_ptr<Speech>& speech) const {
    std::vector<Menu*> found;
    // Menus without a line hold a null one, so a null argument would otherwise match every idle
    // menu.
    if (!speech) {
        return found;
    }
    for (const std::unique_ptr<Menu>& menu : menus) {
        if (menu->GetSpeech() == speech) {
            found.push_back(menu.get());
        }
    }
    for (const std::unique_ptr<Menu>& menu : dupSpeechMenus) {
        if (menu->GetSpeech() == speech) {
            found.push_back(menu.get());
        }
    }
    return found;
}

void PlayerMenus::ForceOffSubtitles(SpeechMenuLimit limit) {
    for (const Platform::Ref<Menu>& menu : Snapshot()) {
        if (!menu || menu->appearType != AppearType::WhenSpeechPlays || !menu->IsEnabled()) {
            continue;
        }
        const std::shared_ptr<Speech>& line = menu->GetSpeech();
        // A menu with no line goes off under any limit. For a menu with a background line, All and
        // BackgroundOnly turn it off and BlockingOnly leaves it on.
        bool off = limit == SpeechMenuLimit::All || !line;
        if (line && limit == SpeechMenuLimit::BlockingOnly) {
            off = !line->isBackground;
        } else if (line && limit == SpeechMenuLimit::BackgroundOnly) {
            off = line->isBackground;
        }
        if (off) {
            menu->ForceOff(true);
        }
    }
}

} // namespace Tovel
