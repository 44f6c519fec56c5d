/*
 * Exercises the actions that move, teleport, add, remove, hide, tag-check, tint and animate scene
 * objects, running them directly rather than through an action list. A test fills an action's
 * fields, calls AssignValues so that they take effect, then calls Run, where a non-zero result
 * asks for more time and zero lets the list go on. Timed effects are carried forward by stepping
 * the fixture's frames, or cut short with Skip. SetUp gives the tests a walkable area, a player
 * and a crate with a Moveable. Expected warnings are registered with the fixture's log before the
 * call that raises them.
 */
#include "core/managers/inventory_manager.h"
#include "data/inventory/inv_item.h"
#include "world/world_fixture.h"

#include "actions/library/inventory/inventory_actions.h"
#include "actions/library/object/object_actions.h"
#include "core/vund_game.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_assets.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "save/constant_id.h"
#include "save/remember/remember_transform.h"
#include "world/characters/char.h"
#include "world/characters/marker.h"
#include "world/characters/player.h"
#include "world/characters/shapeable.h"
#include "world/movables/moveable.h"
#include "world/visuals/limit_visibility.h"
#include "world/visuals/tint_map.h"

#include <gtest/gtest.h>

using namespace Tovel;
using Platform::Vector3;
using Tovel::Testing::Box;

namespace {

class ObjectActionsTest : public Tovel::Testing::WorldTest {
protected:
    // The player starts at (-5, 0, 0) and the crate at (1, 0, 0). The positions expected below are
    // worked out from these two points, so moving either one changes the results.
    void SetUp() override {
        StartWalkable({Box(-10, -5, 10, 5)}, {-5, 0, 0});
        crate = &Platform::SceneObject::Create("Crate");
        crate->GetTransform().SetPosition({1, 0, 0});
        moveable = &crate->AddComponent<Moveable>();
    }

    // Sets up a move by an offset, not to a point, that holds the list for the given seconds.
    // AssignValues comes last because it has to see the finished fields; nullptr stands for a list
    // without parameters.
    void TranslateBy(ActionTransform& action, Vector3 amount, float seconds) {
        action.linkedProp = moveable;
        action.transformType = TransformType::Translate;
        action.toBy = ToBy::By;
        action.newVector = amount;
        action.transitionTime = seconds;
        action.willWait = true;
        action.AssignValues(nullptr);
    }
    Vector3 CratePosition() { return crate->GetTransform().Position(); }

