/*
 * Runs hotspots from the touch or mouse event through selection to the use button, and checks
 * labels, highlights, icons, vicinity detection and carried items along the way. The base fixture
 * places one usable hotspot, the radio, and logs select, interact and stop events in order, so
 * most tests feed input, step the game and compare that log. A derived fixture gives the radio a
 * second use and an interaction menu that opens on a tap. Input takes effect only as frames are
 * stepped, so the steps between events are part of each scenario.
 */
#include "actions/action_list.h"
#include "actions/action_parameter.h"
#include "actions/preset_parameters.h"
#include "core/state_handler.h"
#include "core/tovel_screen.h"
#include "data/inventory/inv_instance.h"
#include "data/inventory/inv_item.h"
#include "interface/cursor/cursor_icon.h"
#include "interface/hotspots/detect_hotspots.h"
#include "interface/hotspots/highlight.h"
#include "interface/hotspots/hotspot.h"
#include "interface/menus/menu.h"
#include "interface/menus/menu_interaction.h"
#include "interface/menus/menu_label.h"
#include "interface/player_menus.h"
#include "interface_fixture.h"
#include "platform/gui/gui_pass.h"
#include "platform/object/json.h"
#include "platform/render/image.h"
#include "platform/render/render_assets.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/runtime.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_service.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Testing::InterfaceFixture;

class HotspotTest : public InterfaceFixture {
protected:
    // Double tapping is switched off so that a single tap both selects and uses the radio. The box
    // is two units wide, which at 72 pixels a unit covers x from 712 to 856 and y from 288 to 432.
    // Its one use button points to an Interaction on the same object, and the button is stored as
    // a copy, so later changes go through useButtons.
    HotspotTest() {
        settings.doubleTapHotspots = false;
        auto& object = Platform::SceneObject::Create("Radio");
        object.layer = game.runtime().LayerFromName(settings.hotspotLayer);
        object.GetTransform().SetPosition({2.0f, 0.0f, 0.0f});
        hotspot = &object.AddComponent<Tovel::Hotspot>();
        hotspot->area = Platform::Shape2D::Box({2.0f, 2.0f});
        hotspot->provideUseInteraction = true;
        Tovel::Button use;
        use.interaction = &object.AddComponent<Tovel::Interaction>();
        hotspot->useButtons.push_back(use);
        Tovel::EventManager::OnHotspotSelect->Subscribe(this, &HotspotTest::Selected);
        Tovel::EventManager::OnHotspotInteract->Subscribe(this, &HotspotTest::Interacted);
        Tovel::EventManager::OnHotspotStopMovingTo->Subscribe(this, &HotspotTest::Stopped);
    }

    // The handlers log the object's name along with the event, so tests with several hotspots can
    // see which one was meant.
    void Selected(Tovel::Hotspot* h) { events.push_back("select " + h->Owner().name); }
    void Interacted(Tovel::Hotspot* h, Tovel::Button*) { events.push_back("interact " + h->Owner().name); }
    void Stopped(Tovel::Hotspot*) { events.push_back("stop"); }

    /// The hotspot's centre on a 1280 x 720 screen: 2 units right of a camera 10 units high.
    static constexpr Platform::Vector2 radioOnScreen{640.0f + 2.0f * 72.0f, 360.0f};

    Tovel::Hotspot* hotspot = nullptr;
    std::vector<std::string> events;
};

// After the use is over, neither an active hotspot nor one being walked to may remain, or the next
// tap would start from a stale target.
TEST_F(HotspotTest, TapSelectsAndUsesTheHotspotUnderTheFinger) {
    Tap(radioOnScreen);
    EXPECT_EQ(events, (std::vector<std::string>{"select Radio", "interact Radio"}));
    EXPECT_EQ(interaction->GetActiveHotspot(), nullptr);
    EXPECT_EQ(interaction->GetHotspotMovingTo(), nullptr);
}

// Where the settings ask it, a touch on a hotspot uses it when it lifts there undragged: a finger put down on
// it does nothing yet, and one that drags away from it before it lifts takes nothing.
TEST_F(HotspotTest, ATouchUpOnAHotspotUsesItWhereTheSettingsAskIt) {
    settings.touchUpInteractHotspots = true;
    TouchDown(radioOnScreen);
    game.Step();
    EXPECT_TRUE(events.empty()) << "nothing while the finger is down";
    TouchUp(radioOnScreen);
    game.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"select Radio", "interact Radio"}));

    events.clear();
    // Idle frames set the second touch apart from the first, so the two are not taken together.
    game.Step(30);
    TouchDown(radioOnScreen);
    game.Step();
    // 200 pixels to the left is x = 584, well outside the radio, whose left edge is at 712.
    Platform::Vector2 away{radioOnScreen.x - 200.0f, radioOnScreen.y};
    Device().Feed(Platform::InputEvent::Touch(Platform::InputEventKind::TouchMove, 1, away));
    game.Step();
    TouchUp(away);
    game.Step();
    EXPECT_TRUE(events.empty()) << "a drag begun on the hotspot takes nothing";
}

