#pragma once
/// A set of dialogue options offered to the player, each running its own list when chosen. While the
/// options are offered the game is in its DialogOptions state; an option then returns to the conversation,
/// ends it, or leads to another one. A "Start conversation" action may handle the choice itself, or have
/// its own list go on once the conversation is over.

#include "data/translations/translatable.h"
#include "interface/cursor/cursor_icon.h"
#include "platform/base/source_spot.h"
#include "platform/scene/component.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {
class TextureAsset;
}

namespace Tovel {

class ActionConversation;
class ActionList;
class ActionListAsset;
class ActiveList;
class DialogueOption;
class MenuDialogList;
enum class InteractionSource : int;

/// What follows once an option's list has run.
enum class ConversationAction : int { ReturnToConversation, Stop, RunOtherConversation };

class Conversation;

/// One dialogue option.
struct ButtonDialog {
    static void Describe(Platform::Type<ButtonDialog>& type);

    ButtonDialog() = default;
    /// A new option whose ID none of `idArray` has: from 1, one more than each equal ID met in order.
    explicit ButtonDialog(const std::vector<int>& idArray);
    ButtonDialog(int id, std::string label, bool isOn, ConversationAction action, DialogueOption* list);
    ButtonDialog(int id, std::string label, bool isOn, ConversationAction action, ActionListAsset* asset);
    /// An option that ends the conversation.
    ButtonDialog(int id, std::string label, bool isOn);

    /// Available, and, when linked to an item, while the player carries it.
    bool CanShow() const;
    /// Moves the old-style icon into `cursorIcon`.
    void Upgrade();

    std::string label;
    int lineID = -1;
    Platform::Ref<Platform::TextureAsset> icon;
    CursorIconBase cursorIcon;
    bool isOn = true;
    /// `isOn` cannot be changed by the option operations.
    bool isLocked = false;
    ConversationAction conversationAction = ConversationAction::ReturnToConversation;
    Platform::Ref<Conversation> newConversation;
    int ID = 1;
    bool hasBeenChosen = false;
    /// Choosing it turns it off: a once-only option.
    bool autoTurnOff = false;
    bool linkToInventory = false;
    int linkedInventoryID = 0;
    Platform::Ref<DialogueOption> dialogueOption;
    Platform::Ref<ActionListAsset> assetFile;
    Platform::Ref<Platform::SceneObject> customScriptObject;
    std::string customScriptFunction;
};

class Conversation : public Platform::Component, public ITranslatable {
    DESCRIBED(Conversation, Platform::Component)

public:
    /// Where the scene wrote this conversation, for warnings about its options.
    void ReadFrom(const Platform::SourceSpot& spot) override { source = spot; }
    const Platform::SourceSpot* WrittenAt() const override { return &source; }

    /// Offers the options.
    void Interact();
    void TurnOn() { Interact(); }
    /// Offers the options for a "Start conversation" action of `actionList`.
    void Interact(ActionList* actionList, ActionConversation* actionConversation);
    /// Ends the conversation when it is the one being offered.
    void TurnOff();
    /// Being offered, or waiting out the delay before a chosen option runs; with `includeResponses`,
    /// also while an option's list runs.
    bool IsActive(bool includeResponses) const;

    /// A slot is a position among the options that can be shown, counted from 0 in list order; with
    /// `force`, among all options.
    void RunOption(int slot, bool force = false);
    /// An option that is off runs only with `force`.
    void RunOptionWithID(int id, bool force = false);
    /// Runs the default option once the time is up; called by name when the timer ends.
    void RunDefault();
    /// The fraction of the time left; 0 without a time.
    float GetTimeRemaining() const;

    bool SlotIsAvailable(int slot) const;
    /// The translated label, tokens converted and "\n" as a line break; "" for an empty slot.
    std::string GetOptionName(int slot) const;
    std::string GetOptionNameWithID(int id) const;
    /// None for an unknown slot or ID.
    const CursorIconBase* GetOptionIcon(int slot) const;
    const CursorIconBase* GetOptionIconWithID(int id) const;
    ButtonDialog* GetOption(int slot);
    ButtonDialog* GetOptionWithID(int id);
    /// The ID of the option at a slot; -1 for an empty slot.
    int GetOptionID(int slot) const;
    int GetNumEnabledOptions() const;
    /// The number of options that can be shown.
    int GetCount() const;
    bool OptionHasBeenChosen(int slot) const;
    bool OptionWithIDHasBeenChosen(int id) const;
    /// The option exists and can be shown.
    bool OptionWithIDIsActive(int id) const;
    void TurnOptionOn(int id);
    void TurnOptionOff(int id);
    /// Changes an unlocked option, then refreshes the conversation menus.
    void SetOptionState(int id, bool flag, bool isLocked);
    void TurnAllOptionsOn(bool includeLocked);
    void RenameOption(int id, const std::string& newLabel, int newLineID);
    /// Every option's ID, ascending.
    std::vector<int> GetIDArray() const;
    bool HasActionListOverride() const { return overrideActiveList != nullptr; }

    std::string GetTranslatableString(int index) override;
    int GetTranslationID(int index) override;
    Tovel_TextType GetTranslationType(int index) override;

    MenuDialogList* LinkedDialogList() const;
    /// The list element that shows these options.
    void SetLinkedDialogList(MenuDialogList* list);

    InteractionSource interactionSource{};
    std::vector<ButtonDialog> options;
    /// The index of the option last chosen under an override; -1 otherwise.
    int lastOption = -1;
    /// With exactly one available option, that option runs at once.
    bool autoPlay = false;
    bool isTimed = false;
    /// Seconds allowed.
    float timer = 5.0f;
    /// The slot, among all options, run when the time is up; below 0 for none.
    int defaultOption = 0;
    /// Game time when the options were offered.
    float startTime = 0.0f;
    /// The starting list, held where its action branches on the choice itself.
    std::shared_ptr<ActiveList> overrideActiveList;
    /// The starting list's continuation, run when the conversation ends.
    std::shared_ptr<ActiveList> onFinishActiveList;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFirstFrame() override;

private:
    /// The index of the slot-th option that can be shown (with `force`, of all options); -1 for none.
    int SlotToIndex(int slot, bool force) const;
    const ButtonDialog* OptionAt(int slot) const;
    const ButtonDialog* FindOption(int id) const;
    /// The option's label in the current language; one whose line ID finds no line is shown as written,
    /// with a warning, once, that names where the conversation was written.
    std::string TranslatedLabel(const ButtonDialog& option) const;
    void RunOptionAtIndex(int index);
    void RunOption(ButtonDialog& option);
    Platform::Task<> RunOptionCo(int index, int optionID);
    void ClearActiveConversation();
    void RecordContinuation(ActionList& actionList, ActionConversation& actionConversation, int index);
    void OnEndActionList(ActionList* actionList, ActionListAsset* asset, bool isSkipping);
    void OnEndConversation(Conversation* conversation);
    void OnFinishLoading();

    Platform::Ref<MenuDialogList> linkedDialogList;
    /// The options being auto-played by calls still under way, so that one that leads straight back here
    /// is shown rather than played again.
    std::vector<int> autoPlaying;
    Platform::SourceSpot source;
    mutable std::vector<int> warnedOfMissingLines;
};

} // namespace Tovel
