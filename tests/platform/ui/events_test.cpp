// Pointer events under a finger: what is hit, what clicks, what drags, and how controls answer.

#include "platform/render/camera.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_types.h"

#include "ui_fixture.h"

using namespace Platform;

namespace {

/// Counts the calls by name that an authored click list makes.
class Receiver : public Component {
    DESCRIBED(Receiver, Component)

public:
    void Clicked() { ++clicks; }
    void Scored(int value) { total += value; }
    void Moved(float value) { last = value; }

    int clicks = 0;
    int total = 0;
    // Starts at a value that a slider with a range of 0 to 10 cannot send, so a test can tell that
    // no call has come.
    float last = -1.0f;
};

void Receiver::Describe(Type<Receiver>& type) {
    // The authored calls below find these methods by the names given here, so renaming one means
    // changing the strings in the tests too.
    METHODS(type, Clicked, Scored, Moved);
}
DEFINE_TYPE(Receiver)

/// Writes the pointer events it receives.
class Listener : public Component,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler,
                 public PointerEnterHandler,
                 public PointerExitHandler {
    DESCRIBED(Listener, Component)

public:
    // Each handler adds one word to the same list, so a test can compare the order of different
    // kinds of event and not just their number.
    void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { events.push_back("click"); }
    void OnPointerEnter(PointerEventData&) override { events.push_back("enter"); }
    void OnPointerExit(PointerEventData&) override { events.push_back("exit"); }
    std::vector<std::string> events;
};

void Listener::Describe(Type<Listener>&) {}
DEFINE_TYPE(Listener)

class Events : public Testing::UiTest {
protected:
    Events() { MakeEventSystem(); }

    // The image comes first because it is the surface that takes the hits. The new object is then
    // found again by its name, so names under one parent are kept distinct.
    Button& MakeButton(SceneObject& parent, std::string name, Rect pixels) {
        MakeImage(parent, name, pixels);
        return parent.FindChild(name)->AddComponent<Button>();
    }

