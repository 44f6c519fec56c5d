/*
 * Exercises speech sounds and the conversation menu by building a small scene, raising events by
 * hand and reading the result. Speech cases start lines with `Say` and read the started clip with
 * `Heard`, which also clears it, so a check covers only what happened since the last reading. Menu
 * cases fill a canvas with option slots and add-on templates, then switch it on and off and step
 * frames to see what comes and goes. `Build` has to come first in both fixtures, as it sets the
 * raw pointers that the tests and helpers share.
 */
#include "game/features/conversation_addons.h"
#include "game/features/conversation_event.h"
#include "game/features/feature_fixture.h"
#include "game/features/speech_blips.h"

#include "core/kick_starter.h"
#include "core/state_handler.h"
#include "interface/conversation.h"
#include "interface/dialog.h"
#include "interface/input/player_input.h"
#include "interface/sound.h"
#include "interface/speech/speech.h"
#include "platform/audio/audio_assets.h"
#include "platform/audio/audio_source.h"
#include "platform/render/render_assets.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_text.h"
#include "world/characters/npc.h"

namespace Quorrin::Testing {
namespace {

using namespace Platform;
using Tovel::GameState;

/// Two characters, one with blips, and the narration's skip sound; each sound's last clip is read and
/// cleared by `Heard`.
class SpeechBlipTest : public FeatureTest {
protected:
    // Sets up both characters and the narration. With `withVoices` false the speaker's voice list
    // keeps its default, the case in which the skip clip stands in for a blip.
    void Build(bool withVoices = true) {
        // These names are used again by `MusicClip` below and in the list inside `Heard`; a clip
        // added to only one of the places would go unnoticed.
        HoldMusicPack({"voice", "skip", "narration"});
        StartMain([this, withVoices](Scene&) {
            SceneObject& nori = SceneObject::Create("Nori");
            speaker = &nori.AddComponent<Tovel::NPC>();
            blips = &nori.AddComponent<CharacterSpeechSound>();
            nori.AddComponent<AudioSource>();
            blips->sound = &nori.AddComponent<Tovel::Sound>();
            if (withVoices) {
                blips->speechSounds = {MusicClip("voice")};
            }
            blips->textSkipSound = MusicClip("skip");
            // The second character has no blip component, so its lines can end the speaker's run
            // without adding a sound to the speaker's source.
            other = &SceneObject::Create("Keeper").AddComponent<Tovel::NPC>();
            SceneObject& narrator = SceneObject::Create("Narration");
            narration = &narrator.AddComponent<NarrationSpeechSound>();
            narrator.AddComponent<AudioSource>();
            narration->sound = &narrator.AddComponent<Tovel::Sound>();
            narration->speechSounds = MusicClip("narration");
        });
        // Past the scene's first entry into normal play.
        Step(3);
    }
    // Starts a line, with null meaning the narrator, and steps one frame before returning. The
    // handle is needed later to raise skip events for exactly this line.
    std::shared_ptr<Tovel::Speech> Say(Tovel::Char* who) {
        auto line = Tovel::KickStarter::dialog()->StartDialog(who, "line");
        Step();
        return line;
    }
    /// The clip each sound played since the last call, "" for none.
    std::string Heard(Tovel::Sound& sound) {
        AudioSource* source = sound.audioSource();
        std::string name;
        for (const char* clip : {"voice", "skip", "narration"}) {
            // A clip counts only if it is assigned and still playing, so one left on a stopped
            // source reads as silence.
            if (source && source->clip.Get() == MusicClip(clip) && source->IsPlaying()) {
                name = clip;
            }
        }
        // Clearing makes the reading a one-time one: a second call returns "" until something
        // plays again. The source holds one clip, so of two started between calls only the later
        // is reported.
        if (source) {
            source->Stop();
            source->clip = nullptr;
        }
        return name;
    }
    std::string Blip() { return Heard(*blips->sound); }

