/*
 * Checks that scenes come back as the player left them, both when walking between scenes and when
 * loading a save. The fixture's constructor registers small scenes whose objects carry remember
 * components with fixed IDs. A scene is built afresh from its builder on every opening, so a
 * change seen after a return must come from the stored record. Tests change objects, leave with
 * Visit, come back and look the objects up again. SaveAndRestoreTest puts the same room through
 * the autosave slot, with and without threaded saving.
 */
#include "core/core_fixture.h"
#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/resource.h"
#include "core/scene_changer.h"
#include "core/scene_settings.h"
#include "interface/hotspots/hotspot.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "save/constant_id.h"
#include "save/level_storage.h"
#include "save/remember/remember_hotspot.h"
#include "save/remember/remember_object_kinds.h"
#include "save/remember/remember_records.h"
#include "save/remember/remember_transform.h"
#include "save/save_file_handler.h"
#include "save/save_file_text.h"
#include "save/save_system.h"
#include "save/serializer.h"
#include "world/cameras/main_camera.h"
#include "world/visuals/tint_map.h"

#include <thread>

using namespace Tovel;
using Platform::Vector3;

namespace {

/// Asks for an autosave as its scene is created, before the scene's stored state is back.
class SaveOnCreate : public Platform::Component {
    DESCRIBED(SaveOnCreate, Platform::Component)

protected:
    void OnCreate() override { SaveSystem::SaveAutoSave(); }
};

// The body is empty because the component has no fields to describe.
void SaveOnCreate::Describe(Platform::Type<SaveOnCreate>&) {}
DEFINE_TYPE(SaveOnCreate)

/// These scenes draw no picture, so the main camera has no fade to show while a scene changes.
void DrawNoFades(Platform::Scene& scene) {
    for (Platform::SceneObject* root : scene.RootObjects()) {
        if (auto* camera = root->GetComponent<MainCamera>()) {
            camera->renderFading = false;
        }
    }
}

// The scene takes ownership of the object. The returned reference stays good after the move,
// because only the owning pointer moves and not the object itself.
template <class T>
T& AddRemembered(Platform::Scene& scene, const std::string& name, int ID) {
    auto object = std::make_unique<Platform::SceneObject>();
    object->name = name;
    T& remember = object->AddComponent<T>();
    remember.constantID = ID;
    scene.AddRoot(std::move(object));
    return remember;
}

/// "Room" holds a hotspot, a movable crate whose presence is remembered, a renamed sign, a gate whose
/// collider starts off, and a lamp whose placement is kept local to a shelf; "Hall" is empty.
class LevelStorageTest : public Tovel::Testing::CoreTest {
protected:
    LevelStorageTest() {
        AddScene("Room", [](Platform::Scene& scene) {
            auto& door = AddRemembered<RememberHotspot>(scene, "Door", 10);
            door.Owner().AddComponent<Hotspot>();
            auto& crate = AddRemembered<RememberTransform>(scene, "Crate", 20);
            crate.saveScenePresence = true;
            AddRemembered<RememberName>(scene, "Sign", 30);
            auto& gate = AddRemembered<RememberCollider>(scene, "Gate", 40);
            // The collider added next is on by default, so finding it off after a start shows that
            // the start state was applied.
            gate.startState = Tovel_OnOff::Off;
            gate.Owner().AddComponent<Platform::BoxCollider>();
            auto& shelf = AddRemembered<RememberTransform>(scene, "Shelf", 50);
            auto& lamp = AddRemembered<RememberTransform>(scene, "Lamp", 51);
            lamp.saveParent = true;
            lamp.transformSpace = GlobalLocal::Local;
            // The lamp was added as a root and moves under the shelf here. Its stored position is
            // therefore relative to the shelf, and the shelf has to be restored too for the lamp
            // to stand in the right place.
            lamp.Owner().SetParent(&shelf.Owner());
            DrawNoFades(scene);
        });
        AddScene("Porch", [](Platform::Scene& scene) {
            AddRemembered<RememberName>(scene, "Bell", 60);
            auto saver = std::make_unique<Platform::SceneObject>();
            saver->name = "Early saver";
            saver->AddComponent<SaveOnCreate>();
            scene.AddRoot(std::move(saver));
            DrawNoFades(scene);
        });
        AddScene("Hall", DrawNoFades);
        // A blue dawn map the scene starts with, a red dusk one, and a sprite that follows the scene's.
        AddScene("Gallery", [](Platform::Scene& scene) {
            // The maps carry a plain ConstantID, which gives the stored scene record something to
            // name them by once the objects have been rebuilt.
            auto& dawn = AddRemembered<ConstantID>(scene, "Dawn", 70).Owner().AddComponent<TintMap>();
            dawn.colorModifier = {0, 0, 1, 1};
            auto& dusk = AddRemembered<ConstantID>(scene, "Dusk", 71).Owner().AddComponent<TintMap>();
            dusk.colorModifier = {1, 0, 0, 1};
            for (Platform::SceneObject* root : scene.RootObjects()) {
                if (auto* settings = root->GetComponent<SceneSettings>()) {
                    settings->tintMap = &dawn;
                }
            }
            auto figure = std::make_unique<Platform::SceneObject>();
            figure->name = "Figure";
            figure->AddComponent<Platform::SpriteRenderer>();
            figure->AddComponent<FollowTintMap>();
            scene.AddRoot(std::move(figure));
            DrawNoFades(scene);
        });
        runtime().SetLayerNames({"Default", "TransparentFX", "Ignore Raycast"});
    }