    std::string TopHit(Vector2 at) {
        // Hits come sorted with the topmost first, so the front one is what a tap would reach.
        // With no hit the name is empty, which the tests compare against.
        std::vector<RaycastResult> hits = EventSystem::Current()->RaycastAll(at);
        return hits.empty() ? "" : hits.front().object->name;
    }
};

TEST_F(Events, HitsGoInReversePaintOrderThroughGroupsAndCanvases) {
    SceneObject& canvas = MakeCanvas("Back", 0);
    MakeImage(canvas, "Under", {0, 0, 100, 100});
    SceneObject& panel = MakeRect(canvas, "Panel", {0, 0, 400, 800}).Owner();
    auto& group = panel.AddComponent<CanvasGroup>();
    // Over covers 50..150 and Under 0..100, so (60, 60) lies in both and shows which comes first,
    // while (20, 20) lies in Under alone.
    MakeImage(panel, "Over", {50, 50, 100, 100});
    UiImage& decoration = MakeImage(canvas, "Decoration", {0, 0, 10, 10});
    decoration.raycastTarget = false;

    EXPECT_EQ(TopHit({60, 60}), "Over");
    EXPECT_EQ(TopHit({20, 20}), "Under");
    EXPECT_EQ(TopHit({5, 5}), "Under") << "a graphic that takes no hits lets them through";
    group.alpha = 0.0f;
    EXPECT_EQ(TopHit({60, 60}), "Over") << "an invisible group still takes hits";
    // Fading a group out is not enough to let taps through; this switch is what takes its children
    // out of the hits.
    group.blocksRaycasts = false;
    EXPECT_EQ(TopHit({60, 60}), "Under");
    group.blocksRaycasts = true;

    SceneObject& front = MakeCanvas("Front", 5);
    MakeImage(front, "Popup", {0, 0, 70, 70});
    EXPECT_EQ(TopHit({60, 60}), "Popup");
    // An order of -1 puts the popup's canvas below the back one at 0, although it was created
    // later.
    front.GetComponent<Canvas>()->sortingOrder = -1;
    EXPECT_EQ(TopHit({60, 60}), "Over");
    // A sibling moved to the end paints last and so is hit first.
    panel.SetSiblingIndex(0);
    // The panel now paints before its siblings, so Under lies over the panel's child where the two
    // overlap.
    EXPECT_EQ(TopHit({60, 60}), "Under");
    EXPECT_EQ(TopHit({500, 60}), "");
}

TEST_F(Events, AButtonFiresOnReleaseOverItselfOnly) {
    SceneObject& canvas = MakeCanvas();
    Button& ok = MakeButton(canvas, "OK", {0, 0, 100, 100});
    Button& cancel = MakeButton(canvas, "Cancel", {200, 0, 100, 100});
    int okClicks = 0;
    int cancelClicks = 0;
    ok.onClick.AddListener([&] { ++okClicks; });
    cancel.onClick.AddListener([&] { ++cancelClicks; });

    Down({50, 50});
    EXPECT_EQ(okClicks, 0) << "nothing fires on the press";
    Up({50, 50});
    EXPECT_EQ(okClicks, 1);

    Down({50, 50});
    // A click needs press and release on the same object. Pressing OK and letting go over Cancel
    // gives neither one a click.
    MoveTo({250, 50});
    Up({250, 50});
    EXPECT_EQ(okClicks, 1) << "released over another button";
    EXPECT_EQ(cancelClicks, 0) << "the other button was not pressed";

    Down({50, 50});
    // At 150 the finger is in the gap between the buttons. Leaving does not forget the press, so a
    // release back over OK at 60 still counts.
    MoveTo({150, 50});
    MoveTo({60, 50});
    Up({60, 50});
    EXPECT_EQ(okClicks, 2) << "leaving and coming back still clicks";

    Down({50, 50});
    // A cancelled touch ends over the very button it pressed, so it is the kind of ending and not
    // the place that stops the click.
    Touch(InputEventKind::TouchCancel, {50, 50});
    fixture.Step();
    EXPECT_EQ(okClicks, 2) << "a touch the system takes away does not click";

    // The two refusals are tried one at a time: first the button is enabled but not interactable,
    // then interactable but not enabled. Each is set back, so the next check has a single cause.
    ok.interactable = false;
    Tap({50, 50});
    ok.interactable = true;
    ok.SetEnabled(false);
    Tap({50, 50});
    EXPECT_EQ(okClicks, 2) << "neither a non-interactable nor a disabled button clicks";
    ok.SetEnabled(true);
    // The group sits on the canvas, above the button, which itself is interactable and enabled by
    // now.
    canvas.AddComponent<CanvasGroup>().interactable = false;
    Tap({50, 50});
    EXPECT_EQ(okClicks, 2) << "a group can make its controls refuse clicks";
}

TEST_F(Events, AuthoredCallsAndRunTimeListenersAreSeparate) {
    SceneObject& canvas = MakeCanvas();
    Button& button = MakeButton(canvas, "Button", {0, 0, 100, 100});
    auto& receiver = SceneObject::Create("Receiver").AddComponent<Receiver>();
    // An authored call names an object and a method, and the component that has the method is
    // found on that object.
    button.onClick.calls.push_back({.target = &receiver.Owner(), .method = "Clicked"});
    button.onClick.calls.push_back({.target = &receiver.Owner(),
                                    .method = "Scored",
                                    .argument = CallArgumentKind::Int,
                                    .intArgument = 7});
    // No such method exists on the target. The click must pass over this entry and still reach the
    // listener added after it.
    button.onClick.calls.push_back({.target = &receiver.Owner(), .method = "NoSuchMethod"});
    int heard = 0;
    // The token is what RemoveListener takes later; a lambda could not be compared to find it
    // again.
    int token = button.onClick.AddListener([&] { ++heard; });

    Tap({10, 10});
    EXPECT_EQ(receiver.clicks, 1);
    EXPECT_EQ(receiver.total, 7);
    EXPECT_EQ(heard, 1);

    button.onClick.RemoveListener(token);
    Tap({10, 10});
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(receiver.clicks, 2);
    button.onClick.AddListener([&] { ++heard; });
    // This listener goes before it hears a tap, so heard stays at 1 while the three authored calls
    // stay in the list and raise clicks to 3.
    button.onClick.RemoveAllListeners();
    Tap({10, 10});
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(receiver.clicks, 3) << "removing listeners leaves the authored calls";
}

TEST_F(Events, ACopiedButtonKeepsItsAuthoredCallsWithItsInnerReferencesAndDropsRunTimeListeners) {
    // A registry of its own shows that RegisterUiTypes alone supplies these names, whatever other
    // tests have added to the global one.
    TypeRegistry registry;
    RegisterUiTypes(registry);
    for (const char* name : {"RectTransform", "Canvas", "UiImage", "UiText", "Button", "ScrollRect",
                             "Dropdown", "InputField", "EventSystem"}) {
        EXPECT_NE(registry.Find(name), nullptr) << name;
    }

    SceneObject& canvas = MakeCanvas();
    Button& original = MakeButton(canvas, "Button", {0, 0, 100, 100});
    auto& receiver = original.Owner().AddComponent<Receiver>();
    auto& outside = SceneObject::Create("Outside").AddComponent<Receiver>();
    // One call targets the object being copied and the next one outside it. Copying has to turn
    // the first towards the copy and leave the second as it is.
    original.onClick.calls.push_back({.target = &original.Owner(), .method = "Clicked"});
    original.onClick.calls.push_back({.target = &outside.Owner(), .method = "Clicked"});
    int heard = 0;
    original.onClick.AddListener([&] { ++heard; });
    original.targetGraphic = original.GetComponent<UiImage>();

    SceneObject& copy = Instantiate(original.Owner(), &canvas);
    // The copy starts exactly over the original, so it is moved to 200..300 across, where a tap at
    // 250 can reach it alone.
    copy.GetComponent<RectTransform>()->anchoredPosition.x = 200.0f;
    Tap({250, 50});
    EXPECT_EQ(copy.GetComponent<Receiver>()->clicks, 1) << "the copy's call reaches the copy";
    EXPECT_EQ(receiver.clicks, 0);
    EXPECT_EQ(outside.clicks, 1);
    EXPECT_EQ(heard, 0);
    // A reference from the button to its own image is an inner one too: it must point at the
    // copy's image, or the copy would tint the original.
    EXPECT_EQ(copy.GetComponent<Button>()->targetGraphic.Get(), copy.GetComponent<UiImage>());
}

TEST_F(Events, PressStatesShowAtOnceAndAClickLeavesTheRawInputAlone) {
    SceneObject& canvas = MakeCanvas();
    Button& button = MakeButton(canvas, "Button", {0, 0, 100, 100});
    auto& listener = button.Owner().AddComponent<Listener>();
    UiImage& image = *button.GetComponent<UiImage>();
    Down({10, 10});
    // Controls show their state through the image's tint and leave its own colour field to the
    // author.
    EXPECT_EQ(image.tint, button.colors.pressedColor);
    EXPECT_EQ(input->TouchCount(), 1) << "the canvas does not consume the touch";
    EXPECT_EQ(input->GetTouch(0).phase, TouchPhase::Began);
    MoveTo({150, 10});
    EXPECT_NE(image.tint, button.colors.pressedColor) << "the finger slid off";
    MoveTo({20, 10});
    EXPECT_EQ(image.tint, button.colors.pressedColor) << "and came back";
    Up({10, 10});
    EXPECT_NE(image.tint, button.colors.pressedColor);
    // A slide off and back gives exit and enter between down and up. The last exit comes after the
    // click, because a lifted finger is no longer over anything.
    EXPECT_EQ(listener.events,
              (std::vector<std::string>{"enter", "down", "exit", "enter", "up", "click", "exit"}));
    button.interactable = false;
    // The step lets the control take up the change before the press, which must then show the
    // disabled look and not the pressed one.
    fixture.Step();
    Down({10, 10});
    EXPECT_EQ(image.tint, button.colors.disabledColor);
    Up({10, 10});
    // Turned back on by hand, or by a group above, with no touch on it meanwhile, it looks as it works.
    button.interactable = true;
    fixture.Step();
    EXPECT_NE(image.tint, button.colors.disabledColor) << "a working control left with the disabled look";
    auto& group = canvas.AddComponent<CanvasGroup>();
    // The button's own switch is still on here; the disabled look comes from the group above it
    // alone.
    group.interactable = false;
    fixture.Step();
    EXPECT_EQ(image.tint, button.colors.disabledColor);
    group.interactable = true;
    fixture.Step();
    EXPECT_NE(image.tint, button.colors.disabledColor);
}

// A control shows the selected look exactly while the navigation holds it: one chosen and then hidden
// comes back plain when a tap elsewhere has taken the selection meanwhile, and still chosen when nothing
// has.
TEST_F(Events, AControlLooksSelectedOnlyWhileTheNavigationHoldsItAlsoAcrossBeingHidden) {
    SceneObject& canvas = MakeCanvas();
    SceneObject& list = MakeRect(canvas, "List", {0, 0, 100, 200}).Owner();
    Button& row = MakeButton(list, "Row", {0, 0, 100, 50});
    MakeButton(canvas, "Aside", {300, 0, 100, 50});
    UiImage& pill = *row.GetComponent<UiImage>();
    // The colour is set to one unlike the plain look, so that comparing the tint can tell selected
    // from not selected.
    row.colors.selectedColor = Color(1.0f, 0.8f, 0.5f, 1.0f);
    struct Case {
        const char* what;
        Vector2 tapWhileHidden;
        bool lookSelected;
    };
    // Both taps take the selection away: one moves it to another control, the other hits nothing
    // and clears it.
    for (const Case& each :
         {Case{"a tap on another control", {310, 10}, false}, Case{"a tap on nothing", {600, 600}, false}}) {
        SCOPED_TRACE(each.what);
        Tap({10, 10});
        fixture.Step();
        ASSERT_EQ(EventSystem::Current()->CurrentSelected(), &row.Owner());
        // Hiding the parent takes the row off the screen without touching the row's own settings.
        list.SetActive(false);
        Tap(each.tapWhileHidden);
        fixture.Step();
        list.SetActive(true);
        // No frame runs between showing the list and this check: the row must look right as soon
        // as it is active again, without a flash of the old colour.
        EXPECT_EQ(row.CurrentState() == SelectionState::Selected, each.lookSelected);
        EXPECT_EQ(pill.tint == row.colors.selectedColor, each.lookSelected);
    }
    Tap({10, 10});
    fixture.Step();
    list.SetActive(false);
    // This time a frame passes with no tap, so the selection stays with the hidden row and must
    // show when it returns.
    fixture.Step();
    list.SetActive(true);
    EXPECT_EQ(row.CurrentState(), SelectionState::Selected) << "held all along";
    EXPECT_EQ(pill.tint, row.colors.selectedColor);
}

class Scrolling : public Events {
protected:
    // A 200 × 300 view at the bottom left of the screen, over a list 1000 tall whose top starts at the
    // view's top.
    Scrolling() {
        SceneObject& canvas = MakeCanvas();
        RectTransform& view = MakeRect(canvas, "View", {0, 0, 200, 300});
        // The image gives a drag on the view something to hit, and gives the mask its shape.
        view.Owner().AddComponent<UiImage>();
        view.Owner().AddComponent<Mask>();
        scroll = &view.Owner().AddComponent<ScrollRect>();
        scroll->horizontal = false;
        content = &MakeRect(view.Owner(), "Content", {});
        content->anchorMin = {0.0f, 1.0f};
        content->anchorMax = {1.0f, 1.0f};
        // With anchors and pivot at the top, a position of 0 lines the list's top up with the
        // view's. Raising y moves the list up and shows what lies lower.
        content->pivot = {0.5f, 1.0f};
        content->sizeDelta = {0.0f, 1000.0f};
        scroll->content = content;
        button = &MakeButton(content->Owner(), "Entry", {0, 0, 200, 100});
        RectTransform& entry = *button->GetComponent<RectTransform>();
        // The entry is pinned to the list's top left corner, replacing the placing MakeButton gave
        // it, so it rides along as the list moves. Its top is 100 below the list's top.
        entry.anchorMin = entry.anchorMax = {0.0f, 1.0f};
        entry.pivot = {0.0f, 1.0f};
        entry.anchoredPosition = {0.0f, -100.0f};
        button->onClick.AddListener([this] { ++clicks; });
        // One frame settles the layout before a test starts to feed input.
        fixture.Step();
    }