    Tovel::NPC* speaker = nullptr;
    Tovel::NPC* other = nullptr;
    CharacterSpeechSound* blips = nullptr;
    NarrationSpeechSound* narration = nullptr;
};

TEST_F(SpeechBlipTest, ACharacterBlipsOnceForEachRunOfItsLines) {
    Build();
    Say(speaker);
    EXPECT_EQ(Blip(), "voice");
    // The check above has cleared the source, so silence after these two lines means that neither
    // started the voice again.
    Say(speaker);
    Say(speaker);
    EXPECT_EQ(Blip(), "") << "the same run";
    Say(other);
    Say(speaker);
    EXPECT_EQ(Blip(), "voice") << "someone else spoke in between";
    Say(nullptr);
    Say(speaker);
    EXPECT_EQ(Blip(), "voice") << "the narrator ends a run too";
    // No other speaker comes between this and the line before, so only the state event can have
    // ended the run.
    Tovel::EventManager::OnEnterGameState->Raise(GameState::Normal);
    Say(speaker);
    EXPECT_EQ(Blip(), "voice") << "control came back to the player";
}

TEST_F(SpeechBlipTest, SkippingPlaysTheSkipSoundButCompletingTheTextIsSilent) {
    Build(false);
    auto mine = Say(speaker);
    EXPECT_EQ(Blip(), "skip") << "without voices the skip sound is the blip";
    // The flag separates the two kinds of skip: true completes the text of the line, false skips
    // the line itself. Only the second may sound.
    Tovel::EventManager::OnSkipSpeech->Raise(mine, true);
    EXPECT_EQ(Blip(), "");
    Tovel::EventManager::OnSkipSpeech->Raise(mine, false);
    EXPECT_EQ(Blip(), "skip");
    EXPECT_EQ(Heard(*narration->sound), "");

    auto told = Say(nullptr);
    Tovel::EventManager::OnSkipSpeech->Raise(told, false);
    EXPECT_EQ(Heard(*narration->sound), "narration");
    EXPECT_EQ(Blip(), "");
    Tovel::EventManager::OnSkipSpeech->Raise(Say(other), false);
    EXPECT_EQ(Heard(*narration->sound), "") << "a character's line is not narration";
}

/// The conversation menu's canvas with three slots, and add-on templates.
class ConversationMenuTest : public FeatureTest {
protected:
    // Makes one slot per entry of `slotVariables`. Globals 60 and 62 start at 1 and 61 at 0, so
    // with the defaults slots 0 and 2 are open and slot 1 is locked.
    void Build(std::vector<int> slotVariables = {60, 61, 62}) {
        DefineGlobal(60, Tovel::VariableType::Boolean, 1);
        DefineGlobal(61, Tovel::VariableType::Boolean, 0);
        DefineGlobal(62, Tovel::VariableType::Boolean, 1);
        SceneObject& addOnTemplate = Template("Addon");
        addOnTemplate.AddComponent<ConversationEvent>().eventID = 4;
        // The twin repeats ID 4 under another name. Three templates therefore give two add-ons,
        // Addon:4 and Other:5, as the first template with an ID wins.
        SceneObject& twin = Template("Twin");
        twin.AddComponent<ConversationEvent>().eventID = 4;
        SceneObject& other = Template("Other");
        other.AddComponent<ConversationEvent>().eventID = 5;
        StartMain([&, slotVariables](Scene&) {
            conversation = &SceneObject::Create("Talk").AddComponent<Tovel::Conversation>();
            auto& container = conversation->Owner().AddComponent<ConversationAdditiveTemplateContainer>();
            container.addiveEvents = {addOnTemplate.GetComponent<ConversationEvent>(),
                                      twin.GetComponent<ConversationEvent>(),
                                      other.GetComponent<ConversationEvent>()};
            canvas = &SceneObject::Create("ConversationMenu");
            // Inactive before the controller is added, so that its opening steps wait for `Open`,
            // when the slots are filled.
            canvas->SetActive(false);
            controller = &canvas->AddComponent<ConversationButtonInteractableController>();
            for (int variable : slotVariables) {
                OptionSlot slot;
                SceneObject& button = SceneObject::Create("Button");
                button.SetParent(canvas, false);
                slot.buttonImage = &button.AddComponent<UiImage>();
                slot.buttonComponent = &button.AddComponent<Button>();
                slot.buttonText = &button.AddComponent<UiText>();
                slot.disabledButtonObj = &SceneObject::Create("Locked");
                // The icon has its own object and rect because the controller resizes it and hides
                // the whole object, not just the image.
                SceneObject& icon = SceneObject::Create("Icon");
                icon.AddComponent<RectTransform>();
                slot.buttonIcon = &icon.AddComponent<UiImage>();
                slot.targetVariableId = variable;
                controller->slots.push_back(slot);
            }
        });
        // Set ahead of `Open`, so that the conversation carrying the add-ons and icons is the
        // active one when the menu comes on.
        Tovel::KickStarter::playerInput()->activeConversation = conversation;
    }
    void Open() { canvas->SetActive(true); }
    void Close() { canvas->SetActive(false); }
    // Lists the add-ons alive in the scene as name and ID, in the order the search returns them.
    // Comparing a whole list therefore depends on that order; the templates do not appear in it.
    std::vector<std::string> Live() {
        std::vector<std::string> names;
        for (ConversationEvent* event : runtime().FindComponents<ConversationEvent>()) {
            names.push_back(event->Owner().name + ":" + std::to_string(event->EventID()));
        }
        return names;
    }