    // Looks an object up by its present name and returns null when there is none. A renamed sign
    // is found under its new name only. Call it again after a scene change, since the earlier
    // pointers belong to objects that are gone.
    template <class T>
    T* Find(const std::string& name) {
        // Disabled ones too: the gate's collider may be off.
        for (T* component : runtime().FindComponents<T>(true)) {
            if (component->Owner().name == name) {
                return component;
            }
        }
        return nullptr;
    }

    // Goes through the scene changer, so the scene being left is stored and the new one restored.
    // The three frames let the change finish before the active scene is checked.
    void Visit(const std::string& scene) {
        ASSERT_TRUE(KickStarter::sceneChanger()->ChangeScene(scene, true));
        Step(3);
        ASSERT_EQ(ActiveScene(), scene);
    }

    /// The changes every test makes to "Room" before leaving it.
    void ChangeRoom() {
        Find<Hotspot>("Door")->TurnOff();
        Find<RememberTransform>("Crate")->Owner().Destroy();
        Find<RememberName>("Sign")->Owner().name = "Sign (read)";
        Find<Platform::BoxCollider>("Gate")->SetEnabled(true);
        // With the shelf at (5, 0, 0) and the lamp at (0, 1, 0) relative to it, the lamp stands at
        // (5, 1, 0) in the world, which is the position checked later.
        Find<RememberTransform>("Shelf")->GetTransform().SetPosition({5, 0, 0});
        Find<RememberTransform>("Lamp")->GetTransform().SetLocalPosition({0, 1, 0});
    }

    void ExpectRoomAsChanged() {
        ASSERT_NE(Find<Hotspot>("Door"), nullptr);
        EXPECT_FALSE(Find<Hotspot>("Door")->IsOn());
        // The builder creates the crate on every opening, so its absence means that the restore
        // took it away again.
        EXPECT_EQ(Find<RememberTransform>("Crate"), nullptr) << "removed again at the frame's end";
        EXPECT_NE(Find<RememberName>("Sign (read)"), nullptr);
        EXPECT_TRUE(Find<Platform::BoxCollider>("Gate")->Enabled());
        EXPECT_TRUE(
            Platform::Math::Equal(Find<RememberTransform>("Lamp")->GetTransform().Position(), {5, 1, 0}))
            << "its parent is placed first, then it, relative to it";
    }
};

} // namespace

TEST_F(LevelStorageTest, AFirstVisitKeepsTheAuthoredStateAndTheStartStates) {
    Start("Room");
    // No record exists until the scene has been stored once, so there is nothing to restore yet.
    EXPECT_EQ(KickStarter::levelStorage()->GetLevelData(), nullptr);
    EXPECT_TRUE(Find<Hotspot>("Door")->IsOn());
    EXPECT_FALSE(Find<Platform::BoxCollider>("Gate")->Enabled()) << "the start state turns it off";
    EXPECT_NE(Find<RememberTransform>("Crate"), nullptr);
}

TEST_F(LevelStorageTest, LeavingAndComingBackRestoresEveryRememberedPart) {
    Start("Room");
    ChangeRoom();
    Visit("Hall");
    Visit("Room");
    ExpectRoomAsChanged();
    // Storing a scene again replaces its record in place.
    Visit("Hall");
    Visit("Room");
    ExpectRoomAsChanged();
    // One record for the room and one for the hall, although each was stored twice.
    EXPECT_EQ(KickStarter::levelStorage()->allLevelData.size(), 2u);
}