TEST_F(HotspotTest, AUseHandsTheHotspotToTheListsParameter) {
    Tovel::Interaction& list = *hotspot->useButtons[0].interaction.Get();
    list.useParameters = true;
    Tovel::ActionParameter object(3);
    object.parameterType = Tovel::ParameterType::SceneObject;
    Tovel::ActionParameter item(4);
    item.parameterType = Tovel::ParameterType::InventoryItem;
    // The item parameter starts at 9 so that the use can be seen to overwrite it: with no item in
    // hand it must become -1 and not keep its old value.
    item.intValue = 9;
    list.parameters = {object, item};
    // The button names the list's parameters by ID, not by place: 3 receives the hotspot's object
    // and 4 the item used on it.
    hotspot->useButtons[0].parameterID = 3;
    hotspot->useButtons[0].invParameterID = 4;
    Tap(radioOnScreen);
    ASSERT_NE(list.GetParameter(3), nullptr);
    EXPECT_EQ(list.GetParameter(3)->sceneObject.Get(), &hotspot->Owner());
    EXPECT_EQ(list.GetParameter(4)->intValue, -1) << "no item was used";
}

TEST_F(HotspotTest, APresetOnTheHotspotSetsItsUseListsParametersAsItIsUsed) {
    Tovel::Interaction& list = *hotspot->useButtons[0].interaction.Get();
    list.useParameters = true;
    Tovel::ActionParameter channel(0);
    channel.parameterType = Tovel::ParameterType::Integer;
    list.parameters = {channel};
    auto& preset = Platform::SceneObject::Create("Preset").AddComponent<Tovel::SetInteractionParameters>();
    preset.hotspot = hotspot;
    // The list received its copy of the parameter above, before the value was set. Only the
    // preset's copy holds 3, so finding 3 in the list after the tap shows that the preset was
    // applied.
    channel.intValue = 3;
    preset.initialGUIData.fromParameters = {channel};
    Tap(radioOnScreen);
    EXPECT_EQ(list.GetParameter(0)->intValue, 3);
}

TEST_F(HotspotTest, ThePickingAreaIsAuthoredAsAShape) {
    std::string error;
    ASSERT_TRUE(Platform::FromJson(*hotspot, R"({"area": {"kind": "Circle", "radius": 3}})", &error))
        << error;
    EXPECT_EQ(hotspot->area.kind, Platform::ShapeKind2D::Circle);
    // 2.5 units is 180 pixels, so the tap lands at x = 964. The fixture's box ends one unit out,
    // at 856, so a hit here can come only from the circle read from the JSON.
    Tap({radioOnScreen.x + 2.5f * 72.0f, radioOnScreen.y});
    EXPECT_EQ(events, (std::vector<std::string>{"select Radio", "interact Radio"}))
        << "2.5 units out, inside the circle";
}

TEST_F(HotspotTest, TapElsewhereAndTurnedOffHotspotsFindNothing) {
    Tap({100.0f, 100.0f});
    // The second tap is on the radio itself, so this time it is the switch and not the position
    // that keeps the log empty.
    hotspot->TurnOff();
    Tap(radioOnScreen);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(hotspot->IsOn());
    hotspot->TurnOn();
    EXPECT_TRUE(hotspot->IsOn());
}

// With no walk under way, stopping still has to clear the cutscene flag but must not raise the
// stop event, since listeners would hear the end of a walk that never began.
TEST_F(HotspotTest, StoppingWithNoWalkClearsTheInteractionSilently) {
    interaction->inPreInteractionCutscene = true;
    interaction->StopMovingToHotspot();
    EXPECT_FALSE(interaction->inPreInteractionCutscene);
    EXPECT_TRUE(events.empty());
}

TEST_F(HotspotTest, TheDefaultInteractionButtonUsesTheHotspotUnderTheFinger) {
    settings.interactionMethod = Tovel::Tovel_InteractionMethod::ChooseInteractionThenHotspot;
    settings.allowDefaultinteractions = true;
    // The finger is kept down so that the radio stays the active hotspot while the button is
    // simulated. In walk mode the touch alone selects but uses nothing; the button then runs the
    // use.
    TouchDown(radioOnScreen);
    game.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"select Radio"})) << "a tap in walk mode chooses nothing";
    input->SimulateInputButton("DefaultInteraction");
    game.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"select Radio", "interact Radio"}));
}

TEST_F(HotspotTest, TheFlashButtonFlashesTheHotspotsThatAreOnButNotTheSelectedOne) {
    settings.movementMethod = Tovel::MovementMethod::Direct;
    settings.doubleTapHotspots = true;
    auto& radioLight = hotspot->Owner().AddComponent<Tovel::Highlight>();
    hotspot->highlight = &radioLight;
    std::vector<Tovel::Highlight*> lights;
    // Builds two more hotspots, each with its own highlight. The second, the crate, is turned off,
    // so lights[0] should flash and lights[1] should not.
    for (const char* name : {"Door", "Crate"}) {
        auto& object = Platform::SceneObject::Create(name);
        object.layer = game.runtime().LayerFromName(settings.hotspotLayer);
        object.GetTransform().SetPosition({-3.0f, 2.0f, 0.0f});
        auto& other = object.AddComponent<Tovel::Hotspot>();
        other.highlight = &object.AddComponent<Tovel::Highlight>();
        lights.push_back(other.highlight.Get());
        if (lights.size() == 2) {
            other.TurnOff();
        }
    }
    TouchDown(radioOnScreen);
    game.Step();
    // The radio has to be selected before the button is pressed, otherwise its staying unlit at
    // the end would prove nothing about the selected hotspot.
    ASSERT_EQ(interaction->GetActiveHotspot(), hotspot);
    input->SimulateInputButton("FlashHotspots");
    game.Step();
    EXPECT_EQ(lights[0]->GetState(), Tovel::HighlightState::Flash);
    EXPECT_NE(lights[1]->GetState(), Tovel::HighlightState::Flash) << "a hotspot that is off stays dark";
    EXPECT_NE(radioLight.GetState(), Tovel::HighlightState::Flash) << "the selected one is lit already";
}