    // Runs from 0 at the top to 700 at the bottom end, the list's 1000 less the view's 300. Below
    // 0 the list is pulled past its top.
    float ContentY() const { return content->anchoredPosition.y; }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(Scrolling, ADragThatStartsOnAButtonScrollsAndDoesNotClick) {
    // The entry covers 100..200 from the view's top: 100..200 on screen.
    Down({100, 150});
    EXPECT_EQ(button->GetComponent<UiImage>()->tint, button->colors.pressedColor);
    // Five pixels stay within the threshold, so this is still a press and may yet become a click.
    MoveTo({100, 155});
    EXPECT_EQ(ContentY(), 0.0f) << "within the drag threshold nothing moves";
    // This move passes the threshold and starts the drag at 200. The list moves by what follows,
    // 250 - 200 = 50, so the distance spent on the threshold causes no jump.
    MoveTo({100, 200});
    MoveTo({100, 250});
    EXPECT_NEAR(ContentY(), 50.0f, 1e-3f) << "the content follows the finger from where the drag began";
    EXPECT_NE(button->GetComponent<UiImage>()->tint, button->colors.pressedColor) << "the press let go";
    // The finger returns to where it pressed, so the release is over the same button and the drag
    // alone has to prevent the click. The tap after it shows that the button still works.
    MoveTo({100, 150});
    Up({100, 150});
    EXPECT_EQ(clicks, 0) << "released over the button it pressed, but after a drag";
    Tap({100, 150});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Scrolling, AFlickGlidesSlowsAndSettles) {
    Down({100, 50});
    for (int i = 1; i <= 6; ++i) {
        // The finger goes from 80 to 230 in steps of 30, one a frame, so the view has a steady
        // speed to keep when it lets go.
        MoveTo({100, 50.0f + 30.0f * i});
    }
    Up({100, 230});
    float released = ContentY();
    float speed = scroll->Velocity().y;
    EXPECT_GT(speed, 1000.0f) << "30 units a frame is 1800 a second";
    fixture.Step(10);
    EXPECT_GT(ContentY(), released + 100.0f) << "it glides on";
    EXPECT_LT(scroll->Velocity().y, speed);
    // Ten seconds at 60 frames a second, long enough for the glide to die out. The speed must end
    // at exactly 0 and not just become small.
    fixture.Step(600);
    EXPECT_EQ(scroll->Velocity().y, 0.0f);
    float settled = ContentY();
    fixture.Step(5);
    EXPECT_EQ(ContentY(), settled);
    EXPECT_LE(settled, 700.0f) << "and never past the content's end: 1000 tall in a view of 300";
}

TEST_F(Scrolling, PulledPastAnEndItResistsAndSpringsBack) {
    Down({100, 250});
    MoveTo({100, 200});
    MoveTo({100, 100});
    // Dragging down with the list at its top pushes y below 0, so the sign is turned to read the
    // pull as a positive distance.
    float pulled = -ContentY();
    EXPECT_GT(pulled, 0.0f);
    EXPECT_LT(pulled, 140.0f) << "a pull of 150 past the end shows less";
    Up({100, 100});
    // Two seconds without a finger, in which the list has to come back to its end and stop there.
    fixture.Step(120);
    EXPECT_NEAR(ContentY(), 0.0f, 1e-3f);
    EXPECT_EQ(scroll->Velocity(), Vector2(0.0f));
}

TEST_F(Scrolling, OutsideWritesToTheContentsPositionAreKept) {
    content->anchoredPosition.y = 400.0f;
    fixture.Step(3);
    EXPECT_EQ(ContentY(), 400.0f);
    // At 600 units a second the list moves about 10 a frame, so after one step it is somewhat past
    // 400.
    scroll->SetVelocity({0.0f, 600.0f});
    fixture.Step();
    float moving = ContentY();
    // A write during a glide must win over any position the view keeps for itself. The next frame
    // adds to 100 and does not go on from 400.
    content->anchoredPosition.y = 100.0f;
    fixture.Step();
    EXPECT_GT(ContentY(), 100.0f);
    EXPECT_LT(ContentY(), moving) << "the glide goes on from the written position";
    // The normalised position runs against the list's own: 1 is the top, where y is 0, and 0 the
    // bottom, where y is 700.
    scroll->SetNormalizedPosition({0.0f, 0.0f});
    EXPECT_NEAR(ContentY(), 700.0f, 1e-3f) << "normalised 0 is the bottom end";
}

TEST_F(Scrolling, TheWheelScrollsTheViewUnderTheMouse) {
    input->Feed(InputEvent::MouseMoved({100, 150}, {0, 0}));
    // A negative wheel step turns towards the user and raises the list's y, one scrollSensitivity
    // for each of the two steps.
    input->Feed(InputEvent::Scrolled({0, -2}));
    fixture.Step();
    EXPECT_NEAR(ContentY(), 2 * scroll->scrollSensitivity, 1e-3f) << "wheel down shows what lies below";
    // The view ends at 200 across, so from 300 the same wheel step must leave the list where it
    // was.
    input->Feed(InputEvent::MouseMoved({300, 150}, {0, 0}));
    input->Feed(InputEvent::Scrolled({0, -2}));
    fixture.Step();
    EXPECT_NEAR(ContentY(), 2 * scroll->scrollSensitivity, 1e-3f) << "outside the view";
}

TEST_F(Scrolling, TheMaskStopsHitsOutsideTheView) {
    content->anchoredPosition.y = 150.0f;
    fixture.Step();
    // The entry now spans 250..350 on screen, partly above the view's top at 300.
    EXPECT_EQ(TopHit({100, 280}), "Entry");
    // The point lies on the entry but above the view's edge at 300: what the mask hides must not
    // take taps either.
    EXPECT_EQ(TopHit({100, 320}), "");
}

TEST_F(Events, TogglesAndSlidersCanBeSetWithoutNotifying) {
    SceneObject& canvas = MakeCanvas();
    auto& toggle = MakeRect(canvas, "Toggle", {0, 0, 50, 50}).Owner().AddComponent<Toggle>();
    toggle.Owner().AddComponent<UiImage>();
    UiImage& mark = MakeImage(toggle.Owner(), "Mark", {0, 0, 50, 50});
    mark.raycastTarget = false;
    toggle.graphic = &mark;
    std::vector<bool> heard;
    toggle.onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
    // A toggle starts out on, so the first tap turns it off and is heard as false. The mark is
    // shown and hidden by enabling its graphic.
    Tap({25, 25});
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_FALSE(mark.Enabled());
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(mark.Enabled());
    // The quiet setter has turned it on already, so this sets the value it has and tells nobody:
    // false is still the one entry.
    toggle.SetIsOn(true);
    EXPECT_EQ(heard, std::vector<bool>{false});

    RectTransform& track = MakeRect(canvas, "Slider", {100, 0, 200, 20});
    track.Owner().AddComponent<UiImage>();
    auto& slider = track.Owner().AddComponent<Slider>();
    RectTransform& fill = MakeRect(track.Owner(), "Fill", {});
    // The fill starts as wide as the track; the slider then sets how much of it is covered to
    // match its value.
    fill.Stretch();
    slider.fillRect = &fill;
    slider.maxValue = 10.0f;
    slider.wholeNumbers = true;
    auto& receiver = SceneObject::Create("Receiver").AddComponent<Receiver>();
    slider.onValueChanged.calls.push_back(
        {.target = &receiver.Owner(), .method = "Moved", .argument = CallArgumentKind::Value});
    // Whole numbers turn 3.4 into 3, and the receiver's untouched -1 shows that no call was made.
    slider.SetValueWithoutNotify(3.4f);
    EXPECT_EQ(slider.Value(), 3.0f);
    EXPECT_EQ(receiver.last, -1.0f);
    // The track runs over 100..300, so 250 is 150 of 200 along: 0.75 of 10 is 7.5, which rounds to
    // 8. A slider takes its value on the press, with no release needed.
    Down({250, 10});
    EXPECT_EQ(slider.Value(), 8.0f) << "pressing three quarters along";
    EXPECT_EQ(receiver.last, 8.0f);
    MoveTo({120, 10});
    Up({120, 10});
    EXPECT_EQ(slider.Value(), 1.0f) << "and dragging, from the first pixel";
    // At 120 the value is 1 of 10, so the fill covers a tenth of the 200 wide track.
    EXPECT_NEAR(fill.GetRect().width, 20.0f, 1e-3f);
    // A value past the maximum is brought back to it, so 99 gives 10.
    slider.SetValue(99.0f);
    EXPECT_EQ(slider.Value(), 10.0f);
}

/// Feeds one scripted pointer instead of the device's touches.
class ScriptedModule : public InputModule {
    DESCRIBED(ScriptedModule, InputModule)

public:
    // Hands out the waiting sample once and clears it. A test sets next before each frame that
    // should see the pointer; in other frames there is none.
    std::vector<PointerSample> ReadPointers() override {
        std::vector<PointerSample> samples;
        if (next) {
            samples.push_back(*next);
            next.reset();
        }
        return samples;
    }
    std::optional<PointerSample> next;
};

void ScriptedModule::Describe(Type<ScriptedModule>&) {}
DEFINE_TYPE(ScriptedModule)

TEST_F(Events, AnInputModuleSubclassFeedsItsOwnPointers) {
    // Added to the event system's own object, the module takes the place of reading the device,
    // which the tap below confirms.
    auto& module = EventSystem::Current()->Owner().AddComponent<ScriptedModule>();
    SceneObject& canvas = MakeCanvas();
    Button& button = MakeButton(canvas, "Button", {0, 0, 100, 100});
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    Tap({50, 50});
    EXPECT_EQ(clicks, 0) << "the device's touches no longer reach the UI";
    module.next = PointerSample{.id = 3, .position = {50, 50}, .pressed = true};
    fixture.Step();
    // Press and release go in separate frames under the same id, which ties them together as one
    // pointer and so as a click.
    module.next = PointerSample{.id = 3, .position = {50, 50}, .released = true};
    fixture.Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(Events, AWorldCanvasTakesHitsThroughItsCamera) {
    SceneObject& eye = SceneObject::Create("Eye");
    auto& camera = eye.AddComponent<Camera>();
    SceneObject& sign = MakeCanvas("Sign");
    auto& canvas = *sign.GetComponent<Canvas>();
    canvas.renderMode = CanvasRenderMode::WorldSpace;
    canvas.worldCamera = &camera;
    sign.GetComponent<RectTransform>()->sizeDelta = {4.0f, 2.0f};
    // The camera stands at the origin and looks along z, so the sign is 10 in front of it and
    // centred on the screen at (200, 400).
    sign.GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
    MakeImage(sign, "Board", {0, 0, 4, 2}).GetRectTransform()->Stretch();
    // 10 in front of a camera that sees 60° across 800 pixels, a unit is 69 pixels: the board spans
    // 62..338 across and 331..469 up.
    EXPECT_EQ(TopHit({200, 400}), "Board");
    EXPECT_EQ(TopHit({330, 460}), "Board");
    // These two points lie just past the right and top edges, 338 and 469, so a board taken as too
    // large would be caught here.
    EXPECT_EQ(TopHit({345, 400}), "");
    EXPECT_EQ(TopHit({200, 475}), "");
    // A quarter turn about the upright axis leaves the board no width on screen, so there is
    // nothing to hit.
    sign.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    EXPECT_EQ(TopHit({200, 400}), "") << "seen edge on";
    sign.GetTransform().SetEulerAngles({0.0f, 180.0f, 0.0f});
    EXPECT_EQ(TopHit({220, 410}), "Board") << "seen from behind, still under the same pixels";
}

TEST_F(Events, AnOverlayCanvasIsHitBeforeAWorldCanvasWhateverTheirSortingOrders) {
    SceneObject& eye = SceneObject::Create("Eye");
    auto& camera = eye.AddComponent<Camera>();
    // The sign has the higher order, 60 against the menu's 10, so comparing orders alone would
    // choose the wrong one.
    SceneObject& sign = MakeCanvas("Sign", 60);
    auto& canvas = *sign.GetComponent<Canvas>();
    canvas.renderMode = CanvasRenderMode::WorldSpace;
    canvas.worldCamera = &camera;
    sign.GetComponent<RectTransform>()->sizeDelta = {4.0f, 2.0f};
    sign.GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
    MakeImage(sign, "Board", {0, 0, 4, 2}).GetRectTransform()->Stretch();
    SceneObject& menu = MakeCanvas("Menu", 10);
    MakeImage(menu, "MenuButton", {150, 350, 100, 100});
    EXPECT_EQ(TopHit({200, 400}), "MenuButton") << "the menu is drawn over the world, so it takes the tap";
    // The menu button covers 150..250 across, so at 100 the board is alone under the finger and
    // still takes hits.
    EXPECT_EQ(TopHit({100, 400}), "Board");
}

TEST_F(Events, ArrowKeysMoveTheSelectionAndReturnSubmits) {
    SceneObject& canvas = MakeCanvas();
    Button& top = MakeButton(canvas, "Top", {0, 200, 100, 50});
    Button& bottom = MakeButton(canvas, "Bottom", {0, 0, 100, 50});
    // This button is nearer in height than Bottom but far off to the side. The down key has to
    // prefer the one straight below.
    MakeButton(canvas, "Aside", {300, 100, 100, 50});
    int clicks = 0;
    bottom.onClick.AddListener([&] { ++clicks; });
    // Arrow keys move from the current selection, so one is set first, without any pointer.
    top.Select();
    input->Feed(InputEvent::Key(InputEventKind::KeyDown, "down"));
    fixture.Step();
    EXPECT_EQ(EventSystem::Current()->CurrentSelected(), &bottom.Owner());
    // The arrow is let go in the same frame that return goes down, so the selection does not move
    // on before the submit.
    input->Feed(InputEvent::Key(InputEventKind::KeyUp, "down"));
    input->Feed(InputEvent::Key(InputEventKind::KeyDown, "return"));
    fixture.Step();
    // Submitting with the key goes through onClick, the same list a tap fires, and reaches the
    // button the arrow selected.
    EXPECT_EQ(clicks, 1);
}

} // namespace
