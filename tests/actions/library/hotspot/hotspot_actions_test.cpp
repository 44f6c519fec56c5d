/*
 * Checks the actions that switch, test and rename hotspots, using a radio with two use buttons and
 * a dial parented to it. The actions work directly on the hotspot's own state, so the tests read
 * the result from its fields or from IsOn. State left by one step is often the starting point of
 * the next, so the order within a test matters.
 */
#include "world/world_fixture.h"

#include "actions/library/hotspot/hotspot_actions.h"
#include "actions/library/variables/variable_actions.h"
#include "interface/hotspots/hotspot.h"
#include "interface/hotspots/player_interaction.h"
#include "platform/scene/scene_object.h"

#include <gtest/gtest.h>

using namespace Tovel;
using Tovel::Testing::Box;

namespace {

class HotspotActionsTest : public Tovel::Testing::WorldTest {
protected:
    void SetUp() override {
        StartWalkable({Box(-10, -5, 10, 5)}, {-5, 0, 0});
        Platform::SceneObject& object = Platform::SceneObject::Create("Radio");
        hotspot = &object.AddComponent<Hotspot>();
        hotspot->provideUseInteraction = true;
        // Two buttons make 0 and 1 the valid numbers, which the index tests rely on.
        hotspot->useButtons.resize(2);
        Platform::SceneObject& dial = Platform::SceneObject::Create("Dial");
        dial.SetParent(&object);
        child = &dial.AddComponent<Hotspot>();
    }

    Hotspot* hotspot = nullptr;
    Hotspot* child = nullptr;
};

TEST_F(HotspotActionsTest, EnableOrDisableReachesTheChildrenOnlyWhenAsked) {
    ActionHotspotEnable off;
    off.hotspot = hotspot;
    off.changeType = ChangeType::Disable;
    off.AssignValues(nullptr);
    EXPECT_EQ(off.Run(), 0.0f);
    EXPECT_FALSE(hotspot->IsOn());
    EXPECT_TRUE(child->IsOn());

    ActionHotspotEnable on;
    // The change type is left at its default, which switches the hotspot on.
    on.hotspot = hotspot;
    on.affectChildren = true;
    off.affectChildren = true;
    // The radio is already off, so this run matters for the dial alone, and both are then off
    // before the other action brings them back.
    off.Run();
    EXPECT_FALSE(child->IsOn());
    on.AssignValues(nullptr);
    on.Run();
    EXPECT_TRUE(hotspot->IsOn());
    EXPECT_TRUE(child->IsOn());
}

TEST_F(HotspotActionsTest, ChangeAndCheckInteractionByIndexWarnOutsideTheList) {
    ActionInteraction disable;
    disable.hotspot = hotspot;
    disable.changeType = ChangeType::Disable;
    // Numbers count from zero, so this is the second button.
    disable.number = 1;
    disable.AssignValues(nullptr);
    disable.Run();
    EXPECT_TRUE(hotspot->useButtons[1].isDisabled);
    EXPECT_FALSE(hotspot->useButtons[0].isDisabled);

    ActionInteractionCheck check;
    check.hotspot = hotspot;
    check.AssignValues(nullptr);
    // The number is still at its default, the first button, which was left enabled.
    EXPECT_TRUE(check.CheckCondition());
    check.number = 1;
    EXPECT_FALSE(check.CheckCondition());

    // One past the end and one below the start, so both bounds are tried. Changing and checking
    // each log their own warning, and the check then answers false.
    for (int bad : {2, -1}) {
        disable.number = bad;
        fixture.log.Expect(Platform::LogLevel::Warning, "Cannot change Hotspot Radio's Use button " +
                                                            std::to_string(bad) +
                                                            " because it doesn't exist!");
        disable.Run();
        check.number = bad;
        fixture.log.Expect(Platform::LogLevel::Warning, "Cannot check Hotspot Radio's Use button " +
                                                            std::to_string(bad) +
                                                            " because it doesn't exist!");
        EXPECT_FALSE(check.CheckCondition());
    }
}

TEST_F(HotspotActionsTest, ExamineIsEnabledOnlyWhereTheHotspotOffersALook) {
    ActionInteractionCheck check;
    check.hotspot = hotspot;
    check.interactionType = InteractionType::Examine;
    check.AssignValues(nullptr);
    // Examine needs two things: the hotspot must offer a look, and its look button must not be
    // disabled. Each is tried in turn.
    EXPECT_FALSE(check.CheckCondition());
    hotspot->provideLookInteraction = true;
    EXPECT_TRUE(check.CheckCondition());
    hotspot->lookButton.isDisabled = true;
    EXPECT_FALSE(check.CheckCondition());
}

TEST_F(HotspotActionsTest, RenameGivesTheHotspotItsNewLabelAndIgnoresAnEmptyOne) {
    ActionRename rename;
    rename.hotspot = hotspot;
    // A name outside ASCII has to come through unchanged.
    rename.newName = "ラジオ";
    rename.AssignValues(nullptr);
    rename.Run();
    EXPECT_EQ(hotspot->hotspotName, "ラジオ");
    rename.newName.clear();
    rename.AssignValues(nullptr);
    // An empty name counts as nothing to set, so the label given before stays.
    rename.Run();
    EXPECT_EQ(hotspot->hotspotName, "ラジオ");
}

} // namespace
