#pragma once
/// What the game adds to the framework's conversation menu: slot locks tied to global variables, an icon
/// beside each option, add-on objects that live while the menu is open (and across its closing and
/// reopening between the steps of one conversation), and the end of held speech once an option is picked.

#include "platform/scene/component.h"

#include <vector>

namespace Platform {
class Button;
class SceneObject;
class Sprite;
class UiImage;
class UiText;
} // namespace Platform

namespace Tovel {
class Conversation;
class Menu;
} // namespace Tovel

namespace Quorrin {

class ConversationEvent;

/// One on-screen option button of the conversation menu.
struct OptionSlot {
    static void Describe(Platform::Type<OptionSlot>& type);

    Platform::Ref<Platform::UiImage> buttonImage;
    Platform::Ref<Platform::Button> buttonComponent;
    Platform::Ref<Platform::UiText> buttonText;
    /// The locked placeholder, shown instead of the button.
    Platform::Ref<Platform::SceneObject> disabledButtonObj;
    /// The global boolean variable that unlocks the slot.
    int targetVariableId = 0;
    /// The option icon beside the button; its object is shown or hidden.
    Platform::Ref<Platform::UiImage> buttonIcon;
};

struct IconInfo {
    static void Describe(Platform::Type<IconInfo>& type);

    /// Applied to the picture's pixel size.
    float scale = 0.5f;
    Platform::Ref<Platform::Sprite> icon;
};

/// On a conversation: one icon per option, in ascending order of option ID.
class ConversationIconsContainer : public Platform::Component {
    DESCRIBED(ConversationIconsContainer, Platform::Component)

public:
    std::vector<IconInfo> icons;
};

/// On a conversation: the add-ons created while its menu is open.
class ConversationAdditiveTemplateContainer : public Platform::Component {
    DESCRIBED(ConversationAdditiveTemplateContainer, Platform::Component)

public:
    std::vector<Platform::Ref<ConversationEvent>> addiveEvents;
};

/// On the conversation menu's canvas: sets the slot locks and icons and creates the add-ons when the menu
/// opens, and asks the add-ons to go when it closes.
class ConversationButtonInteractableController : public Platform::Component {
    DESCRIBED(ConversationButtonInteractableController, Platform::Component)

public:
    /// False when a slot names no global variable: the opening steps end there.
    bool SetButtonInteractables();
    void SetIcons(Tovel::Conversation* conv);
    void ResetIcons();
    void AddTemplates(Tovel::Conversation* conv);
    /// Removes the add-ons one after another, in list order; one that never allows its removal holds back
    /// the ones after it.
    Platform::Task<> DestroyChildren();

    const std::vector<Platform::Ref<ConversationEvent>>& Events() const { return events; }

    std::vector<OptionSlot> slots;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void DropDeadEvents();

    std::vector<Platform::Ref<ConversationEvent>> events;
};

/// On a conversation whose options stand for the values of a global integer, such as the radio's stations
/// or the clock's hours: each time its options come up, the option of the value that holds now takes the
/// menu's selection, so that its row comes up in focus, its pill lit as the row a key would choose. A row
/// here is a setting, not a question already asked, so none comes up in the already-chosen look: that look
/// would mark the last value picked, or the way out once taken, and only until the next launch, which
/// forgets it. A tap beside the rows, as on the question over them, keeps that row in focus: the row in
/// focus stands for the value that holds, which only a row's tap changes.
class CurrentOptionMark : public Platform::Component {
    DESCRIBED(CurrentOptionMark, Platform::Component)

public:
    /// The global integer variable whose value names the current option.
    int variableID = 0;
    /// The current option's ID is the variable's value plus this; a value naming no shown option marks
    /// none.
    int optionIDOffset = 0;

    /// The slot, counted among the options that can be shown, of the current option; -1 for none.
    int CurrentSlot() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

private:
    void OnMenuTurnOn(Tovel::Menu* menu, bool isInstant);
    /// Gives the current option's row the selection of `menu`, the one that lists the options.
    void SelectCurrent(Tovel::Menu& menu);

    /// The menu the options last came up in.
    Platform::Ref<Tovel::Menu> shownIn;
};

/// Ends every speech line on screen as soon as the player picks an option.
class EndHoldOnConversation : public Platform::Component {
    DESCRIBED(EndHoldOnConversation, Platform::Component)

public:
    void OnClickConversation(Tovel::Conversation* conversation, int optionID);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// A way out of a talk, an option that ends it, keeps its plain look however often it is taken: greyed
/// as read like the questions asked, it would look locked. Its read mark is forgotten as the talk ends.
class FreshWayOut : public Platform::Component {
    DESCRIBED(FreshWayOut, Platform::Component)

public:
    void OnEndConversation(Tovel::Conversation* conversation);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// On a conversation with a question whose answer follows the story, such as where the next disk may be:
/// the question reads as asked only while the answer it gave still holds. The list that opens the talk
/// keeps in `answerVariableID` the answer the question would give now; choosing the question keeps that
/// value in `heardVariableID`, saved with the game. Each time the options come up with the two apart, the
/// question loses its already-asked look: it has something new to tell.
class AnswerFollows : public Platform::Component {
    DESCRIBED(AnswerFollows, Platform::Component)

public:
    /// The question's option ID.
    int optionID = 0;
    /// The global integer naming the answer the question gives now.
    int answerVariableID = 0;
    /// The global integer naming the answer it last gave.
    int heardVariableID = 0;

    void OnClickConversation(Tovel::Conversation* conversation, int clickedID);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnMenuTurnOn(Tovel::Menu* menu, bool isInstant);
};

} // namespace Quorrin
