/*
 * Drives a player by touch and mouse in a walkable room with one hotspot, and checks the way from
 * a tap to the hotspot's action list. Tap feeds raw touches to the input device, Step lets the
 * game answer them, and event subscribers write each stage into notes, where the list adds its own
 * entry. Tests read the order of those notes together with the player's position and the hotspot
 * being walked to. Waiting loops stop at the wanted note or at a frame limit, so a walk that never
 * ends fails a check instead of hanging.
 */
#include "world/world_fixture.h"

#include "actions/action_list.h"
#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "interface/hotspots/hotspot.h"
#include "interface/hotspots/player_interaction.h"
#include "interface/input/player_input.h"
#include "interface/menus/menu.h"
#include "interface/menus/menu_element.h"
#include "interface/menus/menu_label.h"
#include "interface/player_menus.h"
#include "platform/input/input_service.h"
#include "platform/render/camera.h"
#include "platform/render/render_service.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "world/characters/marker.h"
#include "world/characters/player.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace Tovel::Testing {

/// A hotspot's list that only notes that it ran.
class NotingInteraction : public Interaction {
    DESCRIBED(NotingInteraction, Interaction)

public:
    void Interact() override { notes->push_back("list"); }
    // Points at the fixture's vector and has to be set before the list can run, since Interact
    // writes through it unchecked.
    std::vector<std::string>* notes = nullptr;
};

// No field is described: notes is wired up in code by the fixture.
void NotingInteraction::Describe(Platform::Type<NotingInteraction>&) {}
DEFINE_TYPE(NotingInteraction)

namespace {

/// A 1280 x 720 screen over a camera 10 units high: 72 pixels a unit, the origin at the centre.
Platform::Vector2 OnScreen(float x, float y) {
    // The hotspot at (3, 0) lands on pixel (856, 360). Pixel heights count upwards, so a negative
    // y lies in the lower half of the screen.
    return {640.0f + x * 72.0f, 360.0f + y * 72.0f};
}

class WalkToHotspotTest : public WorldTest {
protected:
    // The radio's area spans x 2 to 4 and y -1 to 1, and its marker lies below that at (3, -2).
    // The two are apart so that a tap on the radio and an arrival at the marker can be told from
    // each other. The player starts seven units to the left, which leaves time to interrupt the
    // walk.
    WalkToHotspotTest() {
        Platform::InputService::Install(runtime());
        settings->inputMethod = InputMethod::TouchScreen;
        settings->assumeInputsDefined = true;
        // With double taps off, a single tap is enough to use the hotspot.
        settings->doubleTapHotspots = false;
        StartWalkable({Box(-10, -5, 10, 5)}, {-4.0f, 0.0f, 0.0f});
        Platform::RenderService::Get().SetScreenSize({1280, 720});
        auto& view = Platform::SceneObject::Create("View");
        view.tag = "MainCamera";
        view.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        view.AddComponent<Platform::Camera>().orthographic = true;

        auto& marker = Platform::SceneObject::Create("RadioMarker");
        marker.GetTransform().SetPosition({3.0f, -2.0f, 0.0f});
        auto& object = Platform::SceneObject::Create("Radio");
        object.GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
        radio = &object.AddComponent<Hotspot>();
        radio->area = Platform::Shape2D::Box({2.0f, 2.0f});
        radio->provideUseInteraction = true;
        radio->walkToMarker = &marker.AddComponent<Marker>();
        auto& list = object.AddComponent<NotingInteraction>();
        list.notes = &notes;
        Button use;
        use.interaction = &list;
        use.playerAction = PlayerAction::WalkToMarker;
        // The vector keeps a copy, so tests that want another action or facing change
        // useButtons[0] and not this local.
        radio->useButtons.push_back(use);

        EventManager::OnHotspotSelect->Subscribe([this](Hotspot*) { notes.push_back("select"); });
        EventManager::OnHotspotDeselect->Subscribe([this](Hotspot*) { notes.push_back("deselect"); });
        EventManager::OnHotspotInteract->Subscribe(
            [this](Hotspot*, Button*) { notes.push_back("interact"); });
        EventManager::OnHotspotReach->Subscribe([this](Hotspot*, Button*) { notes.push_back("reach"); });
        EventManager::OnHotspotStopMovingTo->Subscribe([this](Hotspot*) { notes.push_back("stop"); });
        // The touch that started the scene cannot click into it: let its click delay run out.
        Step(30);
    }

