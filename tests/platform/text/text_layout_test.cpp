/*
 * Checks how text is measured, broken into lines and placed as glyph quads. Layout strips the
 * tags, splits the characters into lines, each a half-open range of character positions, and
 * rasterises glyphs into the atlas passed to it, while Measure gives the size alone and has to
 * agree with it. Box widths are mostly taken by measuring a sample string, so the cases count in
 * letters and do not depend on the font's exact advances. The helpers turn line ranges back into
 * strings to compare. Later tests cover alignment, partial display, bad input and random text.
 */
#include "platform/text/text_layout.h"

#include "platform/text/fonts.h"
#include "platform/text/rich_text.h"
#include "support/log_guard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>

using namespace Platform;
using Testing::GameStyle;
using Testing::RegularFont;

namespace {

/// The characters of each line, as the tag-free text has them.
std::vector<std::u32string> Lines(std::string_view text, const TextLayout& layout) {
    // The ranges of a line count characters without tags, so the text is parsed again to index
    // into. The style passed in does not matter, as only the code points are used.
    std::vector<char32_t> characters = ParseRichText(text, CharacterStyle{}).codePoints;
    std::vector<std::u32string> lines;
    for (const TextLine& line : layout.lines) {
        lines.emplace_back(characters.begin() + line.firstCharacter, characters.begin() + line.endCharacter);
    }
    return lines;
}

/// Where the `character`th character of a UTF-8 text starts.
size_t Bytes(const std::string& text, int character) {
    size_t at = 0;
    for (int i = 0; i < character && at < text.size(); ++i) {
        // Steps over one character: its first byte, then any continuation bytes, whose top two
        // bits are 10. "あ" takes three bytes, so character 1 of "ああ" starts at byte 3. A position
        // past the end gives the size of the text.
        do {
            ++at;
        } while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80);
    }
    return at;
}

float Width(std::string_view text, const TextStyle& style) {
    return Measure(text, style).x;
}

/// A text and the lines it wraps to.
struct Wrapping {
    std::string text;
    std::vector<std::u32string> lines;
};

/// Lays each text out five full-width characters wide, and a pixel, and compares the lines it makes.
void ExpectWraps(const TextStyle& style, std::initializer_list<Wrapping> cases) {
    // The extra pixel keeps rounding from pushing the fifth character onto the next line.
    float width = Width("あいうえお", style) + 1;
    GlyphAtlas atlas;
    for (const Wrapping& each : cases) {
        EXPECT_EQ(Lines(each.text, Layout(each.text, style, {0, 0, width, 100}, atlas)), each.lines)
            << each.text;
    }
}

} // namespace

TEST(TextLayout, EnglishWrapsAtSpacesWhichHangPastTheEdge) {
    Testing::LogGuard log;
    TextStyle style = GameStyle();
    GlyphAtlas atlas;
    // Room for three words and two pixels more. The space after "brown" still belongs to the first
    // line's range, as the expected strings show, but is left out of its width.
    float width = Width("the quick brown", style) + 2;
    std::string text = "the quick brown fox jumps over the lazy dog";
    TextLayout layout = Layout(text, style, {0, 0, width, 100}, atlas);
    std::vector<std::u32string> expected{U"the quick brown ", U"fox jumps over ", U"the lazy dog"};
    EXPECT_EQ(Lines(text, layout), expected);
    for (const TextLine& line : layout.lines) {
        EXPECT_LE(line.width, width);
    }
    EXPECT_FLOAT_EQ(layout.lines[0].width, Width("the quick brown", style))
        << "trailing spaces take no width";
}

