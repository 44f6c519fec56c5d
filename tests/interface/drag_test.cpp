/*
 * Plays a touch through whole frames to check that a held finger grabs a crate, that lifting it
 * lets go, and that a crate turned off stays put. Grab and drop events are collected in order.
 */
#include "interface_fixture.h"
#include "platform/physics/collider.h"
#include "world/drag_base.h"

#include <string>
#include <vector>

namespace {

/// A crate on the hotspot layer, two units right of the camera, that a held finger can grab.
class DragTest : public Testing::InterfaceFixture {
protected:
    DragTest() {
        auto& object = Platform::SceneObject::Create("Crate");
        object.layer = game.runtime().LayerFromName(settings.hotspotLayer);
        object.GetTransform().SetPosition({2.0f, 0.0f, 0.0f});
        object.AddComponent<Platform::BoxCollider>();
        crate = &object.AddComponent<Tovel::DragBase>();
        Tovel::EventManager::OnGrabMoveable->Subscribe(
            [this](Tovel::DragBase*) { events.push_back("grab"); });
        Tovel::EventManager::OnDropMoveable->Subscribe(
            [this](Tovel::DragBase*) { events.push_back("drop"); });
    }

    // With 72 pixels to a unit, two units right of the centre is x = 640 + 144 = 784.
    static constexpr Platform::Vector2 crateOnScreen{640.0f + 2.0f * 72.0f, 360.0f};

    Tovel::DragBase* crate = nullptr;
    std::vector<std::string> events;
};

// The finger stays down for twelve frames, yet a single grab must be raised, not one for each
// frame.
TEST_F(DragTest, AHeldFingerGrabsTheCrateAndLiftingItLetsGo) {
    game.Step(2);
    TouchDown(crateOnScreen);
    game.Step(12);
    EXPECT_EQ(events, (std::vector<std::string>{"grab"}));
    EXPECT_TRUE(crate->IsHeld());
    EXPECT_TRUE(input->IsDragObjectHeld(crate));
    TouchUp(crateOnScreen);
    game.Step(2);
    EXPECT_EQ(events, (std::vector<std::string>{"grab", "drop"}));
    EXPECT_FALSE(input->IsDragObjectHeld());
}

TEST_F(DragTest, ATurnedOffCrateCannotBeGrabbedButKeepsItsSwitchWhenTurnedOffByLayer) {
    // The argument decides whether the crate's own switch goes off too. After TurnOff(false) the
    // switch still reads on; TurnOff(true) clears it, and then CanGrab refuses.
    crate->TurnOff(false);
    EXPECT_TRUE(crate->IsOn(false)) << "the layer alone does not switch it off";
    crate->TurnOff(true);
    EXPECT_FALSE(crate->CanGrab());
    game.Step(2);
    TouchDown(crateOnScreen);
    game.Step(12);
    EXPECT_TRUE(events.empty());
    crate->TurnOn();
    EXPECT_TRUE(crate->CanGrab());
}

} // namespace