    // Press and release each get a frame of their own. Fed together before one step, they would
    // both fall into the same frame and the game would have no frame with the finger down.
    void Tap(Platform::Vector2 at) {
        auto& device = *Platform::InputService::Current();
        device.Feed(Platform::InputEvent::Touch(Platform::InputEventKind::TouchDown, 1, at));
        Step();
        device.Feed(Platform::InputEvent::Touch(Platform::InputEventKind::TouchUp, 1, at));
        Step();
    }

    // Looks for the note at any place; tests that care about the order compare the whole vector.
    bool Noted(const std::string& note) const {
        return std::find(notes.begin(), notes.end(), note) != notes.end();
    }

    /// A band of buttons along the bottom fifth of the screen, over walkable floor; a point on it.
    Platform::Vector2 AddButtonBand() {
        auto band = std::make_unique<Menu>();
        band->title = "Buttons";
        band->appearType = AppearType::DuringGameplay;
        band->sizeType = Tovel_SizeType::Manual;
        // Sizes and positions are percentages, with heights counted from the top. A band 20 high
        // centred at 90 covers 80 to 100, which is pixels 0 to 144 from the bottom. The returned
        // point has a pixel height of 360 - 4 * 72 = 72, the middle of the band.
        band->manualSize = {100.0f, 20.0f};
        band->positionType = Tovel_PositionType::Manual;
        band->manualPosition = {50.0f, 90.0f};
        menuManager->menus.push_back(std::move(band));
        // Rebuilds from the whole list, so menus a test has added before this call come up as
        // well; the step gives them a frame to appear.
        KickStarter::playerMenus()->RebuildMenus(menuManager->menus);
        Step();
        return OnScreen(-1.0f, -4.0f);
    }

