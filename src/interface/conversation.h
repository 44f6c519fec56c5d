#pragma once
/// A set of dialogue options shown to the player, each running its own list.

#include "platform/scene/component.h"

namespace Tovel {

class Conversation : public Platform::Component {
    DESCRIBED(Conversation, Platform::Component)

public:
    // TODO(Conversation): the options, their lists and the conversation menu.
    void Interact() {}
};

} // namespace Tovel