// In the first case the full stop would be sixth, so お goes down with it and the line keeps four
// characters. An opening bracket in fifth place goes down alone, to stand before the word it
// opens. The last case has no marks and simply fills five, five and one.
TEST(TextLayout, JapaneseKeepsClosingMarksAndSmallKanaOffTheLineStartAndOpeningMarksOffItsEnd) {
    Testing::LogGuard log;
    TextStyle style = GameStyle();
    // The line-breaking rules alone, with every place they allow taken greedily.
    style.keepPhrases = false;
    // Five full-width characters fit; a plain cut after five would strand the mark.
    ExpectWraps(style, {
                           {"あいうえお。かきく", {U"あいうえ", U"お。かきく"}},
                           {"あいうえお、かきく", {U"あいうえ", U"お、かきく"}},
                           {"あいうえ「かき」く", {U"あいうえ", U"「かき」く"}},
                           {"あいうえおっかり", {U"あいうえ", U"おっかり"}},
                           {"あいうえおーかり", {U"あいうえ", U"おーかり"}},
                           {"あいうえおかきくけこさ", {U"あいうえお", U"かきくけこ", U"さ"}},
                       });
}

// Kept whole, a phrase is a run of kanji or katakana with the kana after it, or a run of kana alone; the
// line ends where kana give way to the next kanji or katakana word, or after a mark. Without the setting
// every character is a place to break.
TEST(TextLayout, JapaneseKeptInPhrasesWrapsBetweenThemAndCutsOnlyAPhraseWiderThanTheLine) {
    Testing::LogGuard log;
    TextStyle style = GameStyle();
    style.keepPhrases = true;
    // The first text breaks after three characters though five would fit, because the next phrase
    // begins at the kanji. The last is a single run of nine kana, wider than the line, so it is
    // cut after five.
    ExpectWraps(style, {
                           {"ながら口ずさむ", {U"ながら", U"口ずさむ"}},
                           {"歌。駅長が毎朝", {U"歌。駅長が", U"毎朝"}},
                           {"ホールの掃除を", {U"ホールの", U"掃除を"}},
                           {"それは大事な歌", {U"それは", U"大事な歌"}},
                           {"これはラジオです", {U"これは", U"ラジオです"}},
                           {"とおくとおくのうみ", {U"とおくとお", U"くのうみ"}},
                       });
    // The same text as the first case above, now filling all five places and splitting the phrase.
    style.keepPhrases = false;
    ExpectWraps(style, {{"ながら口ずさむ", {U"ながら口ず", U"さむ"}}});
}

