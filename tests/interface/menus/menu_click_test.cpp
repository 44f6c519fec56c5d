/*
 * Checks when a press on a menu element takes effect: on landing, on lifting, on each held frame,
 * or not at all during a cutscene. The fixture starts a touch-screen game with one "Pause" menu
 * holding a "Close" button, in a room whose state is a cutscene. Tests hand mouse states straight
 * to the player menus rather than going through real input, and read the outcome from the menu's
 * state, an input axis or a replacement hook component that records slots.
 */
#include "core/core_fixture.h"
#include "core/kick_starter.h"
#include "interface/input/player_input.h"
#include "interface/menu_system.h"
#include "interface/menus/menu.h"
#include "interface/menus/menu_button.h"
#include "interface/player_menus.h"
#include "platform/scene/scene_object.h"

#include <fstream>
#include <sstream>

namespace {

/// The game's hook, counting the presses each slot reports.
class HeldClicks : public Tovel::MenuSystem {
    DESCRIBED(HeldClicks, Tovel::MenuSystem)

public:
    void OnElementClick(Tovel::Menu*, Tovel::MenuElement*, int slot, int) override { slots.push_back(slot); }
    std::vector<int> slots;
};

// The type adds nothing to its description, but needs one to be created as a component.
void HeldClicks::Describe(Platform::Type<HeldClicks>&) {}
DEFINE_TYPE(HeldClicks)

using Tovel::KickStarter;
using Tovel::Menu;
using Tovel::MouseState;

class MenuClickTest : public Tovel::Testing::CoreTest {
protected:
    MenuClickTest() {
        // Framework-drawn menus measure their texts in the pass's font.
        std::ifstream font("/usr/share/fonts/opentype/mplus/Mplus1-Regular.otf", std::ios::binary);
        std::stringstream bytes;
        bytes << font.rdbuf();
        // The font has to be in the fixture's files before the room starts and menus are measured.
        fixture.files.WriteAtomic("content/fonts/Mplus1-Regular.otf", bytes.str());
        settings->inputMethod = Tovel::InputMethod::TouchScreen;
        settings->touchUpWhenPaused = true;
        auto menu = std::make_unique<Menu>();
        menu->title = "Pause";
        // The room has no player, so its state is a cutscene.
        menu->canClickInCutscene = true;
        auto close = std::make_unique<Tovel::MenuButton>();
        close->title = "Close";
        menu->elements.push_back(std::move(close));
        menuManager->menus.push_back(std::move(menu));
        AddScene("Room");
        Start("Room");
        // Messages logged while starting up are dropped, so that they do not count in the tests.
        fixture.log.Clear();
    }

    Menu& Pause() { return *Tovel::PlayerMenus::GetMenuWithName("Pause"); }
    Tovel::PlayerMenus& menus() { return *KickStarter::playerMenus(); }
};

TEST_F(MenuClickTest, UnderAFingerMenusActWhenItLiftsButSimulatedClicksActAtOnce) {
    Pause().TurnOn(false);
    Tovel::MenuElement* close = Pause().elements[0].get();
    // Close keeps its default click type, which turns its menu off, so the menu's state shows
    // whether a click was acted on.
    menus().CheckClick(&Pause(), close, 0, MouseState::SingleClick);
    EXPECT_TRUE(Pause().IsOn()) << "the landing finger does nothing";
    menus().CheckClick(&Pause(), close, 0, MouseState::LetGo);
    EXPECT_TRUE(Pause().IsOff()) << "the lifting finger clicks";

    Pause().TurnOn(false);
    menus().SimulateClick("Pause", "Close", 0);
    EXPECT_TRUE(Pause().IsOff()) << "a simulated click is delivered whatever the input";
}

TEST_F(MenuClickTest, AHeldButtonActsAgainEachFrameOnlyWhereItIsMadeTo) {
    Pause().TurnOn(false);
    auto& button = static_cast<Tovel::MenuButton&>(*Pause().elements[0]);
    // The standard hook component is destroyed at once, before its replacement is added, so that
    // presses are reported to HeldClicks.
    Platform::DestroyNow(KickStarter::menuSystem());
    auto& hooks = KickStarter::gameEngine()->AddComponent<HeldClicks>();
    button.buttonClickType = Tovel::Tovel_ButtonClickType::CustomScript;
    EXPECT_FALSE(menus().CheckContinuousClick(&Pause(), &button, 0, MouseState::HeldDown));
    EXPECT_TRUE(hooks.slots.empty()) << "a script button reports one press unless told otherwise";
    // This stays set for the axis case below as well.
    button.allowContinuousClick = true;
    EXPECT_TRUE(menus().CheckContinuousClick(&Pause(), &button, 0, MouseState::HeldDown));
    EXPECT_EQ(hooks.slots, std::vector<int>{0});

    // A simulated axis lasts a tenth of a second after each press: held, it never lapses.
    button.buttonClickType = Tovel::Tovel_ButtonClickType::SimulateInput;
    button.simulateInput = Tovel::SimulateInputType::Axis;
    button.inputAxis = "Horizontal";
    button.simulateValue = 0.5f;
    Tovel::PlayerInput& input = *KickStarter::playerInput();
    // Five frames of 0.05 s make 0.25 s, longer than one press lasts, so the axis still reads 0.5
    // only because each frame renews it. At the check 0.05 s have passed since the last press; the
    // further 0.2 s let it lapse.
    for (int frame = 0; frame < 5; frame++) {
        EXPECT_TRUE(menus().CheckContinuousClick(&Pause(), &button, 0, MouseState::HeldDown));
        fixture.Step(1, 0.05);
    }
    EXPECT_EQ(input.InputGetAxis("Horizontal"), 0.5f);
    fixture.Step(1, 0.2);
    EXPECT_EQ(input.InputGetAxis("Horizontal"), 0.0f) << "let go, the axis returns to rest";
}

} // namespace

TEST_F(MenuClickTest, InACutsceneOnlyMenusOfTheStoryAppearTypesTakeClicks) {
    using Tovel::AppearType;
    struct Case {
        AppearType type;
        bool clickable;
    };
    // The fixture sets canClickInCutscene to true, so the false rows show that the appear type
    // overrules the flag. A leftover true on a MouseOver menu therefore has no effect.
    for (auto [type, clickable] : {Case{AppearType::Manual, true}, Case{AppearType::DuringCutscene, true},
                                   Case{AppearType::WhenSpeechPlays, true},
                                   Case{AppearType::MouseOver, false}, Case{AppearType::OnHotspot, false}}) {
        Pause().appearType = type;
        EXPECT_EQ(Pause().ShowClickInCutscenesOption(), clickable) << static_cast<int>(type);
        EXPECT_EQ(Pause().CanClickInCutscenes(), clickable) << static_cast<int>(type);
        EXPECT_EQ(Pause().IsClickable(), clickable) << static_cast<int>(type);
    }
    Pause().appearType = AppearType::Manual;
    // The reverse case: the appear type allows clicks, but the flag refuses them. Offering the
    // choice depends on the type alone, while being clickable needs both.
    Pause().canClickInCutscene = false;
    EXPECT_TRUE(Pause().ShowClickInCutscenesOption()) << "the choice is offered whichever way it is set";
    EXPECT_FALSE(Pause().IsClickable());
}