TEST_F(HotspotTest, ACanvasControlOverTheHotspotKeepsTheTapWhenCanvasClicksAlwaysBlock) {
    Platform::UiService::Get().SetScreenSize({1280.0f, 720.0f});
    Platform::SceneObject::Create("EventSystem").AddComponent<Platform::EventSystem>();
    auto& canvas = Platform::SceneObject::Create("Canvas");
    canvas.AddComponent<Platform::RectTransform>();
    canvas.AddComponent<Platform::Canvas>();
    auto& button = Platform::SceneObject::Create("Button");
    button.SetParent(&canvas, false);
    auto& rect = button.AddComponent<Platform::RectTransform>();
    // With anchors and pivot at the bottom left corner, the anchored position is in screen pixels.
    // Taking 50 off each axis centres the 100-pixel control on the radio, from (734, 310) to (834,
    // 410), so the tap hits both.
    rect.anchorMin = rect.anchorMax = rect.pivot = {0.0f, 0.0f};
    rect.anchoredPosition = radioOnScreen - Platform::Vector2(50.0f);
    rect.sizeDelta = {100.0f, 100.0f};
    button.AddComponent<Platform::UiImage>();

    settings.canvasUIClicksAlwaysBlocks = true;
    Tap(radioOnScreen);
    EXPECT_TRUE(events.empty()) << "the tap is the control's";
    // The same tap over the same control reaches the radio once the setting is off, so it was the
    // setting that kept it away. The idle frames keep it from counting as a double tap.
    settings.canvasUIClicksAlwaysBlocks = false;
    game.Step(30);
    Tap(radioOnScreen);
    EXPECT_EQ(events, (std::vector<std::string>{"select Radio", "interact Radio"}));
}

TEST_F(HotspotTest, AButtonIsLabelledByItsOwnIconAndTheName) {
    Tovel::CursorIcon listen;
    listen.id = 4;
    listen.label = "Listen to";
    Tovel::CursorIcon look;
    look.id = 7;
    look.label = "Look at";
    // The use button finds its icon through its own iconID, 4, while the look button is labelled
    // by the icon named in lookCursor_ID, 7. The prefix in front is what lets canBeLowerCase turn
    // "Radio" into "radio".
    cursors.cursorIcons = {listen, look};
    cursors.lookCursor_ID = 7;
    hotspot->useButtons[0].iconID = 4;
    hotspot->canBeLowerCase = true;
    EXPECT_EQ(hotspot->useButtons[0].GetFullLabel(hotspot, nullptr, 0), "Listen to radio");
    EXPECT_EQ(hotspot->lookButton.GetFullLabel(hotspot, nullptr, 0), "Look at radio");
    // A button that is not in the hotspot's lists gives an empty label, and so does a missing
    // hotspot; neither falls back to the name alone.
    EXPECT_EQ(Tovel::Button().GetFullLabel(hotspot, nullptr, 0), "") << "not one of the radio's";
    EXPECT_EQ(hotspot->useButtons[0].GetFullLabel(nullptr, nullptr, 0), "");
}

TEST_F(HotspotTest, AScriptSetsTheActiveHotspotWhereDetectionIsByScript) {
    settings.hotspotDetection = Tovel::HotspotDetection::CustomScript;
    hotspot->SetAsActive();
    EXPECT_EQ(interaction->GetActiveHotspot(), hotspot);
    hotspot->SetAsInactive();
    EXPECT_EQ(interaction->GetActiveHotspot(), nullptr);

    settings.hotspotDetection = Tovel::HotspotDetection::MouseOver;
    // The warning is expected before the call because under MouseOver the hotspot may not be set
    // by script.
    game.log.Expect(Platform::LogLevel::Warning, "must be set to 'Custom Script'");
    hotspot->SetAsActive();
}

TEST_F(HotspotTest, ButtonStateChangesOnlyWhenItDiffers) {
    int raised = 0;
    auto count = [&raised](Tovel::Hotspot*, Tovel::Button*, bool) {
        ++raised;
    };
    Tovel::EventManager::OnHotspotSetInteractionState->Subscribe(count);
    // The button starts enabled, so setting it to true changes nothing and raises nothing. Setting
    // it to false is the one real change.
    hotspot->SetButtonState(hotspot->useButtons[0], true);
    hotspot->SetButtonState(hotspot->useButtons[0], false);
    EXPECT_EQ(raised, 1);
    // The only use button is now disabled, so there is no first one to give: the search passes
    // over disabled buttons and ends in null.
    EXPECT_EQ(hotspot->GetFirstUseButton(), nullptr);
    // A button that belongs to no list of this hotspot raises no event, so the count stays at 1.
    Tovel::Button foreign;
    hotspot->SetButtonState(foreign, false);
    EXPECT_EQ(raised, 1);
}