// Lines of the game's own, at the widths of a speech box, a choice and a notice on a phone held either
// way: no line ends inside one of their words, nor is a lone letter or two and their marks, such as の？
// under a full line.
TEST(TextLayout, JapaneseAsTextsSetItKeepsWordsWholeAndNoShortPieceAlone) {
    Testing::LogGuard log;
    TextStyle style = GameStyle();
    GlyphAtlas atlas;
    struct Case {
        std::string text;
        // Words that must not be cut by a line end at any width tried.
        std::vector<std::u32string> words;
        // The smallest width tried, counted in full-width letters. The loop goes from here up to
        // 22.
        int narrowest;
    };
    const Case cases[] = {
        {"灯台の灯がともれば、海の門がひらきます。お帰りになるのは、それからでございますね。",
         {U"ございますね。", U"ひらきます。", U"お帰りに"},
         12},
        {"島でいちばん早起きの歌。駅長が毎朝、ホールの掃除をしながら口ずさむ。",
         {U"口ずさむ。", U"いちばん"},
         8},
        {"ツグミの祖母がうたっていた子守唄。ツグミは、最後の一行だけを忘れていた。",
         {U"忘れていた。", U"だけを"},
         10},
        {"夜の最終フェリー。客はツグミひとりだけだった。", {U"ひとりだけだった。"}, 13},
        {"歌ってくれた子守唄、最後のところだけ、どうしても思い出せない。",
         {U"ところだけ、", U"どうしても", U"思い出せない。"},
         10},
        {"……こちらクオリン号。灯台守へ。合言葉は「光はめぐる」。", {U"めぐる」。"}, 8},
        {"階段の上から、海の門へ行ける。だがの、くぐるのは歌をぜんぶ送ってからにせい。", {U"くぐるのは"}, 10},
        {"クオリン……？ わたし、乗りすごしたのかな。", {U"わたし、", U"かな。"}, 11},
        {"文をクリップボードに入れました。画像は保存できませんでした。", {U"クリップボードに"}, 10},
        {"ディスクって、どこにあるの？", {U"どこにあるの？"}, 8},
        // A て form keeps the も it takes: いつでも is one word.
        {"おかえりなさいませ、お客さま。門は、いつでもまたひらきます。", {U"いつでも", U"ひらきます。"}, 8},
        // A demonstrative keeps to its noun, a polite prefix to the word it opens, and a polite ending
        // written in kana stays whole.
        {"ただし、門をくぐれば、この夜はおしまい。送りそびれた歌は、また海をさまようことになります。",
         {U"この夜", U"送りそびれた"},
         12},
        {"おっ、知らない顔だな。おれはピム。この桟橋の主だぜ。", {U"この桟橋"}, 10},
        {"あなたが忘れたこの歌は、わたしがずっと、おぼえてる。", {U"この歌は、"}, 10},
        {"六曲すべて……。この島が、こんなににぎやかだったことはございません。",
         {U"ございません。", U"この島が、"},
         12},
        {"もう、わたくしがお教えすることはございません。灯台へどうぞ。", {U"お教え", U"ございません。"}, 12},
        {"横丁のサワさんは、亡くなったご主人の話をよくなさいます。", {U"ご主人"}, 10},
        {"六曲すべて、向こう岸に届いております。ゆっくりしていってくださいませ。", {U"くださいませ。"}, 10},
        // A phrase wider than the line is cut where one of its words ends, not inside one.
        {"お目ざめですか、お客さま。ようこそ、クオリン港ターミナルへ。",
         {U"ターミナルへ。", U"お客さま。"},
         8},
        {"ごうん、と音がして、てっぺんのレンズがまわりはじめた。", {U"まわりはじめた。", U"てっぺんの"}, 8},
        {"嵐の晩に、島の歌を刻んだディスクが六枚、散らばってしまいました。",
         {U"しまいました。", U"ディスク"},
         8},
    };
    for (const Case& c : cases) {
        for (int letters = c.narrowest; letters <= 22; ++letters) {
            // Builds a string of that many full-width letters, whose measured width plus a pixel
            // becomes the width of the box.
            std::string full;
            for (int i = 0; i < letters; ++i) {
                full += "あ";
            }
            TextLayout layout = Layout(c.text, style, {0, 0, Width(full, style) + 1, 400}, atlas);
            std::vector<std::u32string> lines = Lines(c.text, layout);
            // Only for the failure message: the text with its line ends marked. Line ranges count
            // characters, so Bytes turns them into byte offsets; that fits because these texts
            // contain no tags.
            std::string shown;
            for (const TextLine& line : layout.lines) {
                shown += " | " +
                         c.text.substr(Bytes(c.text, line.firstCharacter),
                                       Bytes(c.text, line.endCharacter) - Bytes(c.text, line.firstCharacter));
            }
            SCOPED_TRACE(c.text + " in " + std::to_string(letters) + ":" + shown);
            for (size_t line = 0; line + 1 < lines.size(); ++line) {
                // Joins each line to the next, so that a word cut by the line end can be found
                // whole.
                std::u32string across = lines[line] + lines[line + 1];
                for (const std::u32string& word : c.words) {
                    size_t at = across.find(word);
                    // A word is split when it starts before the line end and finishes after it.
                    // With お帰り on a line of three and に on the next, the word of four starts at 0,
                    // before 3, and ends at 4, after 3. A word ending exactly at 3 is not split.
                    bool split = at != std::u32string::npos && at < lines[line].size() &&
                                 at + word.size() > lines[line].size();
                    EXPECT_FALSE(split) << "a word split after line " << line;
                }
            }
            for (size_t line = 0; line < lines.size(); ++line) {
                EXPECT_LE(layout.lines[line].width, Width(full, style) + 1);
                // Punctuation and both widths of space do not count as letters, so の？ counts as
                // one.
                std::u32string marks = U"、。？！「」…　 ";
                auto letters = std::count_if(lines[line].begin(), lines[line].end(), [&](char32_t c) {
                    return marks.find(c) == std::u32string::npos;
                });
                // More than two letters are required on each line, the last included, unless the
                // whole text fits on one line.
                EXPECT_TRUE(lines.size() < 2 || letters > 2) << "a short piece alone on line " << line;
            }
        }
    }

    // Where the last phrase would stand alone, the lines come out even instead.
    std::string text = "島でいちばん早起きの歌。";
    // Ten letters fit, and filling the first line would leave 歌。 alone on the second. The twelve
    // characters are divided six and six instead.
    TextLayout layout = Layout(text, style, {0, 0, Width("あいうえおかきくけこ", style) + 1, 100}, atlas);
    std::vector<std::u32string> even{U"島でいちばん", U"早起きの歌。"};
    EXPECT_EQ(Lines(text, layout), even);
}