    Tovel::Conversation* conversation = nullptr;
    SceneObject* canvas = nullptr;
    ConversationButtonInteractableController* controller = nullptr;
};

TEST_F(ConversationMenuTest, LockedSlotsShowTheirPlaceholderInstead) {
    Build();
    Open();
    const OptionSlot& open = controller->slots[0];
    const OptionSlot& locked = controller->slots[1];
    EXPECT_TRUE(open.buttonImage->Enabled());
    EXPECT_TRUE(open.buttonComponent->Enabled());
    EXPECT_FALSE(open.disabledButtonObj->ActiveSelf());
    // Image, button, text and icon are enabled independently of each other, so one that was missed
    // would still draw or react.
    for (const Ref<Component>& part :
         std::vector<Ref<Component>>{locked.buttonImage.Get(), locked.buttonComponent.Get(),
                                     locked.buttonText.Get(), locked.buttonIcon.Get()}) {
        EXPECT_FALSE(part->Enabled());
    }
    EXPECT_TRUE(locked.disabledButtonObj->ActiveSelf());
    EXPECT_TRUE(controller->slots[2].buttonImage->Enabled());
    Close();
    for (const OptionSlot& slot : controller->slots) {
        EXPECT_FALSE(slot.buttonIcon->Owner().ActiveSelf()) << "closing hides every icon";
    }
}

TEST_F(ConversationMenuTest, ASlotWithoutItsVariableEndsTheOpeningSteps) {
    Build({60, 99});
    fixture.log.Expect(LogLevel::Error, "no global variable 99");
    Open();
    // Add-ons are looked for a frame after opening in the other tests too; without this step an
    // empty list would prove nothing.
    Step();
    EXPECT_TRUE(Live().empty()) << "no add-ons after the failed step";
}

TEST_F(ConversationMenuTest, AddOnsOutliveAReopeningAndGoOnceRemovable) {
    Build();
    Open();
    Step();
    EXPECT_EQ(Live(), (std::vector<std::string>{"Addon:4", "Other:5"})) << "one instance per ID";

    Close();
    Step();
    Open();
    Step(3);
    EXPECT_EQ(Live().size(), 2u) << "a reopening calls the pending removals off";

    // Both removable: a closing and reopening in one frame still keeps both, the second included.
    for (const Ref<ConversationEvent>& event : controller->Events()) {
        event->Removable();
    }
    Close();
    Open();
    // The same three frames destroy both add-ons further down, so surviving them here means that
    // the removals were called off.
    Step(3);
    EXPECT_EQ(Live().size(), 2u);

    // Both add-ons are still marked from the loop above. This closing is not followed by an
    // opening, so nothing stops their removal.
    Close();
    Step(3);
    EXPECT_TRUE(Live().empty()) << "removable and not called off: destroyed";
    EXPECT_TRUE(controller->Events().empty());
}

TEST_F(ConversationMenuTest, AnAddOnThatIsNotRemovableHoldsBackTheOnesAfterIt) {
    Build();
    Open();
    Step();
    // Removal goes in list order, so the second add-on waits behind the unmarked first one even
    // though it is ready. Once the first is marked as well, both go within three frames.
    controller->Events()[1]->Removable();
    Close();
    Step(5);
    EXPECT_EQ(Live().size(), 2u);
    controller->Events()[0]->Removable();
    Step(3);
    EXPECT_TRUE(Live().empty());
}

TEST_F(ConversationMenuTest, IconsGoToTheShownOptionsInTheirSlots) {
    // All slots watch the same global, which is 1, so none is locked and the options alone decide
    // what each slot shows.
    Build({60, 60, 60, 60});
    // Options 1 to 4, listed out of order, with option 2 hidden.
    conversation->options = {Tovel::ButtonDialog(3, "C", true), Tovel::ButtonDialog(1, "A", true),
                             Tovel::ButtonDialog(4, "D", true), Tovel::ButtonDialog(2, "B", false)};
    // The icon entries keep pointers to these elements, so the vector must not grow after the loop
    // below.
    std::vector<Sprite> pictures(4);
    auto& icons = conversation->Owner().AddComponent<ConversationIconsContainer>();
    for (Sprite& picture : pictures) {
        picture.rect = {0.0f, 0.0f, 40.0f, 20.0f};
        // A factor of 0.5 on a 40 by 20 picture gives the 20 by 10 expected after opening.
        icons.icons.push_back({0.5f, &picture});
    }
    // An entry belongs to an option by ID, not by slot: option 1 takes entry 0, option 3 entry 2
    // and option 4 entry 3, emptied here. Hidden option 2 takes no slot, so slots 0 to 2 are
    // filled and slot 3 is left over.
    icons.icons[3].icon = nullptr;
    Open();
    const auto& slots = controller->slots;
    EXPECT_EQ(slots[0].buttonIcon->sprite.Get(), &pictures[0]);
    EXPECT_EQ(slots[0].buttonIcon->GetRectTransform()->sizeDelta, Vector2(20.0f, 10.0f));
    EXPECT_TRUE(slots[0].buttonIcon->Owner().ActiveSelf());
    EXPECT_EQ(slots[1].buttonIcon->sprite.Get(), &pictures[2]) << "option 3 gets the third icon";
    EXPECT_FALSE(slots[2].buttonIcon->Owner().ActiveSelf()) << "an icon entry without a picture";
    EXPECT_FALSE(slots[3].buttonIcon->Owner().ActiveSelf());

    Close();
    // Swaps the locks: slots 0 and 2 now watch 61, which is 1, while slots 1 and 3 watch 60, which
    // is 0. Option 1 goes to slot 0, option 3 to locked slot 1 and option 4 to slot 2, where it
    // again has no picture.
    Global(60).val = 0;
    Global(61).val = 1;
    controller->slots[0].targetVariableId = 61;
    controller->slots[2].targetVariableId = 61;
    Open();
    EXPECT_TRUE(slots[0].buttonIcon->Owner().ActiveSelf());
    EXPECT_FALSE(slots[1].buttonIcon->Owner().ActiveSelf()) << "a locked slot never shows an icon";
    EXPECT_FALSE(slots[2].buttonIcon->Owner().ActiveSelf())
        << "option 3 used up the locked slot, so option 4 came here";
}

TEST_F(ConversationMenuTest, PickingAnOptionEndsTheSpeechOnScreen) {
    Build();
    auto* endHold = &SceneObject::Create("EndHold").AddComponent<EndHoldOnConversation>();
    auto line = Tovel::KickStarter::dialog()->StartDialog(nullptr, "held line");
    Step();
    // Stops the test on null, as the following lines dereference the handle.
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->isAlive);
    Tovel::EventManager::OnClickConversation->Raise(conversation, 2);
    // No frame is stepped after the event, so the speech has to end while the event is being
    // handled.
    EXPECT_FALSE(line->isAlive);
    endHold->Owner().Destroy();
}

} // namespace
} // namespace Quorrin::Testing