TEST_F(HotspotTest, ScreenCentreWithoutAHotspotIsZero) {
    EXPECT_EQ(interaction->GetHotspotScreenCentre(), Platform::Vector2(0.0f));
    // Nothing is checked afterwards: the call only has to return with no hotspot active.
    interaction->HandleInteraction();
}

TEST_F(HotspotTest, UnhandledHotspotsMoveAsideButATurnedOffOneStaysOff) {
    // Layers are compared by index below: 0 is "Default", 1 is "Ignore Raycast" and 2 is
    // "DistantHotspot".
    game.runtime().SetLayerNames({"Default", "Ignore Raycast", "DistantHotspot"});
    hotspot->Owner().layer = 0;
    // No icon 4 is chosen by the cursor, so the radio counts as unhandled and moves to layer 2. It
    // is set aside there, not switched off.
    hotspot->useButtons[0].iconID = 4;
    EXPECT_FALSE(hotspot->UpdateUnhandledVisibility()) << "its use button has no icon the cursor chose";
    EXPECT_EQ(hotspot->Owner().layer, 2);
    hotspot->useButtons[0].iconID = -1;
    // The iconID no longer rules the radio out, but it is now off. The update must leave it on
    // layer 1 and not bring it back as a side effect of checking its uses.
    hotspot->TurnOff();
    EXPECT_FALSE(hotspot->UpdateUnhandledVisibility());
    EXPECT_EQ(hotspot->Owner().layer, 1);
    EXPECT_FALSE(hotspot->IsOn());
}

// The radio was never limited to a camera, so naming a different one must neither switch it off
// nor move it to another layer.
TEST_F(HotspotTest, ACameraLimitOnlyActsOnLimitedHotspots) {
    auto& other = Platform::SceneObject::Create("Other").AddComponent<Platform::Camera>();
    hotspot->LimitToActiveCamera(&other);
    EXPECT_TRUE(hotspot->IsOn());
    EXPECT_EQ(hotspot->Owner().layer, game.runtime().LayerFromName(settings.hotspotLayer));
}

TEST_F(HotspotTest, ProximityRaisesTheHighlightFloorNearTheIcon) {
    auto& light = hotspot->Owner().AddComponent<Tovel::Highlight>();
    // Called once before a highlight is assigned, to show that proximity copes with a hotspot that
    // has none.
    hotspot->SetProximity(true);
    hotspot->highlight = &light;
    settings.highlightProximityFactor = 1.0f;
    input->SetSimulatedCursorPosition(radioOnScreen);
    hotspot->SetProximity(true);
    // With the pointer exactly on the radio, closeness is 1 and the factor is 1, so the floor is 1
    // + 1 = 2. Without proximity it returns to 1, the unlit level.
    EXPECT_FLOAT_EQ(light.MinHighlight(), 2.0f);
    hotspot->SetProximity(false);
    EXPECT_FLOAT_EQ(light.MinHighlight(), 1.0f);

    // Closeness is measured against the diagonal of the screen's safe area: 600 x 800 gives 1000.
    Tovel::TovelScreen::Set({1280.0f, 720.0f}, {0.0f, 0.0f, 600.0f, 800.0f});
    input->SetSimulatedCursorPosition({radioOnScreen.x + 100.0f, radioOnScreen.y});
    // The pointer is 100 pixels away, which is 100 / 1000 = 0.1 of the diagonal. Closeness is
    // therefore 0.9, and the floor 1 + 0.9 = 1.9.
    hotspot->SetProximity(true);
    EXPECT_NEAR(light.MinHighlight(), 1.9f, 1e-3f);
}

TEST_F(HotspotTest, HighlightRisesOnceAndReversesWithoutAJump) {
    auto& light = hotspot->Owner().AddComponent<Tovel::Highlight>();
    light.HighlightOn();
    // Six steps of 0.025 add up to 0.15 seconds, which stops the rise partway. Calling HighlightOn
    // again then must not turn or restart it.
    game.Step(6, 0.025);
    light.HighlightOn();
    EXPECT_EQ(light.Direction(), 1);
    float before = light.highlight;
    light.HighlightOff();
    // The step is tiny on purpose: over 0.0001 seconds a fade hardly moves, so a larger difference
    // could only be a jump at the moment of turning round.
    game.Step(1, 0.0001);
    EXPECT_NEAR(light.highlight, before, 0.01f);
    EXPECT_EQ(light.Direction(), -1);
}

TEST_F(HotspotTest, CyclingSkipsDisabledUseButtonsAndWraps) {
    hotspot->useButtons.resize(3);
    hotspot->useButtons[1].isDisabled = true;
    // Of the uses 0, 1 and 2, the middle one is disabled. From 0 the next is therefore 2, and from
    // 2 it wraps to 0.
    EXPECT_EQ(hotspot->GetNextInteraction(0, 0), 2);
    EXPECT_EQ(hotspot->GetNextInteraction(2, 0), 0);
    // The second argument adds one inventory interaction after the three uses, at index 3, so
    // stepping back from 0 wraps to 3 and not to 2.
    EXPECT_EQ(hotspot->GetPreviousInteraction(0, 1), 3);
    EXPECT_EQ(hotspot->GetActiveInvButtonID(), -1);
}