// A line that would end a third of its width short at a phrase break runs on to where a word of the next
// phrase ends, so that a box holds few and full lines rather than many short ones; a line near enough full
// ends at its phrase.
TEST(TextLayout, JapaneseRunsAShortLineOnToAWordsEndInTheNextPhrase) {
    Testing::LogGuard log;
    TextStyle style = GameStyle();
    GlyphAtlas atlas;
    struct Case {
        std::string text;
        // Sample text whose width, with a pixel added, is the width of the box: ten letters in
        // these cases.
        const char* line;
        std::vector<std::u32string> lines;
    };
    // In the second case ようこそ、 fills five of ten places, too short, so the line also takes クオリン港
    // and is full. In the third, 一行は、 fills four and gains 波に. The first needs no such help, as
    // its phrases already fill nine.
    const Case cases[] = {
        {"てっぺんのレンズがまわりはじめた。",
         "あいうえおかきくけこ",
         {U"てっぺんのレンズが", U"まわりはじめた。"}},
        {"ようこそ、クオリン港ターミナルへ。",
         "あいうえおかきくけこ",
         {U"ようこそ、クオリン港", U"ターミナルへ。"}},
        {"一行は、波にさらわれた。", "あいうえおかきくけこ", {U"一行は、波に", U"さらわれた。"}},
        // Seven of ten letters is near enough full: the line keeps its phrase.
        {"とぎれとぎれに聞こえる。", "あいうえおかきくけこ", {U"とぎれとぎれに", U"聞こえる。"}},
    };
    for (const Case& c : cases) {
        TextLayout layout = Layout(c.text, style, {0, 0, Width(c.line, style) + 1, 400}, atlas);
        EXPECT_EQ(Lines(c.text, layout), c.lines) << c.text;
    }
}

TEST(TextLayout, LineBreaksAreKeptAndWrappingCanBeTurnedOff) {
    Testing::LogGuard log;
    TextStyle style = GameStyle();
    GlyphAtlas atlas;
    // A carriage return with a line feed makes one break, not two, and the break at the very end
    // opens an empty fourth line.
    std::string text = "one\ntwo\r\nthree\n";
    TextLayout layout = Layout(text, style, {0, 0, 1000, 100}, atlas);
    std::vector<std::u32string> expected{U"one", U"two", U"three", U""};
    EXPECT_EQ(Lines(text, layout), expected);
    // Three, three and five letters make the eleven quads.
    EXPECT_EQ(layout.quads.size(), 11u) << "line breaks draw nothing";

    style.wrap = false;
    std::string wide = "a line much wider than its box";
    TextLayout unwrapped = Layout(wide, style, {0, 0, 50, 20}, atlas);
    // Without wrapping the text stays on one line, and its last quad lies beyond the right edge at
    // 50 rather than being dropped.
    ASSERT_EQ(unwrapped.lines.size(), 1u);
    EXPECT_GT(unwrapped.quads.back().screen.xMax(), 50) << "text that does not fit keeps drawing";
}

