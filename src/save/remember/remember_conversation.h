#pragma once
/// Remember kinds for the options of a conversation and the active keys of a shapeable's groups.

#include "save/remember/remember.h"

namespace Tovel {

class Conversation;

/// Each option's availability, lock, whether it was chosen, its label and line ID, by list position, and
/// the option last chosen. Options past the stored count keep their authored values.
class RememberConversation : public Remember {
    DESCRIBED(RememberConversation, Remember)

public:
    std::string SaveData() override;
    void LoadData(const std::string& stringData) override;

    /// The conversation on the same object, looked up on first use.
    Conversation* _Conversation();

private:
    Platform::Ref<Conversation> conversation;
};

/// The active key of each shape group and its value, by group position; a restore applies them at once.
class RememberShapeable : public Remember {
    DESCRIBED(RememberShapeable, Remember)

public:
    std::string SaveData() override;
    void LoadData(const std::string& stringData) override;
};

} // namespace Tovel
