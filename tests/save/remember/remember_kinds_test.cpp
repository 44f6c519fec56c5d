/*
 * Checks that each kind of remember component can turn its object's state into text and put it
 * back. Most tests follow one path: set a state, call SaveData, change the live object so that it
 * differs, call LoadData with the text and compare. The change in the middle is essential, since
 * without it a load that did nothing would pass. Several tests also feed in text that is damaged,
 * of another kind or in an older form, and check what stays untouched.
 */
#include "core/core_fixture.h"
#include "core/kick_starter.h"
#include "core/vund_game.h"
#include "data/inventory/container.h"
#include "data/inventory/inv_collection.h"
#include "data/inventory/inv_instance.h"
#include "data/inventory/inv_item.h"
#include "interface/conversation.h"
#include "interface/hotspots/hotspot.h"
#include "interface/sound.h"
#include "platform/animation/timeline.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_object.h"
#include "save/remember/remember_conversation.h"
#include "save/remember/remember_hotspot.h"
#include "save/remember/remember_object_kinds.h"
#include "save/remember/remember_records.h"
#include "save/remember/remember_state_kinds.h"
#include "save/remember/remember_timeline.h"
#include "save/save_system.h"
#include "save/serializer.h"
#include "world/characters/shapeable.h"

using namespace Tovel;

namespace {

// Opens a single empty room first, so that the objects a test creates have a running scene to
// belong to.
class RememberKindsTest : public Tovel::Testing::CoreTest {
protected:
    RememberKindsTest() {
        AddScene("Room");
        Start("Room");
    }

    Platform::SceneObject& Object(const std::string& name) { return Platform::SceneObject::Create(name); }

    // Adds a component of type T and gives it its ID at once, before any record is made. T needs
    // only a constantID member, so this serves a plain ConstantID as well as the remember kinds.
    template <class T>
    T& Remembered(Platform::SceneObject& object, int ID) {
        T& remember = object.AddComponent<T>();
        remember.constantID = ID;
        return remember;
    }
};

} // namespace

// Two remember components share ID 7 on one object, so each can be handed the other's record. A
// collider given a name record must ignore it and report that it loaded nothing, while the name
// component takes the same text.
TEST_F(RememberKindsTest, RecordsOfAnotherKindAreIgnoredAndClearTheLoadedFlag) {
    auto& object = Object("Gate");
    object.AddComponent<Platform::BoxCollider>();
    auto& name = Remembered<RememberName>(object, 7);
    auto& collider = Remembered<RememberCollider>(object, 7);
    // The collider first loads its own record so that the flag is true; otherwise the false
    // expected further down would prove nothing.
    collider.LoadData(collider.SaveData());
    EXPECT_TRUE(collider.LoadedData());

    object.name = "Open gate";
    std::string nameRecord = name.SaveData();
    // The old name is put back after saving, so "Open gate" can return only through the load.
    object.name = "Gate";
    // The store hands each entry of an ID to every remember component of that ID.
    collider.LoadData(nameRecord);
    name.LoadData(nameRecord);
    EXPECT_FALSE(collider.LoadedData());
    EXPECT_EQ(object.name, "Open gate");
    collider.LoadData("");
    collider.LoadData("Binary not a record at all");
    EXPECT_TRUE(object.GetComponent<Platform::BoxCollider>()->Enabled()) << "damaged text changes nothing";
}

// The text has segments split by bars: first the look button, then the use buttons split by
// commas, with 1 for enabled. Here look is on, the first use button on and the second off, which
// gives "1" and "1,0" ahead of the last segment.
TEST_F(RememberKindsTest, HotspotButtonStatesFollowTheInteractionMethod) {
    auto& object = Object("Radio");
    Hotspot& hotspot = object.AddComponent<Hotspot>();
    hotspot.provideLookInteraction = true;
    hotspot.provideUseInteraction = true;
    hotspot.useButtons.resize(2);
    hotspot.useButtons[1].isDisabled = true;
    EXPECT_EQ(HotspotButtonStates::Save(hotspot), "1|1,0|0");

    // One load to try. The three flags are the expected enabled states, the opposite of the
    // isDisabled fields they are compared with.
    struct Case {
        Tovel_InteractionMethod method;
        std::string states;
        bool look;
        bool use0;
        bool use1;
    };
    // In the third case "0" turns look off and has no use segment, so both use buttons stay on. In
    // the fourth, "1|0" has one piece for two buttons: the first goes off and the second stays on.
    for (const Case& c : std::vector<Case>{
             {Tovel_InteractionMethod::ContextSensitive, "0|0,1|0", false, false, true},
             // The look button is only the context-sensitive method's.
             {Tovel_InteractionMethod::ChooseInteractionThenHotspot, "0|1,1|0", true, true, true},
             // Damaged texts set what they can: one segment, too few pieces, nothing at all.
             {Tovel_InteractionMethod::ContextSensitive, "0", false, true, true},
             {Tovel_InteractionMethod::ContextSensitive, "1|0", true, false, true},
             {Tovel_InteractionMethod::ContextSensitive, "", true, false, false},
         }) {
        SCOPED_TRACE(c.states);
        settings->interactionMethod = c.method;
        // Every case starts with all buttons enabled, so a button that ends up disabled was
        // disabled by the text of that case and not by an earlier one.
        hotspot.lookButton.isDisabled = false;
        hotspot.useButtons[0].isDisabled = false;
        hotspot.useButtons[1].isDisabled = false;
        // For the empty text the use buttons start disabled while look stays enabled. With the two
        // starting states mixed, a load that set everything on or everything off would be noticed.
        if (c.states == "") {
            hotspot.useButtons[0].isDisabled = true;
            hotspot.useButtons[1].isDisabled = true;
        }
        HotspotButtonStates::Load(hotspot, c.states);
        EXPECT_EQ(!hotspot.lookButton.isDisabled, c.look);
        EXPECT_EQ(!hotspot.useButtons[0].isDisabled, c.use0);
        EXPECT_EQ(!hotspot.useButtons[1].isDisabled, c.use1);
    }
    settings->interactionMethod = Tovel_InteractionMethod::ContextSensitive;
}

