#pragma once
/// A set of dialogue options shown to the player, each running its own list.

#include "platform/scene/component.h"

#include <string>
#include <vector>

namespace Tovel {

class MenuDialogList;

class Conversation : public Platform::Component {
    DESCRIBED(Conversation, Platform::Component)

public:
    // TODO(Conversation): the options, their lists and the conversation menu.
    void Interact() {}

    // Needed by the menus. A slot is a position among the options that can be shown, from 0.
    /// The number of options that can be shown.
    int GetCount() const;
    /// The translated label of the option at a slot.
    std::string GetOptionName(int slot) const;
    bool OptionHasBeenChosen(int slot) const;
    int GetOptionID(int slot) const;
    void RunOption(int slot, bool force = false);
    void RunOptionWithID(int id, bool force = false);
    /// The list element that shows these options.
    void SetLinkedDialogList(MenuDialogList* list);

    // Needed by the game's conversation menu.
    /// The IDs of every option, in ascending order.
    std::vector<int> GetIDArray() const;
    /// Whether the conversation has an option with this ID and the option can be shown now.
    bool OptionWithIDIsActive(int id) const;

private:
    Platform::Ref<MenuDialogList> linkedDialogList;
};

} // namespace Tovel