TEST_F(LevelStorageTest, AnObjectScheduledForDeletionIsNotStoredAsPresent) {
    Start("Room");
    // The frame has not moved on, so the crate still exists when the scene is stored. The record
    // must leave out its ID, 20, or the crate would come back on the next visit.
    KickStarter::sceneChanger()->ScheduleForDeletion(&Find<RememberTransform>("Crate")->Owner());
    KickStarter::levelStorage()->StoreCurrentLevelData();
    const SingleLevelData* stored = KickStarter::levelStorage()->GetLevelData();
    ASSERT_NE(stored, nullptr);
    for (const TransformData& entry : stored->allTransformData) {
        EXPECT_NE(entry.objectID, 20);
    }
}

TEST_F(LevelStorageTest, ASavePreventedComponentKeepsItsAuthoredStateAndItsFlag) {
    Start("Room");
    Find<Hotspot>("Door")->TurnOff();
    // The door is off when the scene is left, but its record must not say so. The prevention flag
    // itself is still stored, and the sign shows that the other components are not affected.
    Find<RememberHotspot>("Door")->SetSavePrevented(true);
    Find<RememberName>("Sign")->Owner().name = "Sign (read)";
    Visit("Hall");
    Visit("Room");
    EXPECT_TRUE(Find<Hotspot>("Door")->IsOn());
    EXPECT_TRUE(Find<RememberHotspot>("Door")->SavePrevented());
    EXPECT_NE(Find<RememberName>("Sign (read)"), nullptr) << "the others restore as usual";
}