TEST(TextLayout, AWordWiderThanTheBoxIsCutBetweenCharacters) {
    Testing::LogGuard log;
    TextStyle style = GameStyle();
    GlyphAtlas atlas;
    // Five letters fit, so the long word is cut twice. What is left of it, "ab", shares its line
    // with the next word.
    float width = Width("abcde", style) + 1;
    std::string text = "abcdeabcdeab c";
    TextLayout layout = Layout(text, style, {0, 0, width, 100}, atlas);
    std::vector<std::u32string> expected{U"abcde", U"abcde", U"ab c"};
    EXPECT_EQ(Lines(text, layout), expected);
}

TEST(TextLayout, APathKeepsWholeOnALineItFitsAndIsCutAtItsSlashesOnlyWhereItIsWider) {
    Testing::LogGuard log;
    TextStyle style = GameStyle();
    GlyphAtlas atlas;
    std::string text =
        "The picture is saved as /tmp/tmp.NuEmkHM8FF/screenshot.png, and the text is on the clipboard.";
    // The path with its comma just fits, so it moves down whole instead of being cut to fill the
    // line before it.
    float width = Width("/tmp/tmp.NuEmkHM8FF/screenshot.png,", style) + 2;
    std::vector<std::u32string> whole{U"The picture is saved as ", U"/tmp/tmp.NuEmkHM8FF/screenshot.png, ",
                                      U"and the text is on the clipboard."};
    EXPECT_EQ(Lines(text, Layout(text, style, {0, 0, width, 400}, atlas)), whole);

    // Now only the directory part fits, up to and including its last slash.
    float narrow = Width("/tmp/tmp.NuEmkHM8FF/", style) + 2;
    std::vector<std::u32string> lines = Lines(text, Layout(text, style, {0, 0, narrow, 400}, atlas));
    // Guards the indexing of the second and third lines below.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[1], U"/tmp/tmp.NuEmkHM8FF/")
        << "a path wider than the line is cut at its last slash that fits";
    EXPECT_EQ(lines[2].substr(0, 15), U"screenshot.png,");

    // A hyphen or a dot in a name is no place to cut a path, whether it fits on a line or not.
    std::string hyphened =
        "The picture is saved as /tmp/play-data/screenshot.png, and the text is on the clipboard.";
    // The first line has room for the path as far as its hyphen, so a break allowed there would
    // show up as a longer first line.
    float roomy = Width("The picture is saved as /tmp/play-", style) + 2;
    std::vector<std::u32string> kept = Lines(hyphened, Layout(hyphened, style, {0, 0, roomy, 400}, atlas));
    ASSERT_GE(kept.size(), 2u);
    EXPECT_EQ(kept[0], U"The picture is saved as ");
    EXPECT_EQ(kept[1].substr(0, 31), U"/tmp/play-data/screenshot.png, ");
    // Room for the directory and three letters of the name, with the hyphen inside the part that
    // fits. The cut has to go back to the slash.
    float tight = Width("/tmp/play-data/scr", style) + 2;
    std::vector<std::u32string> cut = Lines(hyphened, Layout(hyphened, style, {0, 0, tight, 400}, atlas));
    // Searched for among all the lines, so the check does not depend on how the words before the
    // path were broken.
    EXPECT_NE(std::find(cut.begin(), cut.end(), U"/tmp/play-data/"), cut.end())
        << "a path wider than the line is cut at its last slash that fits, not at its hyphen";
}

