#include "interface/conversation.h"

#include "interface/menus/menu_dialog_list.h"

namespace Tovel {

void Conversation::Describe(Platform::Type<Conversation>& type) {}
DEFINE_TYPE(Conversation)

void Conversation::SetLinkedDialogList(MenuDialogList* list) {
    linkedDialogList = list;
}

int Conversation::GetCount() const {
    // TODO(Conversation): the options that can be shown (CanShow), in list order.
    return 0;
}

std::string Conversation::GetOptionName(int slot) const {
    // TODO(Conversation): the option's label, translated, tokens converted, "\\n" as a line break.
    (void)slot;
    return {};
}

bool Conversation::OptionHasBeenChosen(int slot) const {
    // TODO(Conversation): the option's hasBeenChosen flag.
    (void)slot;
    return false;
}

int Conversation::GetOptionID(int slot) const {
    // TODO(Conversation): the ID of the option at that slot.
    (void)slot;
    return -1;
}

void Conversation::RunOption(int slot, bool force) {
    // TODO(Conversation): run the option in that slot.
    (void)slot;
    (void)force;
}

void Conversation::RunOptionWithID(int id, bool force) {
    // TODO(Conversation): run the option with that ID; one that is off only with force.
    (void)id;
    (void)force;
}

std::vector<int> Conversation::GetIDArray() const {
    // TODO(Conversation): the IDs of every option, sorted in ascending numeric order.
    return {};
}

bool Conversation::OptionWithIDIsActive(int id) const {
    // TODO(Conversation): whether an option with this ID exists and can be shown now.
    (void)id;
    return false;
}

} // namespace Tovel
