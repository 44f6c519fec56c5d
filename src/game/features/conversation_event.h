#pragma once
/// The base of every object that the conversation menu adds beside its options. The menu creates one
/// when it opens and asks it to go when it closes; the add-on itself says when it may be removed, and a
/// reopening for the same add-on calls a pending removal off, so that one add-on lives on across the
/// steps of a conversation.

#include "platform/scene/component.h"

namespace Quorrin {

class ConversationEvent : public Platform::Component {
    DESCRIBED(ConversationEvent, Platform::Component)

public:
    /// Two add-ons with the same ID count as the same add-on, whatever template made them.
    int EventID() const { return eventID; }

    /// Clears an earlier cancel, then waits for `Removable` or `CancelRemove`. Removable and not called
    /// off, it closes through `OnRemove` and destroys its object.
    Platform::Task<> Remove();
    /// As `Remove`, but keeps a cancel that came in since the caller cleared the flag: the menu's closing
    /// pass clears every add-on's flag as it starts, then removes them one after another.
    Platform::Task<> RemoveUnlessCancelled();
    /// From now on the menu may remove the add-on at any time. Its own animation or subclass calls it.
    void Removable() { removable = true; }
    void CancelRemove() { cancelRemove = true; }
    /// Whether the add-on has begun to close; it then closes once, whoever asks again.
    bool IsClosing() const { return closing; }
    /// Whether a removal was asked for and is waiting to take effect or to be called off.
    bool RemovalPending() const { return removalPending; }

    int eventID = 0;
    /// Set once, never cleared.
    bool removable = false;
    bool cancelRemove = false;

protected:
    /// The closing animation; the object is destroyed once it ends. The base closes at once.
    virtual Platform::Task<> OnRemove();

private:
    bool closing = false;
    bool removalPending = false;
};

} // namespace Quorrin