TEST_F(HotspotTest, TheVicinityDetectorListsReachableHotspotsAndAnswersNoneWhenEmpty) {
    auto& carrier = Platform::SceneObject::Create("Detector");
    carrier.layer = game.runtime().LayerFromName(settings.deactivatedLayer);
    auto& detector = carrier.AddComponent<Tovel::DetectHotspots>();
    EXPECT_EQ(detector.GetSelected(), nullptr);
    // The trigger reports the same object again while it stays inside, so the detector must not
    // list it twice.
    detector.OnTriggerStay(hotspot->Owner());
    detector.OnTriggerStay(hotspot->Owner());
    EXPECT_EQ(detector.Hotspots().size(), 1u);
    EXPECT_EQ(detector.GetSelected(), hotspot);
    settings.hotspotsInVicinity = Tovel::HotspotsInVicinity::CycleMultiple;
    EXPECT_EQ(detector.GetSelected(), hotspot);
    // The detector is not told that the radio left. After the object is destroyed and a frame has
    // passed, the selection must come out null and not point at what is gone.
    hotspot->Owner().Destroy();
    game.Step();
    EXPECT_EQ(detector.GetSelected(), nullptr);
}

TEST_F(HotspotTest, CollectionListenersReplaceTheDetectorsListWhereverItIsBuiltOrRead) {
    auto& carrier = Platform::SceneObject::Create("Detector");
    carrier.layer = game.runtime().LayerFromName(settings.deactivatedLayer);
    auto& detector = carrier.AddComponent<Tovel::DetectHotspots>();
    auto& far = Platform::SceneObject::Create("Lamp");
    far.layer = hotspot->Owner().layer;
    // The lamp stands at 6 units and the radio at 2, both measured from the detector at the
    // origin. Without the listener the radio would be the nearest, so getting the lamp shows that
    // the filtered list is the one searched.
    far.GetTransform().SetPosition({6.0f, 0.0f, 0.0f});
    auto* lamp = &far.AddComponent<Tovel::Hotspot>();
    lamp->area = Platform::Shape2D::Box({1.0f, 1.0f});

    // The listener hides the radio while it is asked to; each ask is counted.
    bool hideRadio = true;
    int asked = 0;
    int token = Tovel::EventManager::OnModifyHotspotDetectorCollection->Subscribe(
        [&](Tovel::DetectHotspots* from, const std::vector<Tovel::Hotspot*>& listed) {
            EXPECT_EQ(from, &detector);
            ++asked;
            std::vector<Tovel::Hotspot*> kept;
            for (Tovel::Hotspot* each : listed) {
                if (!hideRadio || each != hotspot) {
                    kept.push_back(each);
                }
            }
            kept.push_back(nullptr); // a careless listener's gap is dropped
            return kept;
        });
    detector.OnTriggerStay(hotspot->Owner());
    detector.OnTriggerStay(far);
    EXPECT_EQ(detector.Hotspots().size(), 1u);
    EXPECT_EQ(detector.NearestHotspot(), lamp) << "the nearest is one the listener kept";
    EXPECT_EQ(detector.GetSelected(), lamp);
    int before = asked;
    detector.ForceRemoveHotspot(lamp);
    EXPECT_GT(asked, before) << "removing one asks too";
    EXPECT_TRUE(detector.Hotspots().empty());
    EXPECT_EQ(detector.GetSelected(), nullptr);

    // The radio is reported again now that the listener lets it through, so it can be listed and
    // selected.
    hideRadio = false;
    detector.OnTriggerStay(hotspot->Owner());
    EXPECT_EQ(detector.GetSelected(), hotspot);
    Tovel::EventManager::OnModifyHotspotDetectorCollection->Unsubscribe(token);
    before = asked;
    // The lamp was removed earlier and comes back beside the radio, which makes two. The unchanged
    // count of asks shows that the listener is really gone.
    detector.OnTriggerStay(far);
    EXPECT_EQ(detector.Hotspots().size(), 2u) << "without a listener the list stands";
    EXPECT_EQ(asked, before);
}

TEST_F(HotspotTest, ARightClickWithAnItemDeselectsItWithoutReachingTheHotspot) {
    auto item = std::make_shared<Tovel::InvItem>();
    item->id = 3;
    item->label = "Key";
    inventory.items.push_back(item);
    auto* runtimeInventory = Tovel::KickStarter::runtimeInventory();
    runtimeInventory->SelectItemByID(3, Tovel::SelectItemMode::Use, true);
    ASSERT_TRUE(Tovel::InvInstance::IsValid(runtimeInventory->SelectedInstance()));
    TouchDown(radioOnScreen);
    // A second finger put down while the first is held acts as the right click. It is fed straight
    // to the device with its own ID, 2, so it does not replace finger 1.
    Device().Feed(Platform::InputEvent::Touch(Platform::InputEventKind::TouchDown, 2, radioOnScreen));
    game.Step();
    EXPECT_FALSE(Tovel::InvInstance::IsValid(runtimeInventory->SelectedInstance()));
    // Only interactions are counted, because the first finger may still select the radio; what
    // matters is that the right click does not use it.
    EXPECT_EQ(std::count(events.begin(), events.end(), "interact Radio"), 0);
}