TEST(TextLayout, GlyphsAreAlignedInTheBoxWithYUp) {
    Testing::LogGuard log;
    TextStyle style = GameStyle();
    GlyphAtlas atlas;
    // Left edge, bottom edge, width and height. With y pointing up, the top is at 200 + 150 = 350,
    // the right edge at 400 and the middle height at 275.
    Rect box{100, 200, 300, 150};
    float width = Width("Hi", style);
    float height = Measure("Hi", style).y;
    struct Case {
        HorizontalAlignment horizontal;
        VerticalAlignment vertical;
        float x;
        float top;
    };
    // The last two numbers are the left end and the top of the line. In the middle case the top
    // lies half the text's height above 275; at the bottom it lies a whole height above 200.
    const Case cases[] = {
        {HorizontalAlignment::Left, VerticalAlignment::Top, 100, 350},
        {HorizontalAlignment::Center, VerticalAlignment::Middle, 100 + (300 - width) / 2, 275 + height / 2},
        {HorizontalAlignment::Right, VerticalAlignment::Bottom, 400 - width, 200 + height},
    };
    for (const Case& c : cases) {
        style.horizontal = c.horizontal;
        style.vertical = c.vertical;
        TextLayout layout = Layout("Hi", style, box, atlas);
        ASSERT_EQ(layout.lines.size(), 1u);
        EXPECT_FLOAT_EQ(layout.lines[0].x, c.x);
        EXPECT_FLOAT_EQ(layout.lines[0].top, c.top);
        for (const GlyphQuad& quad : layout.quads) {
            EXPECT_LT(quad.screen.yMax(), c.top) << "glyphs hang below the line's top";
            EXPECT_GT(quad.screen.yMin(), c.top - height);
            // A pixel is allowed on either side, as a glyph's rectangle may reach slightly past
            // its advance.
            EXPECT_GE(quad.screen.xMin(), c.x - 1);
            EXPECT_LE(quad.screen.xMax(), c.x + width + 1);
        }
    }
}

TEST(TextLayout, TheVisibleCharacterLimitKeepsTheWholeTextsPlaces) {
    Testing::LogGuard log;
    TextStyle style = GameStyle();
    style.horizontal = HorizontalAlignment::Center;
    GlyphAtlas atlas;
    std::string text = "<b>Hello</b> there,\n<color=red>友よ</color>";
    TextLayout layout = Layout(text, style, {0, 0, 400, 100}, atlas);
    // Twelve characters in "Hello there,", one line break and two on the second line make 15. The
    // space and the break have no quad, which leaves 13.
    EXPECT_EQ(layout.characterCount, 15) << "tags are not characters; the line break is";
    ASSERT_EQ(layout.quads.size(), 13u);

    // The limit counts characters, not quads: "Hello t" is seven characters but six quads.
    std::vector<GlyphQuad> shown = layout.Visible(7);
    ASSERT_EQ(shown.size(), 6u) << "the space draws nothing";
    for (size_t i = 0; i < shown.size(); ++i) {
        // The quads stay where the full layout put them, so text that appears letter by letter
        // does not shift as it grows.
        EXPECT_EQ(shown[i].screen, layout.quads[i].screen);
        EXPECT_LT(shown[i].character, 7);
    }
    // Laid out alone, the first seven characters would sit centred on their own.
    TextLayout prefix = Layout("<b>Hello</b> t", style, {0, 0, 400, 100}, atlas);
    EXPECT_NE(prefix.quads[0].screen, shown[0].screen);

    std::vector<GlyphQuad> all = layout.Visible(layout.characterCount);
    EXPECT_EQ(all.size(), layout.quads.size());
    EXPECT_EQ(all.back().color, Color(1, 0, 0, 1));
    // Lines are numbered from 0, so the last character is on the second line.
    EXPECT_EQ(all.back().line, 1);
    EXPECT_TRUE(layout.Visible(0).empty());
}