// The older form keeps item IDs and counts in two parallel lists split by bars. "4|7" with "1|3"
// therefore means one of item 4 and three of item 7.
TEST_F(RememberKindsTest, AContainerTakesTheOlderRecordFormUnlessItIsDamaged) {
    for (int id : {4, 7}) {
        auto item = std::make_shared<InvItem>();
        item->id = id;
        item->canCarryMultiple = true;
        inventoryManager->items.push_back(item);
    }
    auto& object = Object("Chest");
    Container& container = object.AddComponent<Container>();
    auto& remember = Remembered<RememberContainer>(object, 3);
    ContainerData legacy;
    legacy.objectID = 3;
    legacy._linkedIDs = "4|7";
    legacy._counts = "1|3";
    remember.LoadData(Serializer::SaveScriptData(legacy));
    EXPECT_EQ(container.GetInvCollection().GetCount(4), 1);
    EXPECT_EQ(container.GetInvCollection().GetCount(7), 3);

    // The first pair has an ID that is not a number, the second has two IDs but one count. Either
    // way the container must keep what the good record gave it, so item 7 still counts 3.
    for (const auto& [ids, counts] :
         std::vector<std::pair<std::string, std::string>>{{"4|x", "1|3"}, {"4|7", "1"}}) {
        legacy._linkedIDs = ids;
        legacy._counts = counts;
        remember.LoadData(Serializer::SaveScriptData(legacy));
        EXPECT_EQ(container.GetInvCollection().GetCount(7), 3) << ids << " " << counts;
    }
    // The current form round trips.
    std::string saved = remember.SaveData();
    // An empty collection replaces the old one, so the final count of 3 can come only from the
    // saved text.
    container.SetInvCollection(std::make_shared<InvCollection>());
    remember.LoadData(saved);
    EXPECT_EQ(container.GetInvCollection().GetCount(7), 3);
}

// The same component is asked to restore twice: by a direct LoadData with no game load under way,
// which must be ignored, and through LoadAutoSave, which must take effect.
TEST_F(RememberKindsTest, ASoundThatSurvivesSceneChangesIsRestoredOnlyByALoad) {
    // Such a sound is kept across loads, so its record goes with the persistent objects'.
    auto& object = Object("Radio");
    object.AddComponent<Platform::AudioSource>();
    Sound& sound = object.AddComponent<Sound>();
    sound.surviveSceneChange = true;
    runtime().Scenes().KeepAcrossLoads(object);
    auto& remember = Remembered<RememberSound>(object, 9);
    remember.retainInTemplate = true;
    sound.relativeVolume = 0.3f;
    std::string record = remember.SaveData();
    // The autosave is taken while the volume is still 0.3, as is the record above. The live value
    // then moves to 0.8, which tells an ignored load from one that was applied.
    SaveSystem::SaveAutoSave();
    sound.relativeVolume = 0.8f;

    remember.LoadData(record);
    EXPECT_FLOAT_EQ(sound.relativeVolume, 0.8f) << "a plain scene entry leaves it";
    // The scene start after a load has already set the loading state back, and still counts as a load.
    ASSERT_TRUE(SaveSystem::LoadAutoSave());
    EXPECT_FLOAT_EQ(sound.relativeVolume, 0.3f);
}

