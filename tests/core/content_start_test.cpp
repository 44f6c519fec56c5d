/*
 * Runs the framework on a game described by YAML text in the runtime fixture's file store instead
 * of objects built in C++. The constructor registers types, writes the content and then installs
 * it, so a test body starts with both scenes in the build list. One test plays through a scene
 * change; the others write or remove files while the runtime lives and compare what Resource and
 * Platform::Resources hand back before and after.
 */
#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/references.h"
#include "core/managers/settings_manager.h"
#include "core/resource.h"
#include "core/scene_changer.h"
#include "core/state_handler.h"
#include "core/tovel_types.h"
#include "platform/assets/resources.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_types.h"
#include "platform/render/render_assets.h"
#include "platform/render/render_types.h"
#include "platform/scene/scene_object.h"
#include "support/runtime_fixture.h"

#include <gtest/gtest.h>

using namespace Tovel;

namespace {

/// A game written as content: the References asset, its eight managers, and two scenes.
class ContentStartTest : public ::testing::Test {
protected:
    ContentStartTest() {
        // The content names its types as text, such as `type: SettingsManager` or `KickStarter:
        // {}`, so the registry has to know them before anything is read.
        Platform::RegisterRenderTypes(Platform::TypeRegistry::Global());
        Platform::RegisterPhysicsTypes(Platform::TypeRegistry::Global());
        RegisterTovelTypes(Platform::TypeRegistry::Global());
        Write("References.yaml", R"(type: References
sceneManager: managers/scene
settingsManager: managers/settings
actionsManager: managers/actions
variablesManager: managers/variables
inventoryManager: managers/inventory
speechManager: managers/speech
cursorManager: managers/cursor
menuManager: managers/menu
)");
        // These managers need no fields, so their files are generated: "Scene" gives
        // managers/scene.yaml holding `type: SceneManager`. The lowered first letter has to match
        // the paths in References.yaml. Settings is written separately because it sets fields.
        for (const char* manager :
             {"Scene", "Actions", "Variables", "Inventory", "Speech", "Cursor", "Menu"}) {
            std::string lower = manager;
            lower[0] = static_cast<char>(std::tolower(lower[0]));
            Write("managers/" + lower + ".yaml", std::string("type: ") + manager + "Manager\n");
        }
        Write("managers/settings.yaml", R"(type: SettingsManager
movementMethod: None
referenceScenesInSave: Name
spawnPersistentEngineTemplate: false
)");
        // The hub lists the same components in the same order as AddGameEngine in the core
        // fixture, so a component added to one belongs in the other too.
        std::string scene = R"(- name: GameEngine
  KickStarter: {}
  MultiSceneChecker: {}
  SceneSettings: {}
  PlayerInput: {}
  PlayerInteraction: {}
  PlayerMovement: {}
  PlayerCursor: {}
  PlayerQTE: {}
  Dialog: {}
  MenuSystem: {}
  NavigationManager: {}
  ActionListManager: {}
  LocalVariables: {}
  MenuPreview: {}
  EventManager: {}
- name: MainCamera
  tag: MainCamera
  Camera: {}
  MainCamera: {}
)";
        Write("scenes/title.yaml", scene);
        Write("scenes/street.yaml", scene);
        Write("build.yaml", "- {index: 0, name: Title, path: scenes/title}\n- {index: 1, name: Street, path: "
                            "scenes/street}\n");
        EXPECT_TRUE(Platform::InstallContent(fixture.runtime()));
    }

    // Takes a path below content/. Tests also call it after installation, to make a resource
    // appear while the game is running.
    void Write(const std::string& path, std::string_view text) {
        fixture.files.WriteAtomic("content/" + path, text);
    }

    ::Testing::RuntimeFixture fixture;
};

} // namespace

TEST_F(ContentStartTest, TheGameStartsFromItsOwnReferencesAndChangesScene) {
    std::vector<std::string> seen;
    // Subscribed before the first load, otherwise "Title" would be missing from the list.
    EventManager::OnStartScene->Subscribe([&seen] { seen.push_back(SceneChanger::CurrentSceneName()); });
    fixture.runtime().Scenes().LoadScene("Title");
    fixture.Step();
    ASSERT_NE(KickStarter::settingsManager(), nullptr);
    EXPECT_EQ(KickStarter::settingsManager()->referenceScenesInSave, ChooseSceneBy::Name);
    ASSERT_NE(KickStarter::stateHandler(), nullptr);
    EXPECT_TRUE(KickStarter::stateHandler()->CanRun());
    ASSERT_TRUE(KickStarter::sceneChanger()->ChangeScene("Street", true));
    fixture.Step(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"Title", "Street"}));
}

TEST_F(ContentStartTest, PackagedResourcesLoadByNameOnceAndMissingOnesAreNull) {
    // These lookups find no file and give null. The same calls succeed once the files exist, so a
    // miss must not be remembered.
    EXPECT_EQ(Resource::DragCollider(), nullptr);
    EXPECT_EQ(Resource::EmptySlot(), nullptr);
    EXPECT_EQ(Resource::BackgroundImageUI(), nullptr);
    Write("DragCollider.yaml", "name: DragCollider\nBoxCollider: {isTrigger: true}\n");
    Write("EmptySlot.yaml", "type: Sprite\npixelsPerUnit: 16\n");
    Write("BackgroundImageUI.yaml", "name: BackgroundImageUI\n");
    Platform::Collider* collider = Resource::DragCollider();
    ASSERT_NE(collider, nullptr);
    EXPECT_TRUE(collider->isTrigger);
    // The second lookup returns the same pointer: a hit is kept, unlike a miss.
    EXPECT_EQ(Resource::DragCollider(), collider);
    ASSERT_NE(Resource::EmptySlot(), nullptr);
    EXPECT_EQ(Resource::EmptySlot()->pixelsPerUnit, 16.0f);
    ASSERT_NE(Resource::BackgroundImageUI(), nullptr);
    EXPECT_EQ(Resource::BackgroundImageUI()->name, "BackgroundImageUI");
}

TEST_F(ContentStartTest, WithoutPackagedReferencesTheFirstLoadedOnesServe) {
    // Both sources are cleared, the object Resource was given and the packaged file, so the next
    // lookup has nothing to return.
    Resource::SetReferences(nullptr);
    fixture.files.Remove("content/References.yaml");
    EXPECT_EQ(Resource::GetReferences(), nullptr);
    auto* loaded = Platform::Resources::Load<References>("managers/references");
    EXPECT_EQ(loaded, nullptr);
    Write("managers/references.yaml", "type: References\n");
    loaded = Platform::Resources::Load<References>("managers/references");
    ASSERT_NE(loaded, nullptr);
    // The asset came from another path than References.yaml, yet it now serves as the game's
    // references because it has been loaded.
    EXPECT_EQ(Resource::GetReferences(), loaded);
}