TEST(TextLayout, TagsChangeTheGlyphsDrawn) {
    Testing::LogGuard log;
    TextStyle style = GameStyle();
    GlyphAtlas atlas;
    TextLayout plain = Layout("H", style, {0, 0, 400, 100}, atlas);
    TextLayout bold = Layout("<b>H</b>", style, {0, 0, 400, 100}, atlas);
    TextLayout italic = Layout("<i>H</i>", style, {0, 0, 400, 100}, atlas);
    TextLayout big = Layout("a<size=40>H</size>", style, {0, 0, 400, 100}, atlas);
    ASSERT_EQ(plain.quads.size(), 1u);
    EXPECT_NE(bold.quads[0].atlas, plain.quads[0].atlas);
    EXPECT_GT(bold.quads[0].screen.width, plain.quads[0].screen.width) << "bold draws from the bold face";
    EXPECT_GT(italic.quads[0].screen.width, plain.quads[0].screen.width);
    // The second quad is the H, at 40 pixels against the plain 20. Asking for 1.8 times and not 2
    // leaves room for rounding to whole pixels.
    EXPECT_GT(big.quads[1].screen.height, plain.quads[0].screen.height * 1.8f);
    EXPECT_GT(big.size.y, plain.size.y * 1.8f) << "the line grows to its largest size";
}

TEST(TextLayout, InvalidUtf8IsDrawnAsReplacementsAndControlsAsNothing) {
    Testing::LogGuard log;
    TextStyle style = GameStyle();
    GlyphAtlas atlas;
    // The literal is split because b is a hex digit and would be read into the escape.
    TextLayout broken = Layout("a\xFF\xFE"
                               "b",
                               style, {0, 0, 400, 100}, atlas);
    TextLayout replacement = Layout("\xEF\xBF\xBD", style, {0, 0, 400, 100}, atlas);
    // The letter a, one replacement for each of the two bad bytes, and b.
    EXPECT_EQ(broken.characterCount, 4);
    ASSERT_EQ(broken.quads.size(), 4u);
    ASSERT_EQ(replacement.quads.size(), 1u);
    EXPECT_EQ(broken.quads[1].glyph, replacement.quads[0].glyph);
    EXPECT_EQ(broken.quads[2].glyph, replacement.quads[0].glyph);
    EXPECT_EQ(broken.quads[3].character, 3);

    TextLayout controls = Layout("a\tb\x01"
                                 "c",
                                 style, {0, 0, 400, 100}, atlas);
    TextLayout spaced = Layout("a b", style, {0, 0, 400, 100}, atlas);
    ASSERT_EQ(controls.quads.size(), 3u) << "control characters have no ink";
    // The second quad is b in both layouts, so equal places mean that the tab moved the pen as far
    // as a space would.
    EXPECT_EQ(controls.quads[1].screen, spaced.quads[1].screen) << "a tab is as wide as a space";
}

TEST(TextLayout, MeasuringGivesThePreferredSize) {
    Testing::LogGuard log;
    TextStyle style = GameStyle();
    GlyphAtlas atlas;
    std::string text = "a few words to measure";
    // Metrics are taken at 20, the size that GameStyle sets by default.
    float lineHeight = RegularFont()->Metrics(20).lineHeight;
    Vector2 natural = Measure(text, style);
    EXPECT_FLOAT_EQ(natural.y, lineHeight);
    EXPECT_FLOAT_EQ(Measure("", style).y, lineHeight) << "an empty text is one line tall";
    // A trailing line break adds an empty line, and that line has its full height.
    EXPECT_FLOAT_EQ(Measure("a\n", style).y, 2 * lineHeight);
    EXPECT_EQ(atlas.GlyphCount(), 0) << "measuring rasterises nothing";

    float half = natural.x / 2;
    Vector2 wrapped = Measure(text, style, half);
    // The box is only 10 high, yet the size has to match the measured one, so the height of the
    // box does not limit the lines.
    TextLayout layout = Layout(text, style, {0, 0, half, 10}, atlas);
    ASSERT_GE(layout.lines.size(), 2u);
    EXPECT_EQ(layout.size, wrapped) << "measuring agrees with laying out";
    EXPECT_LE(wrapped.x, half);
    EXPECT_FLOAT_EQ(wrapped.y, static_cast<float>(layout.lines.size()) * lineHeight);
    // The measured width is that of the widest line, so laying out in exactly that width must not
    // push its last word down. A control sized to its text relies on this.
    TextLayout sized = Layout(text, style, {0, 0, wrapped.x, wrapped.y}, atlas);
    EXPECT_EQ(sized.lines.size(), layout.lines.size()) << "a box of the measured size wraps the same way";
    EXPECT_EQ(sized.size, wrapped);

    style.lineSpacing = 1.5f;
    // The factor applies to the whole height and not just to the gaps: two lines of height h
    // become 3h, where spacing only the gap would give 2.5h.
    EXPECT_FLOAT_EQ(Measure(text, style, half).y, 1.5f * wrapped.y);
}

