/*
 * Runs quick time events on a stepped clock and checks their progress, remaining time and outcome.
 * The fixture replaces the game's input with delegates that read its own flags and stick, so a
 * test sets those, steps frames and reads the state. Cases about other keys or fingers also feed
 * events to the device, as the delegates know only named buttons and axes.
 */
#include "interface_fixture.h"

#include <cmath>

namespace {

using Tovel::QTEState;

class QTETest : public Testing::InterfaceFixture {
protected:
    QTETest() {
        settings.inputMethod = Tovel::InputMethod::MouseAndKeyboard;
        // Only the name "Act" answers, and down and held are separate, so a test can give a press
        // without a hold or the reverse.
        input->InputGetButtonDownDelegate = [this](const std::string& name) {
            return name == "Act" && down;
        };
        input->InputGetButtonDelegate = [this](const std::string& name) {
            return name == "Act" && held;
        };
        input->InputGetAxisDelegate = [this](const std::string& name) {
            return name == "Horizontal" ? stick.x : name == "Vertical" ? stick.y : 0.0f;
        };
    }

    /// One frame of 0.1 s with the button pressed this frame.
    void Press() {
        down = true;
        game.Step(1, 0.1);
        // The flag is cleared after the frame, or the following frames would count as further
        // presses.
        down = false;
    }

    bool down = false;
    bool held = false;
    Platform::Vector2 stick{0.0f};
};

TEST_F(QTETest, IdleMashingCostsOnePressPerCooldown) {
    qte->StartButtonMashQTE("Act", 3.0f, 10, true, 0.5f);
    for (int i = 0; i < 4; ++i) {
        Press();
        game.Step(1, 0.1);
    }
    // Four presses of ten give 0.4. The 0.1 s between them is shorter than the 0.5 s cooldown, so
    // nothing is lost yet.
    EXPECT_FLOAT_EQ(qte->GetProgress(), 0.4f);
    game.Step(12, 0.1);
    // The 1.2 s without a press hold two full cooldowns, which takes two presses off: 0.4 becomes
    // 0.2. Only 2 of the 3 seconds have passed, so the event is still running.
    EXPECT_FLOAT_EQ(qte->GetProgress(), 0.2f);
    EXPECT_TRUE(qte->QTEIsActive());
}

TEST_F(QTETest, MashingWithWrongKeysFailingLosesOnlyToAnotherKeyGoingDown) {
    qte->StartButtonMashQTE("Act", 3.0f, 10, false, 0.0f, nullptr, true);
    // The key goes down in the same frame as the button, so it stands for the mashed key itself.
    // The delegates alone would leave the device with no key down.
    Device().Feed(Platform::InputEvent::Key(Platform::InputEventKind::KeyDown, "a"));
    Press();
    game.Step(3, 0.1);
    EXPECT_TRUE(qte->QTEIsActive()) << "the mashed key, held after its press, is not a wrong one";
    EXPECT_FLOAT_EQ(qte->GetProgress(), 0.1f);
    Device().Feed(Platform::InputEvent::Key(Platform::InputEventKind::KeyDown, "b"));
    game.Step(1, 0.1);
    EXPECT_EQ(qte->GetState(), QTEState::Lose);
}

TEST_F(QTETest, HoldingForExactlyTheHoldDurationIsNotYetAWin) {
    qte->StartHoldKeyQTE("Act", 2.0f, 0.5f);
    held = true;
    game.Step(3, 0.25);
    // Three frames do not win yet although the hold lasts only 0.5 s; the fourth frame carries it
    // past that limit.
    EXPECT_TRUE(qte->QTEIsActive());
    game.Step(1, 0.25);
    EXPECT_EQ(qte->GetState(), QTEState::Win);
}

TEST_F(QTETest, AHoldLongerThanTheEventIsCappedAndCanBeWon) {
    // The 5 s hold is cut to the event's 1 s. Without the cap time would run out first, so five
    // frames of 0.25 s could not win.
    qte->StartHoldKeyQTE("Act", 1.0f, 5.0f);
    held = true;
    game.Step(5, 0.25);
    EXPECT_EQ(qte->GetState(), QTEState::Win);
}

TEST_F(QTETest, TurningTheWrongWayLosesPastAnEighthOfATurn) {
    qte->StartThumbstickRotationQTE("Horizontal", "Vertical", 5.0f, 1.0f, true, nullptr, true);
    // Growing angles turn the stick anticlockwise from straight up. An eighth of a turn is 45
    // degrees, reached at 135, so the sweep to 180 goes well past it.
    for (int degrees = 90; degrees <= 180 && qte->QTEIsActive(); degrees += 10) {
        float radians = static_cast<float>(degrees) * 0.0174533f;
        stick = Platform::Vector2(std::cos(radians), std::sin(radians));
        game.Step();
    }
    EXPECT_EQ(qte->GetState(), QTEState::Lose);
}

TEST_F(QTETest, TimeFactorAndEmptyTargetsAreSafe) {
    EXPECT_FLOAT_EQ(qte->GetRemainingTimeFactor(), 1.0f);
    // With a target of no presses, or of no hold time below, progress reads 0 instead of the
    // result of a division by zero.
    qte->StartButtonMashQTE("Act", 4.0f, 0, false, 0.0f);
    EXPECT_FLOAT_EQ(qte->GetProgress(), 0.0f);
    qte->StartHoldKeyQTE("Act", 4.0f, 0.0f);
    EXPECT_FLOAT_EQ(qte->GetProgress(), 0.0f);
    game.Step(30, 0.1);
    // Thirty frames use 3 of the 4 seconds, which leaves a quarter.
    EXPECT_NEAR(qte->GetRemainingTimeFactor(), 0.25f, 1e-4f);
    qte->StartSinglePressQTE("", 1.0f);
    EXPECT_TRUE(qte->QTEIsActive()) << "an empty name is refused off the touch screen";
}

TEST_F(QTETest, OneFingerDoesNotMashOnATouchScreen) {
    settings.inputMethod = Tovel::InputMethod::TouchScreen;
    // On a touch screen the empty button name is accepted. One press would be enough to win, so
    // the first finger leaving the event active shows that it does not count.
    qte->StartButtonMashQTE("", 3.0f, 1, false, 0.0f);
    TouchDown({10.0f, 10.0f});
    game.Step();
    EXPECT_TRUE(qte->QTEIsActive());
    Device().Feed(Platform::InputEvent::Touch(Platform::InputEventKind::TouchDown, 2, {50.0f, 50.0f}));
    game.Step();
    EXPECT_EQ(qte->GetState(), QTEState::Win);
}

} // namespace