// Two options are saved and three are present at the load. The first two take every stored field,
// including the label, and the third has no stored counterpart.
TEST_F(RememberKindsTest, ConversationOptionsComeBackByPositionAndLaterOnesKeepTheirAuthoredState) {
    auto& object = Object("Chat");
    Conversation& conversation = object.AddComponent<Conversation>();
    conversation.options = {ButtonDialog(0, "Hello", true), ButtonDialog(1, "Bye, then", true)};
    auto& remember = Remembered<RememberConversation>(object, 12);
    conversation.options[0].hasBeenChosen = true;
    conversation.options[1].isOn = false;
    conversation.options[1].isLocked = true;
    conversation.options[1].lineID = 44;
    conversation.lastOption = 1;
    std::string saved = remember.SaveData();

    // The new labels and on states differ from the saved ones, and the third option is off, so the
    // checks can tell a restored value from an authored one.
    conversation.options = {ButtonDialog(0, "Hi", false), ButtonDialog(1, "Later", true),
                            ButtonDialog(2, "Added since", false)};
    conversation.lastOption = -1;
    remember.LoadData(saved);
    const std::vector<ButtonDialog>& options = conversation.options;
    EXPECT_EQ(options[0].label, "Hello");
    EXPECT_TRUE(options[0].isOn);
    EXPECT_TRUE(options[0].hasBeenChosen);
    EXPECT_EQ(options[1].label, "Bye, then") << "a comma in a label survives the packing";
    EXPECT_FALSE(options[1].isOn);
    EXPECT_TRUE(options[1].isLocked);
    EXPECT_EQ(options[1].lineID, 44);
    EXPECT_EQ(options[2].label, "Added since");
    EXPECT_FALSE(options[2].isOn) << "beyond the stored count the authored values stay";
    EXPECT_EQ(conversation.lastOption, 1);
}

// Saves one group with an active key and one without, then activates the other key in the first
// and a key in the second. The load must bring back the first group's key and weight, and clear
// the second group's choice.
TEST_F(RememberKindsTest, ShapeGroupsTakeTheirActiveKeysAtOnce) {
    auto& face = Object("Face");
    Platform::MeshRenderer& mesh = face.AddComponent<Platform::MeshRenderer>();
    Shapeable& shapes = face.AddComponent<Shapeable>();
    for (int groupID : {1, 2}) {
        ShapeGroup group;
        group.ID = groupID;
        group.shapeKeys.resize(2);
        // Group 1 uses blend shapes 0 and 1, group 2 uses 2 and 3. Both drive the same mesh, so
        // the indices must not overlap.
        group.shapeKeys[0].index = groupID * 2 - 2;
        group.shapeKeys[1].ID = 1;
        group.shapeKeys[1].index = groupID * 2 - 1;
        group.smr = &mesh;
        shapes.shapeGroups.push_back(group);
    }
    auto& remember = Remembered<RememberShapeable>(face, 5);
    shapes.shapeGroups[0].SetActive(1, 70.0f, 0.0f, MoveMethod::Linear, nullptr);
    std::string saved = remember.SaveData();

    shapes.shapeGroups[0].SetActive(0, 30.0f, 0.0f, MoveMethod::Linear, nullptr);
    shapes.shapeGroups[1].SetActive(1, 50.0f, 0.0f, MoveMethod::Linear, nullptr);
    remember.LoadData(saved);
    EXPECT_EQ(shapes.shapeGroups[0].GetActiveKeyID(), 1);
    // Key 1 of the first group is blend shape 1, so its 70 returns there, and the 30 given to
    // shape 0 after saving must drop to 0.
    EXPECT_FLOAT_EQ(mesh.BlendShapeWeight(1), 70.0f) << "applied without waiting for a frame";
    EXPECT_FLOAT_EQ(mesh.BlendShapeWeight(0), 0.0f);
    EXPECT_EQ(shapes.shapeGroups[1].GetActiveKeyID(), -1) << "the second group had no active key";
}

// Bindings are saved through the bound objects' ConstantIDs: 12 for Koma, none for the empty
// middle track, 7 for Gen. The load has to find the objects again from those IDs.
TEST_F(RememberKindsTest, ATimelineComesBackAtItsTimeWithItsBindingsAndPlaysOn) {
    Platform::TimelineAsset timeline;
    for (int i = 0; i < 3; ++i) {
        timeline.tracks.push_back(std::make_unique<Platform::TrackAsset>());
        timeline.tracks.back()->clips.emplace_back().duration = 5.0;
    }
    Platform::SceneObject& stage = Object("Stage");
    auto& director = stage.AddComponent<Platform::PlayableDirector>();
    director.playableAsset = &timeline;
    auto& remember = Remembered<RememberTimeline>(stage, 40);
    remember.saveBindings = true;
    Platform::SceneObject& koma = Object("Koma");
    Remembered<ConstantID>(koma, 12);
    Platform::SceneObject& gen = Object("Gen");
    Remembered<ConstantID>(gen, 7);
    director.bindings = {&koma, nullptr, &gen};
    director.Play();
    // Lies well inside the 5-second clips, so the timeline still has something left to play after
    // the load.
    director.time = 1.5;
    std::string saved = remember.SaveData();

    director.Stop();
    // Koma is placed on the middle track, which was empty when saved. Were it null here, a track
    // left alone would look the same as one that was cleared.
    director.bindings = {nullptr, &koma, nullptr};
    director.time = 0.0;
    remember.LoadData(saved);
    EXPECT_EQ(director.State(), Platform::PlayState::Playing);
    EXPECT_DOUBLE_EQ(director.time, 1.5);
    EXPECT_EQ(director.bindings[0].Get(), &koma);
    EXPECT_EQ(director.bindings[1].Get(), &koma) << "a track bound to nothing with an ID is left alone";
    EXPECT_EQ(director.bindings[2].Get(), &gen);
}