TEST(TextLayout, WithoutAFontNothingIsDrawn) {
    Testing::LogGuard log;
    // Left as constructed, without the fonts that GameStyle assigns.
    TextStyle style;
    GlyphAtlas atlas;
    TextLayout layout = Layout("nothing", style, {0, 0, 100, 100}, atlas);
    EXPECT_TRUE(layout.quads.empty());
    EXPECT_EQ(Measure("nothing", style), Vector2(0, 0));
}

TEST(TextLayout, ArbitraryInputLaysOutInOrder) {
    Testing::LogGuard log;
    TextStyle style = GameStyle();
    GlyphAtlas atlas;
    // Fragments chosen to collide: halves of tags, single bytes of a longer UTF-8 character, both
    // kinds of line break, letters that may form a ligature and a combining accent. Joined at
    // random they form valid input as well as broken input.
    const char* pieces[] = {
        "<b>",      "</b>",    "<i>", "</i>", "<size=", "40>",  "</size>", "<color=#FF0000>",
        "</color>", "<",       ">",   "\xE3", "\x81",   "\xFF", "\n",      "\r",
        "\t",       " ",       "a",   "W",    "あ",     "。",   "「",      "っ",
        "fi",       "\xCC\x81"};
    // The fixed seed gives the same texts on each run, so a failure can be repeated.
    Random random(7);
    for (int round = 0; round < 200; ++round) {
        std::string text;
        int count = random.Range(0, 30);
        for (int i = 0; i < count; ++i) {
            text += pieces[random.Range(0, static_cast<int>(std::size(pieces)))];
        }
        style.wrap = random.Range(0, 2) == 0;
        // Zero is among the widths, so layout must also finish when not a single character fits.
        float width = static_cast<float>(random.Range(0, 120));
        TextLayout layout = Layout(text, style, {0, 0, width, 50}, atlas);
        // Even an empty text has a line, which the calls to back() below depend on.
        ASSERT_FALSE(layout.lines.empty()) << text;
        int expectedStart = 0;
        for (const TextLine& line : layout.lines) {
            // Lines may leave gaps between them, since a line break belongs to neither side, but
            // they must not overlap or run backwards.
            EXPECT_GE(line.firstCharacter, expectedStart) << text;
            EXPECT_LE(line.firstCharacter, line.endCharacter) << text;
            expectedStart = line.endCharacter;
        }
        EXPECT_LE(layout.lines.back().endCharacter, layout.characterCount) << text;
        for (const GlyphQuad& quad : layout.quads) {
            EXPECT_LT(quad.character, layout.characterCount) << text;
            const TextLine& line = layout.lines[quad.line];
            // Each quad must belong to a character inside the range of the line it names, so the
            // two ways of finding a glyph's line agree.
            EXPECT_GE(quad.character, line.firstCharacter) << text;
            EXPECT_LT(quad.character, line.endCharacter) << text;
        }
        // Measuring must match on broken input too, and with wrapping off, where the width is
        // passed all the same.
        EXPECT_EQ(Measure(text, style, width), layout.size) << text;
    }
}