TEST_F(HotspotTest, UnderDragAndDropARightClickLeavesTheItemInHand) {
    // Dragging items makes a right click with one do nothing, whatever the authored choice.
    settings.inventoryDragDrop = true;
    settings.rightClickInventory = Tovel::RightClickInventory::DeselectsItem;
    auto item = std::make_shared<Tovel::InvItem>();
    item->id = 3;
    inventory.items.push_back(item);
    auto* runtimeInventory = Tovel::KickStarter::runtimeInventory();
    runtimeInventory->SelectItemByID(3, Tovel::SelectItemMode::Use, true);
    // Both fingers go down away from the radio, at (40, 680), so no hotspot can affect what
    // happens to the item.
    TouchDown({40.0f, 680.0f});
    Device().Feed(Platform::InputEvent::Touch(Platform::InputEventKind::TouchDown, 2, {40.0f, 680.0f}));
    game.Step();
    EXPECT_TRUE(Tovel::InvInstance::IsValid(runtimeInventory->SelectedInstance()));
}

TEST_F(HotspotTest, AMenuServingOneHotspotKeepsItsLabelWhileThePointerIsOnAnother) {
    // Framework-drawn labels measure their texts in the pass's font.
    std::ifstream font("/usr/share/fonts/opentype/mplus/Mplus1-Regular.otf", std::ios::binary);
    std::stringstream bytes;
    bytes << font.rdbuf();
    game.files.WriteAtomic("content/fonts/Mplus1-Regular.otf", bytes.str());
    settings.inputMethod = Tovel::InputMethod::MouseAndKeyboard;
    auto& clockObject = Platform::SceneObject::Create("Clock");
    clockObject.layer = hotspot->Owner().layer;
    clockObject.GetTransform().SetPosition({-2.0f, 0.0f, 0.0f});
    auto& clock = clockObject.AddComponent<Tovel::Hotspot>();
    clock.area = Platform::Shape2D::Box({2.0f, 2.0f});
    auto* menus = &Tovel::KickStarter::persistentEngine()->AddComponent<Tovel::PlayerMenus>();
    std::vector<std::unique_ptr<Tovel::Menu>> definitions;
    auto menu = std::make_unique<Tovel::Menu>();
    menu->title = "Name";
    // The menu shows itself for whichever hotspot is active, and its single label prints that
    // hotspot's name.
    menu->appearType = Tovel::AppearType::OnHotspot;
    auto label = std::make_unique<Tovel::MenuLabel>();
    label->labelType = Tovel::Tovel_LabelType::Hotspot;
    menu->elements.push_back(std::move(label));
    definitions.push_back(std::move(menu));
    menus->RebuildMenus(definitions);
    // The menu is looked up by its title after the rebuild, so the checks read the one that
    // PlayerMenus is running.
    Tovel::Menu& name = *Tovel::PlayerMenus::GetMenuWithName("Name");
    auto& shown = static_cast<Tovel::MenuLabel&>(*name.elements[0]);
    auto point = [this](Platform::Vector2 at) {
        Device().Feed(Platform::InputEvent::MouseMoved(at, {0.0f, 0.0f}));
        // Selected, labelled, then shown: the menu's words lag the pointer by a frame or two.
        game.Step(4);
    };
    point(radioOnScreen);
    ASSERT_EQ(shown.Text(), "Radio");
    // Ties the menu to the radio. The pointer then moves to the clock at x = 496, which becomes
    // the active hotspot while the label keeps the radio's name. Passing null unties the menu, and
    // the label follows the active hotspot again.
    name.SetHotspot(hotspot, nullptr);
    point({640.0f - 2.0f * 72.0f, 360.0f});
    ASSERT_EQ(interaction->GetActiveHotspot(), &clock);
    EXPECT_EQ(shown.Text(), "Radio") << "the menu is the radio's";
    name.SetHotspot(nullptr, nullptr);
    game.Step(2);
    EXPECT_EQ(shown.Text(), "Clock");
}

TEST_F(HotspotTest, AHighlightBrightensTheSpritesFromTheirOwnColourAndCallsItsEvents) {
    auto& object = hotspot->Owner();
    auto& sprite = object.AddComponent<Platform::SpriteRenderer>();
    // The colour is deliberately not white: the highlight multiplies the sprite's own colour, so
    // at full strength red goes from 0.4 to 0.8. Once the highlight is off it must return to 0.4,
    // which fails if the brightened colour is taken as the new base.
    sprite.color = Platform::Color(0.4f, 0.2f, 0.1f, 0.5f);
    auto& light = object.AddComponent<Tovel::Highlight>();
    light.callEvents = true;
    int ons = 0;
    int offs = 0;
    light.onHighlightOn.AddListener([&ons] { ons++; });
    light.onHighlightOff.AddListener([&offs] { offs++; });
    light.HighlightOnInstant();
    light._Update();
    EXPECT_FLOAT_EQ(sprite.color.r, 0.8f);
    EXPECT_FLOAT_EQ(sprite.color.a, 0.5f) << "the alpha is kept";
    light.HighlightOff();
    light.HighlightOffInstant();
    light._Update();
    EXPECT_FLOAT_EQ(sprite.color.r, 0.4f);
    light.HighlightOn();
    // The highlight was turned on twice and off twice, each time once gradually and once at once.
    // One event per direction shows that such a pair does not raise it twice.
    EXPECT_EQ(ons, 1);
    EXPECT_EQ(offs, 1);
}

