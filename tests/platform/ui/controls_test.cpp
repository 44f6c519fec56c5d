// The drop-down and the text entry, driven by taps and the keyboard.

#include "platform/ui/dropdown.h"
#include "platform/ui/input_field.h"
#include "platform/ui/ui_text.h"

#include "platform/text/fonts.h"
#include "ui_fixture.h"

using namespace Platform;

namespace {

class Controls : public Testing::UiTest {
protected:
    // The event system turns the fed input into taps on controls, and the default font serves the
    // texts, which are given none of their own in these tests.
    Controls() {
        MakeEventSystem();
        UiService::Get().defaultFont = Testing::RegularFont();
        canvas = &MakeCanvas();
    }

    SceneObject* canvas = nullptr;
};

TEST_F(Controls, ADropDownOpensAListChoosesAndClosesOnATapOutside) {
    RectTransform& rect = MakeRect(*canvas, "Language", {50, 600, 200, 40});
    rect.Owner().AddComponent<UiImage>();
    auto& dropdown = rect.Owner().AddComponent<Dropdown>();
    auto& caption = MakeRect(rect.Owner(), "Caption", {0, 0, 200, 40}).Owner().AddComponent<UiText>();
    // The caption covers the whole control; by taking no hits it lets the tap reach the
    // drop-down's own image.
    caption.raycastTarget = false;
    dropdown.captionText = &caption;
    dropdown.options = {"English", "日本語", "Français"};
    // With the control's bottom edge at 600 and rows of 40, the options cover 560..600, 520..560
    // and 480..520 from first to last.
    dropdown.itemHeight = 40.0f;
    // The options were assigned straight to the field, so the caption is brought up to date by
    // hand before it is compared.
    dropdown.RefreshShownValue();
    std::vector<int> heard;
    dropdown.onValueChanged.AddListener([&](int value) { heard.push_back(value); });
    EXPECT_EQ(caption.text, "English");

    Tap({100, 620});
    ASSERT_TRUE(dropdown.IsExpanded());
    // The list hangs under the control: the third option spans 480..520.
    Tap({100, 500});
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(dropdown.Value(), 2);
    EXPECT_EQ(caption.text, "Français");
    EXPECT_EQ(heard, std::vector<int>{2});

    Tap({100, 620});
    ASSERT_TRUE(dropdown.IsExpanded());
    Tap({350, 100});
    EXPECT_FALSE(dropdown.IsExpanded()) << "a tap outside closes the list";
    EXPECT_EQ(dropdown.Value(), 2);

    // The quiet setter updates value and caption but tells no listener, so heard still holds one
    // entry after it.
    dropdown.SetValueWithoutNotify(1);
    EXPECT_EQ(caption.text, "日本語");
    // Seven is past the last index and is brought down to 2. That differs from the current 1, so
    // the listener hears a second 2.
    dropdown.SetValue(7);
    EXPECT_EQ(dropdown.Value(), 2) << "kept within the options";
    EXPECT_EQ(heard, (std::vector<int>{2, 2}));
}

TEST_F(Controls, ATextEntryTypesThroughTheKeyboardAndEndsOrPutsBack) {
    RectTransform& rect = MakeRect(*canvas, "Name", {50, 400, 300, 40});
    rect.Owner().AddComponent<UiImage>();
    auto& field = rect.Owner().AddComponent<InputField>();
    auto& shown = MakeRect(rect.Owner(), "Text", {0, 0, 300, 40}).Owner().AddComponent<UiText>();
    shown.raycastTarget = false;
    field.textComponent = &shown;
    field.characterLimit = 4;
    std::vector<std::string> ended;
    field.onEndEdit.AddListener([&](std::string value) { ended.push_back(value); });

    Tap({100, 420});
    ASSERT_TRUE(field.IsFocused());
    EXPECT_TRUE(input->Keyboard().Visible());
    // Five characters are typed against a limit of 4. Each takes three bytes in UTF-8, so a limit
    // counted in bytes would cut after the first.
    input->Feed(InputEvent::Typed("なまえです"));
    fixture.Step();
    EXPECT_EQ(field.GetText(), "なまえで") << "four characters, counted as characters";
    EXPECT_EQ(shown.text, "なまえで");
    input->Feed(InputEvent::Key(InputEventKind::KeyDown, "return"));
    fixture.Step();
    EXPECT_FALSE(field.IsFocused());
    EXPECT_FALSE(input->Keyboard().Visible());
    EXPECT_EQ(ended, std::vector<std::string>{"なまえで"});

    input->Feed(InputEvent::Key(InputEventKind::KeyUp, "return"));
    Tap({100, 420});
    // Backspace takes away one whole character, which is three bytes here.
    input->Feed(InputEvent::Key(InputEventKind::KeyDown, "backspace"));
    fixture.Step();
    EXPECT_EQ(field.GetText(), "なまえ");
    input->Feed(InputEvent::Key(InputEventKind::KeyUp, "backspace"));
    // This edit began with four characters, so escape undoes the deletion made since.
    input->Feed(InputEvent::Key(InputEventKind::KeyDown, "escape"));
    fixture.Step();
    EXPECT_EQ(field.GetText(), "なまえで") << "escape puts back the text from before the edit";

    field.contentType = ContentType::IntegerNumber;
    // Dropped characters do not use up the limit of 4: without the letter and the point -1235
    // remains, and its first four characters are kept.
    field.SetTextWithoutNotify("-12a3.5");
    EXPECT_EQ(field.GetText(), "-123");
    field.SetText("<b>x</b>");
    EXPECT_EQ(field.GetText(), "");
    field.contentType = ContentType::Standard;
    field.characterLimit = 0;
    field.SetText("<b>x</b>");
    EXPECT_FALSE(shown.richText) << "typed text is never read as tags";
}

} // namespace