    // Plain pointers that own nothing. GoogleTest builds a new fixture for each test, so SetUp
    // fills them again every time.
    Platform::SceneObject* crate = nullptr;
    Moveable* moveable = nullptr;
};

// The target has to be fixed when the move starts. From x = 1 with an offset of -1 it is 0; after
// 30 frames of 1/60 s the crate is still on its way, and a Skip that added the offset to the
// current position would overshoot to below zero.
TEST_F(ObjectActionsTest, ARelativeMoveSkippedHalfWayLandsWhereItWasHeadingAndAFreshRunForgetsIt) {
    ActionTransform move;
    TranslateBy(move, {-1, 0, 0}, 1.0f);
    EXPECT_LT(move.Run(), 0.0f);
    fixture.Step(30, 1.0 / 60.0);
    move.Skip();
    Step();
    EXPECT_TRUE(Platform::Math::Equal(CratePosition(), Vector3(0, 0, 0))) << "exactly at zero, not past it";

    // The list runs the action afresh from where the crate now is.
    move.ResetLastResult();
    // Together with ResetLastResult this makes the next Run a first run again. The new target is
    // then 4 - 1 = 3; a target kept from the first run would pull the crate back to 0.
    move.isRunning = false;
    crate->GetTransform().SetPosition({4, 0, 0});
    EXPECT_LT(move.Run(), 0.0f);
    fixture.Step(10, 1.0 / 60.0);
    move.Skip();
    Step();
    EXPECT_TRUE(Platform::Math::Equal(CratePosition(), Vector3(3, 0, 0)));
}

TEST_F(ObjectActionsTest, ATimedMoveWaitsUntilTheObjectStops) {
    ActionTransform move;
    TranslateBy(move, {0, 2, 0}, 0.5f);
    EXPECT_LT(move.Run(), 0.0f);
    int frames = 0;
    // Run is polled once per frame, as a waiting list would do. The limit of 200 frames turns a
    // move that never ends into a failed check instead of a hang, and the lower bound of 20 below
    // shows that the action really waited.
    while (move.Run() != 0.0f && frames < 200) {
        Step();
        frames++;
    }
    EXPECT_GT(frames, 20);
    EXPECT_TRUE(Platform::Math::Equal(CratePosition(), Vector3(1, 2, 0)));
}

TEST_F(ObjectActionsTest, TeleportPlacesRelativeToThePlayerButNeverThePlayerRelativeToItself) {
    Platform::SceneObject& spot = Platform::SceneObject::Create("Spot");
    spot.GetTransform().SetPosition({2, 1, 0});
    Marker& marker = spot.AddComponent<Marker>();
    ActionTeleport toPlayer;
    toPlayer.obToMove = crate;
    toPlayer.teleporter = &marker;
    toPlayer.positionRelativeTo = PositionRelativeTo::RelativeToPlayer;
    toPlayer.AssignValues(nullptr);
    toPlayer.Run();
    // The marker's position is used as an offset from the player: (-5, 0, 0) + (2, 1, 0) = (-3, 1,
    // 0).
    EXPECT_TRUE(Platform::Math::Equal(CratePosition(), Vector3(-3, 1, 0)));

    ActionTeleport self;
    self.isPlayer = true;
    self.teleporter = &marker;
    self.positionRelativeTo = PositionRelativeTo::RelativeToPlayer;
    self.AssignValues(nullptr);
    self.Run();
    // For the player itself the relative setting is ignored and the marker counts as a plain
    // position. Adding it to the player's own place would have given (-3, 1, 0).
    EXPECT_TRUE(Platform::Math::Equal(player->GetTransform().Position(), Vector3(2, 1, 0)));
}

TEST_F(ObjectActionsTest, AddingAnObjectAlreadyInPlayWarnsAndRemovingNeverDeletesATemplate) {
    Platform::SceneObject& lamp = Platform::SceneObject::Create("Lamp");
    lamp.AddComponent<ConstantID>().constantID = 31;
    auto lampTemplate = Platform::MakeTemplate("Lamp");
    // The same constant ID as the lamp in the scene ties the template to that instance, which is
    // how an action given the template can find the object in play.
    lampTemplate->AddComponent<ConstantID>().constantID = 31;

    ActionInstantiate add;
    add.invAction = InvAction::Add;
    add.sceneObject = lampTemplate.get();
    add.AssignValues(nullptr);
    fixture.log.Expect(Platform::LogLevel::Warning, "Lamp cannot be instantiated, as it is already present");
    add.Run();
    // The count is one although the template carries a ConstantID too, so this search covers
    // objects in play and leaves templates out.
    EXPECT_EQ(runtime().FindComponents<ConstantID>().size(), 1u);

    ActionInstantiate remove;
    remove.invAction = InvAction::Remove;
    remove.sceneObject = lampTemplate.get();
    remove.AssignValues(nullptr);
    remove.Run();
    // A frame passes before the lookup, so that the removal has taken effect by the time the scene
    // is searched.
    Step();
    EXPECT_EQ(runtime().Find("Lamp"), nullptr) << "the scene's instance goes";
    EXPECT_NE(lampTemplate->GetComponent<ConstantID>(), nullptr) << "the template stays";

    add.AssignValues(nullptr);
    add.Run();
    EXPECT_NE(runtime().Find("Lamp"), nullptr) << "with none in play, a copy is made";

    ActionInstantiate swap;
    swap.invAction = InvAction::Replace;
    swap.sceneObject = lampTemplate.get();
    // No object here carries the ID 999, so the swap finds nothing to take out and ends in the
    // warning.
    swap.replaceConstantID = 999;
    swap.AssignValues(nullptr);
    fixture.log.Expect(Platform::LogLevel::Warning,
                       "Cannot perform swap because the object to remove was not found");
    swap.Run();
}

TEST_F(ObjectActionsTest, AnItemParameterAddsTheItemsLinkedTemplate) {
    auto lanternTemplate = Platform::MakeTemplate("Lantern");
    auto lantern = std::make_shared<InvItem>();
    lantern->id = 8;
    // The item holds a bare pointer to the template, so the local lanternTemplate must outlive the
    // run of the action.
    lantern->linkedTemplate = lanternTemplate.get();
    inventoryManager->items.push_back(lantern);
    Parameters parameters(1, ActionParameter(0));
    parameters[0].parameterType = ParameterType::InventoryItem;
    // The parameter's value is the item's ID, not its place in the inventory list: 8 leads to the
    // lantern, and from there to its linked template.
    parameters[0].intValue = 8;
    ActionInstantiate add;
    add.invAction = InvAction::Add;
    add.parameterID = 0;
    add.AssignValues(&parameters);
    add.Run();
    EXPECT_NE(runtime().Find("Lantern"), nullptr);
}

// Two runs of one action make two copies of a template numbered 40. If the copies kept that number
// they could not be told apart by ID, so each has to receive a fresh one.
TEST_F(ObjectActionsTest, CopiesOfALinkedTemplateEachGetAnIDOfTheirOwn) {
    auto bottleTemplate = Platform::MakeTemplate("Bottle");
    RememberTransform& remember = bottleTemplate->AddComponent<RememberTransform>();
    remember.constantID = 40;
    remember.linkedTemplateID = 40;
    ActionInstantiate add;
    add.invAction = InvAction::Add;
    add.sceneObject = bottleTemplate.get();
    add.AssignValues(nullptr);
    add.Run();
    add.Run();
    std::vector<int> ids;
    for (RememberTransform* copy : runtime().FindComponents<RememberTransform>()) {
        ids.push_back(copy->constantID);
    }
    // Stops the test unless there are two copies, since the checks below index both.
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_NE(ids[0], 40) << "never the template's own number";
    EXPECT_NE(ids[1], 40);
}

TEST_F(ObjectActionsTest, VisibilityOfALimitedObjectOnlyLocksItsLimit) {
    LimitVisibility& limit = crate->AddComponent<LimitVisibility>();
    ActionVisible hide;
    hide.obToAffect = crate;
    hide.visState = VisState::Invisible;
    hide.AssignValues(nullptr);
    hide.Run();
    // With a LimitVisibility present the action works through its lock, so the check reads the
    // lock rather than a renderer.
    EXPECT_TRUE(limit.isLockedOff);
}

TEST_F(ObjectActionsTest, TagChecksMatchWholeTagsOnly) {
    crate->tag = "Box";
    struct Case {
        const char* tags;
        bool matches;
    };
    // The list is split at semicolons and each piece is compared as a whole. "Boxes" and "Bo" both
    // overlap with "Box" and still fail, "Crate" is the object's name and not its tag, and a
    // trailing semicolon does no harm.
    for (Case c : {Case{"Box", true}, Case{"Boxes;Crate", false}, Case{"Ba;Box;", true}, Case{"Bo", false},
                   Case{"", false}}) {
        ActionTagCheck check;
        check.objectToCheck = crate;
        check.tagsToCheck = c.tags;
        check.AssignValues(nullptr);
        EXPECT_EQ(check.CheckCondition(), c.matches) << c.tags;
    }
}

TEST_F(ObjectActionsTest, ATimedIntensityChangeWaitsExactlyItsTime) {
    // Registered before the component is added, because the follower finds no tint map in this
    // scene and says so.
    fixture.log.Expect(Platform::LogLevel::Warning, "Crate cannot find Tint Map to follow!");
    FollowTintMap& follower = crate->AddComponent<FollowTintMap>();
    ActionTintMap dim;
    dim.followTintMap = &follower;
    dim.tintMapMethod = TintMapMethod::ChangeIntensity;
    dim.newIntensity = 0.5f;
    dim.isInstant = false;
    dim.timeToChange = 0.75f;
    dim.willWait = true;
    dim.AssignValues(nullptr);
    EXPECT_EQ(dim.Run(), 0.75f);
    // No frame is stepped between the two runs. The first one hands the whole 0.75 s to the caller
    // to wait out, and the second simply reports the end.
    EXPECT_EQ(dim.Run(), 0.0f);
    EXPECT_EQ(follower.TargetIntensity(), 0.5f);
}

TEST_F(ObjectActionsTest, ChangingAMaterialDrawsTheNewOneAtOnceAndLeavesTheOtherSlots) {
    Platform::MaterialAsset wood;
    Platform::MaterialAsset rust;
    Platform::MaterialAsset gold;
    auto& renderer = crate->AddComponent<Platform::MeshRenderer>();
    renderer.materials = {&wood, &rust};
    // Reading the materials here makes the renderer build its drawn list first, so the change has
    // to reach a list already in use, not just the saved slots.
    ASSERT_EQ(renderer.SharedMaterials().size(), 2u) << "drawn from content already";

    ActionChangeMaterial change;
    change.obToAffect = crate;
    change.materialIndex = 1;
    change.newMaterial = &gold;
    change.AssignValues(nullptr);
    EXPECT_EQ(change.Run(), 0.0f);
    EXPECT_EQ(renderer.SharedMaterials()[0].get(), wood.Shared().get());
    EXPECT_EQ(renderer.SharedMaterials()[1].get(), gold.Shared().get());
    EXPECT_EQ(renderer.materials[1].Get(), &gold) << "the slot is saved as the new material";

    // Index 2 equals the number of slots, so it is one past the last; the action must neither add
    // a slot nor write there.
    change.materialIndex = 2;
    change.AssignValues(nullptr);
    change.Run();
    EXPECT_EQ(renderer.SharedMaterials().size(), 2u) << "no slot past the end";
}

TEST_F(ObjectActionsTest, BlendShapesEaseThroughTheirGroupAndAnInstantChangeAppliesAtOnce) {
    Platform::SceneObject& face = Platform::SceneObject::Create("Face");
    Platform::MeshRenderer& mesh = face.AddComponent<Platform::MeshRenderer>();
    ShapeGroup mouth;
    mouth.ID = 3;
    mouth.shapeKeys.resize(2);
    mouth.shapeKeys[1].ID = 1;
    mouth.shapeKeys[1].index = 1;
    Shapeable& shapes = face.AddComponent<Shapeable>();
    shapes.shapeGroups.push_back(mouth);
    // push_back stored a copy of mouth, so the renderer is set on the copy that Shapeable holds.
    shapes.shapeGroups.back().smr = &mesh;

    ActionBlendShape open;
    open.shapeObject = &shapes;
    open.shapeGroupID = 3;
    open.shapeKeyID = 1;
    open.shapeValue = 80.0f;
    open.fadeTime = 0.5f;
    open.moveMethod = MoveMethod::Linear;
    open.willWait = true;
    open.AssignValues(nullptr);
    EXPECT_EQ(open.Run(), 0.5f);
    fixture.Step(15, 1.0 / 60.0);
    // After 15 frames, 0.25 s of the 0.5 s fade has gone, so a linear fade towards 80 is near 40.
    // The wide bounds allow for a frame more or less.
    EXPECT_GT(mesh.BlendShapeWeight(1), 20.0f);
    EXPECT_LT(mesh.BlendShapeWeight(1), 60.0f);
    fixture.Step(30, 1.0 / 60.0);
    EXPECT_FLOAT_EQ(mesh.BlendShapeWeight(1), 80.0f);
    EXPECT_EQ(shapes.GetGroup(3)->GetActiveKeyID(), 1);

    shapes.Change(0, 40.0f, 0.0f);
    EXPECT_FLOAT_EQ(mesh.BlendShapeWeight(0), 40.0f) << "no time: at once, never a division by zero";
    // The lowest gap is filled whatever the order of the list: 0 and 1 taken gives 2, while 0 and
    // 2 taken gives 1.
    EXPECT_EQ(LowestUnusedID({1, 0}), 2);
    EXPECT_EQ(LowestUnusedID({2, 0}), 1);
}

TEST_F(ObjectActionsTest, AnimateMakesItsOwnEngineAndEasesABlendShapeThroughIt) {
    Platform::SceneObject& face = Platform::SceneObject::Create("Face");
    Platform::MeshRenderer& mesh = face.AddComponent<Platform::MeshRenderer>();
    Shapeable& shapes = face.AddComponent<Shapeable>();
    ActionAnim blink;
    blink.method = AnimMethod::BlendShape;
    blink.shapeObject = &shapes;
    blink.shapeKey = 2;
    blink.shapeValue = 100.0f;
    blink.fadeTime = 0.2f;
    blink.willWait = true;
    blink.AssignValues(nullptr);
    EXPECT_EQ(blink.Run(), 0.2f);
    blink.Skip();
    // No frame has been stepped since Run, so the full weight comes from Skip alone and not from
    // the fade.
    EXPECT_FLOAT_EQ(mesh.BlendShapeWeight(2), 100.0f);

    ActionAnim unknown;
    unknown.animationEngine = AnimationEngine::Custom;
    unknown.customClassName = "NoSuchEngine";
    unknown.AssignValues(nullptr);
    fixture.log.Expect(Platform::LogLevel::Warning, "Could not create animation engine!");
    // With no engine to work with, the action returns zero, so a list goes on instead of waiting.
    EXPECT_EQ(unknown.Run(), 0.0f);
}

} // namespace