TEST_F(HotspotTest, TheMainIconIsTheFirstEnabledUseIconAndIsKeptUntilReset) {
    hotspot->useButtons[0].iconID = 4;
    Tovel::Button second;
    second.iconID = 7;
    hotspot->useButtons.push_back(second);
    EXPECT_EQ(hotspot->GetMainIcon(), 4);
    // Disabling the button does not refresh the stored icon. Code that changes a hotspot's buttons
    // has to call ResetMainIcon before the next enabled icon, here 7, is found.
    hotspot->useButtons[0].isDisabled = true;
    EXPECT_EQ(hotspot->GetMainIcon(), 4) << "cached";
    hotspot->ResetMainIcon();
    EXPECT_EQ(hotspot->GetMainIcon(), 7);
}

} // namespace

namespace {

/// The radio with two uses, chosen from an interaction menu that opens when it is tapped.
class InteractionMenuTest : public HotspotTest {
protected:
    InteractionMenuTest() {
        settings.interactionMethod = Tovel::Tovel_InteractionMethod::ChooseHotspotThenInteraction;
        settings.seeInteractions = Tovel::SeeInteractions::ClickOnHotspot;
        menus = &Tovel::KickStarter::persistentEngine()->AddComponent<Tovel::PlayerMenus>();
        hotspot->useButtons[0].iconID = 1;
        // The second use is a copy of the first with another icon, so both run the same
        // interaction list and differ only by their icon IDs, 1 and 2.
        Tovel::Button listen = hotspot->useButtons[0];
        listen.iconID = 2;
        hotspot->useButtons.push_back(listen);
        auto menu = std::make_unique<Tovel::Menu>();
        menu->title = "Interaction";
        menu->appearType = Tovel::AppearType::OnInteraction;
        auto icons = std::make_unique<Tovel::MenuInteraction>();
        // An element without a fixed icon fills its slots from the hotspot the menu serves, so it
        // can offer both of the radio's uses.
        icons->fixedIcon = false;
        menu->elements.push_back(std::move(icons));
        definitions.push_back(std::move(menu));
        menus->RebuildMenus(definitions);
    }

    // Looks the menu up by its title on each call, so a test does not hold a reference across a
    // rebuild. It dereferences the result, so the menu must have been built first.
    Tovel::Menu& Icons() { return *Tovel::PlayerMenus::GetMenuWithName("Interaction"); }

    Tovel::PlayerMenus* menus = nullptr;
    std::vector<std::unique_ptr<Tovel::Menu>> definitions;
};

TEST_F(InteractionMenuTest, ATapOpensTheHotspotsMenuAndAnIconRunsItsButton) {
    Tap(radioOnScreen);
    game.Step(3);
    EXPECT_EQ(events, (std::vector<std::string>{"select Radio"})) << "a tap only offers the uses";
    ASSERT_TRUE(Icons().IsOn());
    EXPECT_EQ(Icons().TargetHotspot(), hotspot);
    // The 2 is an icon ID and not a slot: the two slots are 0 and 1, and the copied button is the
    // one with icon 2.
    interaction->ClickInteractionIcon(&Icons(), 2);
    EXPECT_EQ(events.back(), "interact Radio");
    game.Step(2);
    EXPECT_FALSE(Icons().IsOn()) << "the menu closes once an interaction is chosen";
}

TEST_F(InteractionMenuTest, TheMenuOffersTheHotspotsOwnIconsAndATapAwayClosesIt) {
    Tap(radioOnScreen);
    game.Step(3);
    ASSERT_TRUE(Icons().IsOn());
    auto& icons = static_cast<Tovel::MenuInteraction&>(*Icons().elements[0]);
    EXPECT_EQ(icons.GetNumSlots(), 2) << "one slot per use the radio offers";
    EXPECT_EQ(icons.GetIconIDAtSlot(0), 1);
    EXPECT_EQ(icons.GetIconIDAtSlot(1), 2);

    // Well after the first tap, so that this one is no double tap.
    game.Step(60);
    ASSERT_TRUE(Icons().IsOn()) << "the menu stays while nothing is tapped";
    Tap({40.0f, 680.0f});
    game.Step(2);
    EXPECT_FALSE(Icons().IsEnabled()) << "under a finger, a tap on nothing closes the menu";
}

TEST_F(InteractionMenuTest, WithInteractionsChosenOnReleaseTheLiftingFingerRunsTheIcon) {
    settings.clickUpInteractions = true;
    Tap(radioOnScreen);
    game.Step(3);
    ASSERT_TRUE(Icons().IsOn());
    // Hands the menu a release on slot 1 directly, in place of a finger lifted over the icon. With
    // clickUpInteractions on, the LetGo state is what runs the use.
    menus->CheckClick(&Icons(), Icons().elements[0].get(), 1, Tovel::MouseState::LetGo);
    EXPECT_EQ(events.back(), "interact Radio");
}

TEST_F(InteractionMenuTest, AHeldItemHidesHotspotsThatCannotTakeIt) {
    settings.autoDisableUnhandledHotspots = true;
    settings.inventoryInteractions = Tovel::InventoryInteractions::Multiple;
    auto item = std::make_shared<Tovel::InvItem>();
    item->id = 4;
    item->label = "Tape";
    inventory.items.push_back(item);
    auto* carried = Tovel::KickStarter::runtimeInventory();
    // The tape goes straight into the hand. The radio has no inventory button for item 4 yet, so
    // it is hidden from the finger and not even selected.
    carried->Add(4, 1, true);
    TouchDown(radioOnScreen);
    game.Step();
    EXPECT_TRUE(events.empty()) << "the radio takes no tape";
    TouchUp(radioOnScreen);
    game.Step();
    Tovel::Button takes;
    takes.invID = 4;
    hotspot->provideInvInteraction = true;
    hotspot->invButtons.push_back(takes);
    // The tape is selected again so that the second touch surely has it in hand. Now that a button
    // with invID 4 exists, the radio can be found, and the touch selects it without using it.
    carried->SelectItemByID(4);
    TouchDown(radioOnScreen);
    game.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"select Radio"}));
}