    Hotspot* radio = nullptr;
    std::vector<std::string> notes;
};

TEST_F(WalkToHotspotTest, TapWalksThePlayerToTheMarkerThenRunsTheList) {
    Tap(OnScreen(3.0f, 0.0f));
    EXPECT_EQ(KickStarter::playerInteraction()->GetHotspotMovingTo(), radio);
    EXPECT_NE(player->GetPath(), nullptr);
    for (int frame = 0; frame < 1200 && !Noted("list"); ++frame) {
        Step();
    }
    EXPECT_EQ(notes, (std::vector<std::string>{"select", "interact", "reach", "deselect", "list"}));
    Platform::Vector3 at = player->GetTransform().Position();
    EXPECT_LT(Platform::Math::Distance(at, Platform::Vector3(3.0f, -2.0f, 0.0f)), 0.5f);
    EXPECT_EQ(KickStarter::playerInteraction()->GetHotspotMovingTo(), nullptr);
}

// Ten frames put the player on the way before the second tap lands on bare floor at (-3, 3). The
// stop has to be complete at that moment, the waiting state before the interaction included, and
// the player then walks to the new point as for any floor tap.
TEST_F(WalkToHotspotTest, ASecondTapElsewhereCancelsTheWalkAndTheList) {
    Tap(OnScreen(3.0f, 0.0f));
    Step(10);
    Tap(OnScreen(-3.0f, 3.0f));
    EXPECT_TRUE(Noted("stop"));
    EXPECT_EQ(KickStarter::playerInteraction()->GetHotspotMovingTo(), nullptr);
    EXPECT_FALSE(KickStarter::playerInteraction()->InPreInteractionCutscene());
    WalkToEnd();
    EXPECT_FALSE(Noted("reach"));
    EXPECT_FALSE(Noted("list"));
    Platform::Vector3 at = player->GetTransform().Position();
    EXPECT_LT(Platform::Math::Distance(at, Platform::Vector3(-3.0f, 3.0f, 0.0f)), 0.5f);
}

// The list sits on the same object as the hotspot and goes with it. Whatever is waiting for the
// arrival must notice that and let go of its target; 300 frames give a leftover walk the chance to
// run the list after all.
TEST_F(WalkToHotspotTest, AHotspotDestroyedMidWalkEndsTheInteraction) {
    Tap(OnScreen(3.0f, 0.0f));
    Step(5);
    radio->Owner().Destroy();
    Step(300);
    EXPECT_FALSE(Noted("list"));
    EXPECT_EQ(KickStarter::playerInteraction()->GetHotspotMovingTo(), nullptr);
}

// With no direction open there is no walk to wait for, so no hotspot is being moved to even right
// after the tap. The interaction must go on from where the player stands, or it would never
// finish.
TEST_F(WalkToHotspotTest, APlayerLockedInEveryDirectionStaysButTheListRuns) {
    player->upMovementLocked = player->downMovementLocked = true;
    player->leftMovementLocked = player->rightMovementLocked = true;
    Platform::Vector3 start = player->GetTransform().Position();
    Tap(OnScreen(3.0f, 0.0f));
    EXPECT_EQ(KickStarter::playerInteraction()->GetHotspotMovingTo(), nullptr);
    for (int frame = 0; frame < 300 && !Noted("list"); ++frame) {
        Step();
    }
    EXPECT_TRUE(Noted("list"));
    EXPECT_TRUE(Platform::Math::Equal(player->GetTransform().Position(), start));
}

// From the player at (3, 0, 0) the first hotspot lies at (-2, 3, 0); on a flat screen the upward
// part drops out and left remains. The second lies at (0, 2, 5), and there the height drops out
// and leaves straight ahead along z.
TEST_F(WalkToHotspotTest, TurningToFaceAHotspotTurnsThePlayerAcrossTheScreenOrOverA3DFloor) {
    radio->useButtons[0].playerAction = PlayerAction::TurnToFace;
    struct Case {
        bool threeD;
        Platform::Vector3 hotspot;
        Platform::Vector3 facing;
    };
    // Up and to the left on a flat screen; ahead, and above the player's head, in 3D.
    const Case cases[] = {{false, {1.0f, 3.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}},
                          {true, {3.0f, 2.0f, 5.0f}, {0.0f, 0.0f, 1.0f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.threeD);
        settings->cameraPerspective = c.threeD ? CameraPerspective::ThreeD : CameraPerspective::TwoD;
        settings->movingTurning = c.threeD ? MovingTurning::WorldSpace : MovingTurning::Engine2D;
        // Without this the "list" of the first case would end the second one's wait before it
        // began.
        notes.clear();
        player->Teleport({3.0f, 0.0f, 0.0f});
        // Looking right is opposite to the first expected facing and square to the second, so
        // neither case passes without a real turn.
        player->SetLookDirection({1.0f, 0.0f, 0.0f}, true);
        radio->GetTransform().SetPosition(c.hotspot);
        // Called directly instead of by a tap, so the result does not depend on where the moved
        // hotspot appears on screen.
        KickStarter::playerInteraction()->UseHotspot(radio, -1);
        for (int frame = 0; frame < 300 && !Noted("list"); ++frame) {
            Step();
        }
        EXPECT_TRUE(Noted("list"));
        // A dot product of 0.95 allows about 18 degrees of error.
        EXPECT_GT(Platform::Math::Dot(player->TransformForward(), c.facing), 0.95f);
    }
}

// The hotspot is straight above the marker, and the player arrives walking to the right. Facing
// left can therefore come neither from looking at the hotspot nor from the walk itself.
TEST_F(WalkToHotspotTest, FacingAfterAWalkToAMarkerTakesTheMarkersFacing) {
    radio->useButtons[0].faceAfter = true;
    // Turned a quarter about z, a marker in a 2D scene faces left.
    radio->walkToMarker->GetTransform().SetRotation(Platform::Math::Euler({0.0f, 0.0f, 90.0f}));
    Tap(OnScreen(3.0f, 0.0f));
    for (int frame = 0; frame < 1200 && !Noted("list"); ++frame) {
        Step();
    }
    EXPECT_TRUE(Noted("list"));
    EXPECT_LT(player->TransformForward().x, -0.9f) << "the marker's way, not the hotspot's";
}

// The band covers walkable floor, so a tap that leaked through would give the player a path. The
// second half repeats the tap during a walk, where a leak would cancel it as a tap on bare floor
// does.
TEST_F(WalkToHotspotTest, ATapOnAMenuNeitherWalksThePlayerNorCancelsAWalk) {
    Platform::Vector2 onBand = AddButtonBand();
    Platform::Vector3 start = player->GetTransform().Position();

    Tap(onBand);
    EXPECT_TRUE(KickStarter::playerMenus()->IsMouseOverMenu());
    EXPECT_EQ(player->GetPath(), nullptr) << "the tap went to the menu, not the floor under it";
    Step(30);
    EXPECT_TRUE(Platform::Math::Equal(player->GetTransform().Position(), start));

    Tap(OnScreen(3.0f, 0.0f));
    Step(10);
    Tap(onBand);
    EXPECT_FALSE(Noted("stop")) << "a tap on a menu leaves the walk to the radio going";
    EXPECT_EQ(KickStarter::playerInteraction()->GetHotspotMovingTo(), radio);
    for (int frame = 0; frame < 1200 && !Noted("list"); ++frame) {
        Step();
    }
    EXPECT_TRUE(Noted("list"));
    Platform::Vector3 at = player->GetTransform().Position();
    EXPECT_LT(Platform::Math::Distance(at, Platform::Vector3(3.0f, -2.0f, 0.0f)), 0.5f);
}

// The pointer only moves and nothing is clicked, so hovering alone must turn the head. The target
// is the hotspot's own transform, not a copy of its position.
TEST_F(WalkToHotspotTest, ThePlayersHeadFollowsTheHotspotUnderThePointer) {
    settings->inputMethod = InputMethod::MouseAndKeyboard;
    settings->playerFacesHotspots = true;
    auto& device = *Platform::InputService::Current();
    device.Feed(Platform::InputEvent::MouseMoved(OnScreen(3.0f, 0.0f), {0.0f, 0.0f}));
    Step();
    EXPECT_EQ(player->headFacing, HeadFacing::Hotspot);
    EXPECT_EQ(player->headTurnTarget.Get(), &radio->GetTransform());
    device.Feed(Platform::InputEvent::MouseMoved(OnScreen(-3.0f, 3.0f), {0.0f, 0.0f}));
    Step();
    EXPECT_EQ(player->headFacing, HeadFacing::None) << "with nothing under the pointer the head is let go";
}

// The two drags are alike but for where they begin. The second proves that 40 pixels are enough to
// count as a drag, so the None of the first is owed to the menu.
TEST_F(WalkToHotspotTest, AFingerDraggedOnAMenuDoesNotSteerThePlayer) {
    settings->movementMethod = MovementMethod::Direct;
    Platform::Vector2 onBand = AddButtonBand();
    auto& device = *Platform::InputService::Current();
    auto drag = [&](Platform::Vector2 from) {
        device.Feed(Platform::InputEvent::Touch(Platform::InputEventKind::TouchDown, 1, from));
        Step();
        device.Feed(Platform::InputEvent::Touch(Platform::InputEventKind::TouchMove, 1,
                                                from + Platform::Vector2(40.0f, 0.0f)));
        Step();
        // Read while the finger is still down; the release and the 30 frames after it clear the
        // drag before the next one starts.
        DragState state = KickStarter::playerInput()->GetDragState();
        device.Feed(Platform::InputEvent::Touch(Platform::InputEventKind::TouchUp, 1, from));
        Step(30);
        return state;
    };
    EXPECT_EQ(drag(onBand), DragState::None);
    EXPECT_EQ(drag(OnScreen(-3.0f, 3.0f)), DragState::Player) << "off the menu the same drag steers";
}

TEST_F(WalkToHotspotTest, AHotspotLabelCanKeepNamingTheWalkUnderWay) {
    // Framework-drawn labels measure their texts in the pass's font.
    std::ifstream font("/usr/share/fonts/opentype/mplus/Mplus1-Regular.otf", std::ios::binary);
    std::stringstream bytes;
    bytes << font.rdbuf();
    fixture.files.WriteAtomic("content/fonts/Mplus1-Regular.otf", bytes.str());
    auto labels = std::make_unique<Menu>();
    labels->title = "Labels";
    labels->appearType = AppearType::DuringGameplay;
    // The two labels differ only in the pending setting. The loop order fixes their places: index
    // 0 is the plain label and index 1 the one that keeps naming the walk.
    for (bool pending : {false, true}) {
        auto label = std::make_unique<MenuLabel>();
        label->title = pending ? "Pending" : "Plain";
        label->labelType = Tovel_LabelType::Hotspot;
        label->updateIfEmpty = true;
        label->showPendingWhileMovingToHotspot = pending;
        labels->elements.push_back(std::move(label));
    }
    // Added before AddButtonBand, whose rebuild brings up both menus; the shown menu is looked up
    // only after that.
    menuManager->menus.push_back(std::move(labels));
    Platform::Vector2 onBand = AddButtonBand();
    Menu& shown = *PlayerMenus::GetMenuWithName("Labels");
    auto text = [&shown](int index) {
        return static_cast<MenuLabel&>(*shown.elements[index]).Text();
    };

    // After the first tap the walk is under way. The second leaves the pointer on the band without
    // cancelling it, so the labels can disagree.
    Tap(OnScreen(3.0f, 0.0f));
    Step(5);
    Tap(onBand);
    Step(2);
    ASSERT_EQ(KickStarter::playerInteraction()->GetHotspotMovingTo(), radio);
    EXPECT_EQ(text(0), "") << "over the menu no hotspot is pointed at";
    EXPECT_EQ(text(1), KickStarter::playerInteraction()->MovingToHotspotLabel());
    // Needed beside the check above, which two empty strings would also pass.
    EXPECT_NE(text(1), "");
}

} // namespace
} // namespace Tovel::Testing
