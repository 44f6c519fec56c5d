#include "actions/action_list.h"
#include "interface/hotspots/hotspot.h"
#include "interface_fixture.h"
#include "platform/scene/runtime.h"

#include <string>
#include <vector>

namespace {

using Testing::InterfaceFixture;

class HotspotTest : public InterfaceFixture {
protected:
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

    void Selected(Tovel::Hotspot* h) { events.push_back("select " + h->Owner().name); }
    void Interacted(Tovel::Hotspot* h, Tovel::Button*) { events.push_back("interact " + h->Owner().name); }
    void Stopped(Tovel::Hotspot*) { events.push_back("stop"); }

    /// The hotspot's centre on a 1280 x 720 screen: 2 units right of a camera 10 units high.
    static constexpr Platform::Vector2 radioOnScreen{640.0f + 2.0f * 72.0f, 360.0f};

    Tovel::Hotspot* hotspot = nullptr;
    std::vector<std::string> events;
};

TEST_F(HotspotTest, TapSelectsAndUsesTheHotspotUnderTheFinger) {
    Tap(radioOnScreen);
    EXPECT_EQ(events, (std::vector<std::string>{"select Radio", "interact Radio"}));
    EXPECT_EQ(interaction->GetActiveHotspot(), nullptr);
    EXPECT_EQ(interaction->GetHotspotMovingTo(), nullptr);
}

TEST_F(HotspotTest, TapElsewhereAndTurnedOffHotspotsFindNothing) {
    Tap({100.0f, 100.0f});
    hotspot->TurnOff();
    Tap(radioOnScreen);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(hotspot->IsOn());
    hotspot->TurnOn();
    EXPECT_TRUE(hotspot->IsOn());
}

TEST_F(HotspotTest, StoppingWithNoWalkClearsTheInteractionSilently) {
    interaction->inPreInteractionCutscene = true;
    interaction->StopMovingToHotspot();
    EXPECT_FALSE(interaction->inPreInteractionCutscene);
    EXPECT_TRUE(events.empty());
}

TEST_F(HotspotTest, ButtonStateChangesOnlyWhenItDiffers) {
    int raised = 0;
    auto count = [&raised](Tovel::Hotspot*, Tovel::Button*, bool) {
        ++raised;
    };
    Tovel::EventManager::OnHotspotSetInteractionState->Subscribe(count);
    hotspot->SetButtonState(hotspot->useButtons[0], true);
    hotspot->SetButtonState(hotspot->useButtons[0], false);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(hotspot->GetFirstUseButton(), nullptr);
    Tovel::Button foreign;
    hotspot->SetButtonState(foreign, false);
    EXPECT_EQ(raised, 1);
}

TEST_F(HotspotTest, ScreenCentreWithoutAHotspotIsZero) {
    EXPECT_EQ(interaction->GetHotspotScreenCentre(), Platform::Vector2(0.0f));
    interaction->HandleInteraction();
}

} // namespace