TEST_F(LevelStorageTest, ASaveAskedForBeforeTheSceneIsRestoredWaitsForTheRestore) {
    Start("Hall");
    // The saver asks for an autosave on both visits to the porch, so the warning is expected
    // before each. On the second visit the bell is first built as "Bell" and then restored as
    // "Bell (rung)". A save taken at the moment of the request would hold the wrong name.
    fixture.log.Expect(Platform::LogLevel::Warning, "Delaying request to save");
    Visit("Porch");
    Find<RememberName>("Bell")->Owner().name = "Bell (rung)";
    Visit("Hall");
    fixture.log.Expect(Platform::LogLevel::Warning, "Delaying request to save");
    Visit("Porch");
    // The autosave holds the porch as restored, not as authored.
    std::optional<SaveFile> slot = SaveSystem::SaveFileHandler()->GetSaveFile(0, 0);
    ASSERT_TRUE(slot);
    Platform::FileRead read = SaveSystem::SaveFileHandler()->Load(*slot, false);
    std::optional<SaveFileText::Contents> saved = SaveFileText::Read(read.bytes);
    ASSERT_TRUE(saved);
    // Without this flag the test would pass even if the save held no entry for the bell, since the
    // check inside the loop would not run.
    bool found = false;
    for (const SingleLevelData& level : saved->levels) {
        for (const ScriptData& entry : level.allScriptData) {
            if (entry.objectID == 60) {
                found = true;
                EXPECT_EQ(Serializer::LoadScriptData<NameData>(entry.data)->newName, "Bell (rung)");
            }
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(LevelStorageTest, ResettingTheSceneForgetsItsRecord) {
    Start("Room");
    ChangeRoom();
    Visit("Hall");
    Visit("Room");
    // The room was restored as changed just before this. If its record outlived the reset, the
    // door would be off again and the crate missing.
    KickStarter::sceneChanger()->ResetCurrentScene();
    Step(3);
    EXPECT_TRUE(Find<Hotspot>("Door")->IsOn());
    EXPECT_NE(Find<RememberTransform>("Crate"), nullptr);
}

TEST_F(LevelStorageTest, TheScenesTintMapComesBackAndItsSpritesFollowIt) {
    Start("Gallery");
    KickStarter::sceneSettings()->SetTintMap(Find<TintMap>("Dusk"));
    Visit("Hall");
    Visit("Gallery");
    ASSERT_NE(KickStarter::sceneSettings()->tintMap.Get(), nullptr);
    EXPECT_EQ(KickStarter::sceneSettings()->tintMap->Owner().name, "Dusk");
    // The sprite takes its colour from the scene's map during a frame, so one more is run. Red can
    // only be the dusk map; the blue dawn map would mean that the scene fell back to its starting
    // one.
    Step();
    EXPECT_EQ(Find<Platform::SpriteRenderer>("Figure")->color, Platform::Color(1, 0, 0, 1));
}

TEST_F(LevelStorageTest, ACopyFromATemplateGetsAnIDThatNothingElseUses) {
    Start("Room");
    RememberTransform& crate = *Find<RememberTransform>("Crate");
    crate.linkedTemplateID = 20;
    KickStarter::levelStorage()->StoreCurrentLevelData();
    // A stored record of a scene not open now holds a higher ID.
    SingleLevelData other;
    other.sceneNumber = 9;
    other.sceneName = "Elsewhere";
    other.allScriptData.emplace_back(900, "");
    KickStarter::levelStorage()->allLevelData.push_back(other);
    RememberTransform& spawned = *Platform::Instantiate(crate.Owner()).GetComponent<RememberTransform>();
    spawned.OnSpawn();
    // The new ID is one above the highest in use anywhere, open scene or stored records. The room
    // goes up to 51 and the added record holds 900, which gives 901. The second copy has to count
    // the first and gets 902.
    EXPECT_EQ(spawned.constantID, 901);
    auto& second = *Platform::Instantiate(crate.Owner()).GetComponent<RememberTransform>();
    second.OnSpawn();
    EXPECT_EQ(second.constantID, 902);
}

namespace {

/// The same rooms, saved to the autosave slot and loaded back.
class SaveAndRestoreTest : public LevelStorageTest, public ::testing::WithParamInterface<bool> {
protected:
    SaveAndRestoreTest() {
        // The parameter chooses between threaded and direct saving, so every test of this class
        // runs in both modes.
        settings->saveWithThreading = GetParam();
        EventManager::OnFinishSaving->Subscribe([this](const SaveFile*) { ++saved; });
        EventManager::OnFinishLoading->Subscribe([this] { ++loaded; });
    }

    // Steps until the save is reported as finished, for at most 600 frames. With threading the
    // result may come some frames later, and yielding gives the writing thread time to run. The
    // count is compared with its earlier value, so a test may save more than once.
    void Save() {
        int before = saved;
        SaveSystem::SaveAutoSave();
        for (int frame = 0; frame < 600 && saved == before; ++frame) {
            Step();
            std::this_thread::yield();
        }
        ASSERT_EQ(saved, before + 1);
    }

    void Load() {
        ASSERT_TRUE(SaveSystem::LoadAutoSave());
        Step(3);
        // The count is absolute, so a test can call this helper only once.
        ASSERT_EQ(loaded, 1);
    }

    /// Undoes what `ChangeRoom` did, all but the removed crate.
    void UndoRoomChanges() {
        Find<Hotspot>("Door")->TurnOn();
        Find<RememberName>("Sign (read)")->Owner().name = "Sign";
        Find<Platform::BoxCollider>("Gate")->SetEnabled(false);
        Find<RememberTransform>("Shelf")->GetTransform().SetPosition({0, 0, 0});
    }

    int saved = 0;
    int loaded = 0;
};

} // namespace

TEST_P(SaveAndRestoreTest, ALoadInTheSameSceneBringsTheSavedStateBack) {
    Start("Room");
    ChangeRoom();
    // A frame passes so that the crate is really gone before the state is saved.
    Step();
    Save();
    UndoRoomChanges();
    Load();
    EXPECT_EQ(ActiveScene(), "Room");
    ExpectRoomAsChanged();
}

TEST_P(SaveAndRestoreTest, ALoadFromAnotherSceneOpensTheSavedOneAsSaved) {
    Start("Room");
    ChangeRoom();
    Step();
    Save();
    Visit("Hall");
    // Changes made after the save, stored on leaving, are gone once the save is loaded.
    KickStarter::levelStorage()->ClearAllLevelData();
    Load();
    EXPECT_EQ(ActiveScene(), "Room");
    ExpectRoomAsChanged();
}

// The tests run once with false and once with true. This covers the test below as well, since the
// framework pairs tests and parameters when the program starts.
INSTANTIATE_TEST_SUITE_P(ThreadedOrNot, SaveAndRestoreTest, ::testing::Bool());

TEST_P(SaveAndRestoreTest, QuittingAndLaunchingAgainBringsTheSavedSceneBack) {
    Start("Room");
    ChangeRoom();
    Step();
    Save();
    fixture.Relaunch();
    // A new run: the project's assets and layers are found again, and the game starts elsewhere.
    Resource::SetReferences(references.get());
    runtime().SetLayerNames({"Default", "TransparentFX", "Ignore Raycast"});
    // The load is counted by a new subscription, and Load wants exactly one, so none from before
    // the relaunch may still be active. Finished saves are not subscribed to again, so Save should
    // not be used from here on.
    EventManager::OnFinishLoading->Subscribe([this] { ++loaded; });
    Start("Hall");
    Load();
    EXPECT_EQ(ActiveScene(), "Room");
    ExpectRoomAsChanged();
}
