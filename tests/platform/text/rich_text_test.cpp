/*
 * Checks the parser that turns tagged text into code points with one style for each, and the UTF-8
 * decoder. Styles are looked up by the position of a character after the tags have been taken out,
 * so a tag that stays as text shifts the positions behind it. Most checks start from the same base
 * style, which is what characters outside any tag should keep.
 */
#include "platform/text/rich_text.h"

#include <gtest/gtest.h>

#include <string>

using namespace Platform;

namespace {

std::u32string Characters(const StyledText& text) {
    return {text.codePoints.begin(), text.codePoints.end()};
}

// The size of 20 differs from the 30 used in the tags, so a size that was not restored shows up.
CharacterStyle Base() {
    CharacterStyle base;
    base.pixelSize = 20;
    return base;
}

} // namespace

TEST(RichText, TagsAreRemovedAndStyleWhatTheyEnclose) {
    StyledText text = ParseRichText("<b>bo</b>x<i>y</i>", Base());
    EXPECT_EQ(Characters(text), U"boxy");
    EXPECT_TRUE(text.styles[0].bold);
    EXPECT_TRUE(text.styles[1].bold);
    EXPECT_FALSE(text.styles[2].bold);
    EXPECT_FALSE(text.styles[2].italic);
    EXPECT_TRUE(text.styles[3].italic);
}

TEST(RichText, TagsNestAndRestoreTheOuterStyle) {
    // By position: a is red at size 30, b adds italic and its own colour, c is red again, d keeps
    // only the size, and e is back to the base.
    StyledText text =
        ParseRichText("<size=30><color=red>a<i><color=#00FF0080>b</color></i>c</color>d</size>e", Base());
    ASSERT_EQ(Characters(text), U"abcde");
    EXPECT_EQ(text.styles[0].pixelSize, 30);
    EXPECT_EQ(text.styles[0].color, Color(1, 0, 0, 1));
    EXPECT_TRUE(text.styles[1].italic);
    // The last two hex digits are alpha: 80 is 128, so 128 / 255.
    EXPECT_EQ(text.styles[1].color, Color(0, 1, 0, 128.0f / 255.0f));
    EXPECT_EQ(text.styles[1].pixelSize, 30);
    EXPECT_EQ(text.styles[2].color, Color(1, 0, 0, 1)) << "the inner colour ends with its tag";
    EXPECT_FALSE(text.styles[2].italic);
    EXPECT_EQ(text.styles[3].color, Color::White());
    EXPECT_EQ(text.styles[3].pixelSize, 30);
    EXPECT_EQ(text.styles[4], Base());
}

TEST(RichText, MalformedTagsAreDrawnAsText) {
    struct Case {
        const char* input;
        const char32_t* drawn;
    };
    // A tag counts only with a known name, a valid value and a partner. In the crossed case </b>
    // meets an open <i>, so it stays as text along with <b>, while </i> still closes <i>. Of two
    // <b> before one </b>, the inner one is paired. Names and colours ignore case, and quotes
    // around a value are dropped.
    const Case cases[] = {
        {"<b>never closed", U"<b>never closed"},
        {"</b>stray close", U"</b>stray close"},
        {"<u>unknown</u>", U"<u>unknown</u>"},
        {"<size=big>x</size>", U"<size=big>x</size>"},
        {"<size=0>x</size>", U"<size=0>x</size>"},
        {"<color=#12345>x</color>", U"<color=#12345>x</color>"},
        {"<color=#GG0000>x</color>", U"<color=#GG0000>x</color>"},
        {"<color=mauve>x</color>", U"<color=mauve>x</color>"},
        {"<b=1>x</b>", U"<b=1>x</b>"},
        {"a < b <b", U"a < b <b"},
        {"<b><i>crossed</b></i>", U"<b>crossed</b>"},
        {"<b><b>twice</b>", U"<b>twice"},
        {"<COLOR=Red>loud</COLOR>", U"loud"},
        {"<color=\"blue\">quoted</color>", U"quoted"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Characters(ParseRichText(c.input, Base())), c.drawn) << c.input;
    }
    StyledText crossed = ParseRichText("<b><i>x</b></i>", Base());
    // Position 3 is the x, because the unmatched <b> remains as three characters before it.
    EXPECT_TRUE(crossed.styles[3].italic) << "the pair that does match still applies";
    EXPECT_FALSE(crossed.styles[3].bold);
}

TEST(RichText, TagsAreTextWhenRichTextIsOff) {
    StyledText text = ParseRichText("<b>x</b>", Base(), false);
    EXPECT_EQ(Characters(text), U"<b>x</b>");
    EXPECT_FALSE(text.styles[3].bold);
}

TEST(RichText, InvalidUtf8BecomesOneReplacementPerBadByte) {
    struct Case {
        std::string input;
        const char32_t* decoded;
    };
    // The first literal is split because b is a hex digit and would otherwise join the escape
    // before it. A broken sequence gives one replacement per byte, not one for the whole: the
    // three bytes of a surrogate give three.
    const Case cases[] = {
        {"a\xFF"
         "b",
         U"a\uFFFDb"},
        {"\xE3\x81", U"\uFFFD\uFFFD"},           // cut short
        {"\xC0\xAF", U"\uFFFD\uFFFD"},           // overlong "/"
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"}, // a surrogate
        {"\xE3\x81\x82", U"\u3042"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
    };
    for (const Case& c : cases) {
        std::vector<char32_t> decoded = DecodeUtf8(c.input);
        EXPECT_EQ(std::u32string(decoded.begin(), decoded.end()), c.decoded);
    }
}