TEST_F(InteractionMenuTest, AnItemDraggedOntoAHotspotIsUsedOnItAndLetGo) {
    settings.inventoryDragDrop = true;
    // The drag begins where a tap would not let the item go.
    settings.inventoryDisableLeft = false;
    auto item = std::make_shared<Tovel::InvItem>();
    item->id = 4;
    item->label = "Tape";
    inventory.items.push_back(item);
    Tovel::Button takes;
    takes.invID = 4;
    takes.interaction = hotspot->useButtons[0].interaction;
    hotspot->provideInvInteraction = true;
    hotspot->invButtons.push_back(takes);
    auto* carried = Tovel::KickStarter::runtimeInventory();
    carried->Add(4, 1, true);
    ASSERT_TRUE(Tovel::InvInstance::IsValid(carried->SelectedInstance())) << "added to the hand";
    // Dragged from beside the radio, the finger lifts over it.
    TouchDown({300.0f, 360.0f});
    game.Step();
    Device().Feed(Platform::InputEvent::Touch(Platform::InputEventKind::TouchMove, 1, radioOnScreen));
    game.Step(2);
    TouchUp(radioOnScreen);
    game.Step(3);
    // The count must be exactly one: a release could otherwise use the tape both as a drop and as
    // a tap.
    EXPECT_EQ(std::count(events.begin(), events.end(), "interact Radio"), 1) << "the tape plays in the radio";
    EXPECT_FALSE(Tovel::InvInstance::IsValid(carried->SelectedInstance())) << "and leaves the hand";
}

TEST_F(HotspotTest, AWalkingCursorIsOverNoHotspotWhereAnIconIsChosenFirst) {
    Device().Feed(Platform::InputEvent::Touch(Platform::InputEventKind::TouchDown, 1, radioOnScreen));
    game.Step();
    EXPECT_TRUE(interaction->IsMouseOverHotspot());
    // The finger does not move from here on, so the answer changes only with the cursor's mode:
    // walking hides the radio, and choosing icon index 0 brings it back.
    settings.interactionMethod = Tovel::Tovel_InteractionMethod::ChooseInteractionThenHotspot;
    cursor->ResetSelectedCursor();
    ASSERT_TRUE(cursor->IsInWalkMode());
    EXPECT_FALSE(interaction->IsMouseOverHotspot()) << "the walk cursor points at the floor";
    cursor->SetSelectedCursor(0);
    EXPECT_TRUE(interaction->IsMouseOverHotspot());
}

TEST_F(InteractionMenuTest, TheHotspotsIconPlaysFromItsFirstFrameWhenSelectedAndAfterACutscene) {
    settings.hotspotIcon = Tovel::HotspotIcon::UseIcon;
    Tovel::CursorIcon icon;
    // ID 1 matches the radio's first use, so this is the icon shown for it. The frame starts at
    // 2.5 so that a restart can be seen.
    icon.id = 1;
    icon.isAnimated = true;
    icon.numFrames = 4;
    icon.numCols = 4;
    icon.frameIndex = 2.5f;
    cursors.cursorIcons.push_back(icon);
    // Refers to the entry inside the list, since the local icon was copied. The reference holds
    // only as long as nothing more is added to the vector.
    Tovel::CursorIcon& shown = cursors.cursorIcons.back();
    Tap(radioOnScreen);
    ASSERT_EQ(interaction->GetActiveHotspot(), hotspot);
    EXPECT_EQ(shown.frameIndex, 0.0f) << "selecting starts the icon again";

    shown.frameIndex = 2.5f;
    Tovel::StateHandler* state = Tovel::KickStarter::stateHandler();
    state->SetEnforceCutsceneMode(true);
    game.Step();
    // The animation is not touched when the cutscene begins, only on the return to gameplay.
    // Checking here keeps an early reset from passing for the later one.
    EXPECT_EQ(shown.frameIndex, 2.5f);
    state->SetEnforceCutsceneMode(false);
    game.Step();
    ASSERT_EQ(interaction->GetActiveHotspot(), hotspot);
    EXPECT_EQ(shown.frameIndex, 0.0f) << "the return to gameplay starts it again";
}

} // namespace
