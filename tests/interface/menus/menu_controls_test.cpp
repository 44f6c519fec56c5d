/*
 * Checks how single menu controls turn clicks, keys and pointer positions into values and shown
 * text. Sliders, timers and text boxes are tested as bare objects, while cycles and toggles are
 * placed in a built menu because their clicks are given one. The edge cases are mostly the empty
 * ones: no options, no size, no range, no conversation and no text.
 */
#include "interface/menus/menu_fixture.h"

#include "data/runtime_languages.h"
#include "interface/input/player_input.h"
#include "interface/menus/menu_cycle.h"
#include "interface/menus/menu_input.h"
#include "interface/menus/menu_slider.h"
#include "interface/menus/menu_timer.h"
#include "interface/menus/menu_toggle.h"

namespace {

using Tovel::MenuSlider;
using Tovel::MouseState;

class MenuControlsTest : public Testing::MenuFixture {
protected:
    // The element is moved into the menu, so callers reach it through the returned menu and not
    // through their own pointer.
    Tovel::Menu& Holding(std::unique_ptr<Tovel::MenuElement> element) {
        auto menu = Testing::MakeMenu("Options");
        menu->elements.push_back(std::move(element));
        std::vector<std::unique_ptr<Tovel::Menu>> list;
        list.push_back(std::move(menu));
        Build(std::move(list));
        Tovel::Menu& built = *Tovel::PlayerMenus::GetMenuWithName("Options");
        built.TurnOn(false);
        return built;
    }
};

TEST_F(MenuControlsTest, ASliderSnapsToItsStepsAndKeysMoveItByAtLeastOneStep) {
    MenuSlider slider;
    slider.numberOfSteps = 4;
    slider.sizeType = Tovel::Tovel_SizeType::AbsolutePixels;
    slider.relativeRect = {0.0f, 0.0f, 200.0f, 20.0f};
    struct Case {
        float pointer;
        float expected;
    };
    // The bar is the right half; 4 steps snap half to even.
    for (Case c : {Case{137.5f, 0.5f}, Case{112.5f, 0.0f}, Case{100.0f, 0.0f}, Case{300.0f, 1.0f}}) {
        // The bar runs from 100 to 200. Pointer 137.5 is 0.375 along, or 1.5 steps, which rounds
        // to 2 and gives 0.5; 112.5 is 0.5 steps, which rounds to 0. Pointer 300 is held to the
        // end, 1.
        slider.Change(c.pointer);
        EXPECT_FLOAT_EQ(slider.amount, c.expected) << c.pointer;
    }
    slider.Change(100.0f);
    EXPECT_TRUE(slider.KeyboardControl({1.0f, 0.0f}));
    EXPECT_FLOAT_EQ(slider.amount, 0.25f) << "a key moves one step, never snapping back";
    EXPECT_FALSE(slider.KeyboardControl({0.0f, 1.0f})) << "up does not move a horizontal slider";
    // Without steps a key press moves the slider by 0.02, from 0.25 to 0.23.
    slider.numberOfSteps = 0;
    slider.KeyboardControl({-1.0f, 0.0f});
    EXPECT_FLOAT_EQ(slider.amount, 0.23f);

    slider.relativeRect = {};
    slider.Change(5.0f);
    EXPECT_FLOAT_EQ(slider.amount, 0.23f) << "a slider of no size ignores the pointer";
    // With equal ends, the position in the range would be zero divided by zero, so a fixed 0 is
    // expected.
    slider.minValue = slider.maxValue = 3.0f;
    slider.amount = 3.0f;
    slider.CalculateValue();
    EXPECT_FLOAT_EQ(slider.VisualAmount(), 0.0f) << "an empty range reads as its start";
}

TEST_F(MenuControlsTest, ACycleWrapsBothWaysAndACycleWithoutOptionsDoesNothing) {
    auto cycle = std::make_unique<Tovel::MenuCycle>();
    cycle->optionsArray = {"Low", "Mid", "High"};
    cycle->rightClickGoesBack = true;
    cycle->selected = 2;
    Tovel::Menu& menu = Holding(std::move(cycle));
    auto& shown = static_cast<Tovel::MenuCycle&>(*menu.elements[0]);
    // From the last of three options the cycle goes on to 0, and the right click goes back from 0
    // to 2.
    shown.ProcessClick(&menu, 0, MouseState::SingleClick);
    EXPECT_EQ(shown.selected, 0);
    shown.ProcessClick(&menu, 0, MouseState::RightClick);
    EXPECT_EQ(shown.selected, 2);
    EXPECT_EQ(shown.GetLabel(0, 0), "Cycle : High");

    shown.selected = 7;
    EXPECT_EQ(shown.GetLabel(0, 0), "Cycle : ") << "a choice outside the options shows none";
    shown.ProcessClick(&menu, 0, MouseState::SingleClick);
    EXPECT_EQ(shown.selected, 0);
    shown.optionsArray.clear();
    EXPECT_FALSE(shown.ProcessClick(&menu, 0, MouseState::SingleClick));
    // Nothing is checked afterwards: drawing must simply cope with an empty list.
    shown.PreDisplay(0, 0, false);
}

TEST_F(MenuControlsTest, AToggleFlipsAndShowsItsState) {
    Tovel::Menu& menu = Holding(std::make_unique<Tovel::MenuToggle>());
    auto& toggle = static_cast<Tovel::MenuToggle&>(*menu.elements[0]);
    EXPECT_EQ(toggle.GetLabel(0, 0), "Toggle : Off");
    toggle.ProcessClick(&menu, 0, MouseState::SingleClick);
    EXPECT_TRUE(toggle.isOn);
    EXPECT_EQ(toggle.GetLabel(0, 0), "Toggle : On");
    toggle.label.clear();
    // The shown text is cached, so a label changed directly needs this to take effect.
    toggle.ClearCache();
    EXPECT_EQ(toggle.GetLabel(0, 0), "On") << "no separator without a label";
}

TEST_F(MenuControlsTest, AnInvertedTimerShowsTheRestAndAConversationTimerWithoutOneIsEmpty) {
    Tovel::MenuTimer timer;
    timer.PreDisplay(0, 0, false);
    EXPECT_FLOAT_EQ(timer.ShownProgress(), 0.0f) << "no conversation counts as untimed";
    timer.doInvert = true;
    timer.PreDisplay(0, 0, false);
    EXPECT_FLOAT_EQ(timer.ShownProgress(), 1.0f);
    timer.smoothingFactor = 0.5f;
    // The plain value is 0 and is shown inverted as 1. Blending the shown 1 halfway towards 0
    // would give 0.5 instead.
    timer.PreDisplay(0, 0, false);
    EXPECT_FLOAT_EQ(timer.ShownProgress(), 1.0f) << "smoothing works on the plain value, not the shown one";
}

TEST_F(MenuControlsTest, ATextBoxTakesKeysByItsKind) {
    Tovel::MenuInput box;
    box.label.clear();
    box.CheckForInput("Backspace", "", false, "");
    EXPECT_EQ(box.label, "") << "nothing to remove";
    box.inputType = Tovel::Tovel_InputType::NumbericOnly;
    box.allowDecimals = true;
    box.CheckForInput("Alpha7", "7", false, "");
    box.CheckForInput("Period", ".", false, "");
    // One decimal point is allowed, and the label already is "7.", so the second is refused with a
    // warning and leaves the text alone.
    game.log.Expect(Platform::LogLevel::Warning, "Invalid character: 'Period'");
    box.CheckForInput("Period", ".", false, "");
    game.log.Expect(Platform::LogLevel::Warning, "Invalid character: 'Q'");
    box.CheckForInput("Q", "q", false, "");
    EXPECT_EQ(box.label, "7.");
    box.CheckForInput("Backspace", "", false, "");
    EXPECT_EQ(box.label, "7");

    auto& languages = Tovel::KickStarter::persistentEngine()->AddComponent<Tovel::RuntimeLanguages>();
    languages.languageIsRightToLeft = {true};
    // Typing 2 before the existing 7 gives "27", and Backspace then removes the 2, the character
    // typed last.
    box.CheckForInput("Alpha2", "2", false, "");
    EXPECT_EQ(box.label, "27") << "a right-to-left language types at the start";
    box.CheckForInput("Backspace", "", false, "");
    EXPECT_EQ(box.label, "7") << "and takes back from there";
}

} // namespace
