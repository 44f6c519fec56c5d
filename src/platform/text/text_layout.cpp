#include "platform/text/text_layout.h"

#include "platform/text/font.h"
#include "platform/text/rich_text.h"

#include <linebreak.h>
#include <utf8proc.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <mutex>
#include <string_view>

namespace Platform {

namespace {

/// A text shaped and broken into lines, before it is placed in a box. Positions are relative to the
/// left edge of each line and to the top of the first line, with y up.
struct Arrangement {
    StyledText text;
    std::vector<ShapedGlyph> glyphs;
    /// Each character's share of the advance: a ligature's whole advance goes to its first character.
    std::vector<float> advances;
    std::vector<bool> startsCluster;
    std::vector<TextLine> lines;
    /// The glyphs of each line, [first, end) into `glyphs`.
    std::vector<std::pair<int, int>> lineGlyphs;
    Vector2 size{0.0f, 0.0f};
};

bool IsNewline(char32_t c) {
    return c == '\n' || c == '\r' || c == 0x0B || c == 0x0C || c == 0x85 || c == 0x2028 || c == 0x2029;
}

bool IsSpace(char32_t c) {
    return c == '\t' || utf8proc_category(static_cast<utf8proc_int32_t>(c)) == UTF8PROC_CATEGORY_ZS;
}

const Font& FaceFor(const TextStyle& style, const CharacterStyle& character) {
    return character.bold && style.boldFont ? *style.boldFont : *style.font;
}

GlyphStyle RasterStyleFor(const TextStyle& style, const CharacterStyle& character) {
    bool embolden = character.bold && !FaceFor(style, character).IsBold();
    if (embolden) {
        return character.italic ? GlyphStyle::EmboldenedItalic : GlyphStyle::Emboldened;
    }
    return character.italic ? GlyphStyle::Italic : GlyphStyle::Regular;
}

CharacterStyle BaseStyle(const TextStyle& style) {
    CharacterStyle base;
    float size = std::isfinite(style.size) ? std::clamp(style.size, 0.0f, 1e6f) : 0.0f;
    base.pixelSize = std::clamp(static_cast<int>(std::lround(size)), Font::MinPixelSize, Font::MaxPixelSize);
    base.color = style.color;
    base.bold = style.bold;
    base.italic = style.italic;
    return base;
}

StyledText Parse(std::string_view text, const TextStyle& style) {
    StyledText styled = ParseRichText(text, BaseStyle(style), style.richText);
    for (CharacterStyle& character : styled.styles) {
        character.pixelSize = std::clamp(character.pixelSize, Font::MinPixelSize, Font::MaxPixelSize);
    }
    return styled;
}

/// What the shaper sees: a tab is a space, and other control characters have no ink and no width.
std::vector<char32_t> ShapingText(const std::vector<char32_t>& codePoints) {
    std::vector<char32_t> shaping = codePoints;
    for (char32_t& c : shaping) {
        if (c == '\t') {
            c = ' ';
        } else if (!IsNewline(c) &&
                   utf8proc_category(static_cast<utf8proc_int32_t>(c)) == UTF8PROC_CATEGORY_CC) {
            c = 0x200B;
        }
    }
    return shaping;
}

/// Shapes runs that share a face and a size; line breaks are not shaped and take no room.
void Shape(Arrangement& arrangement, const TextStyle& style) {
    const std::vector<char32_t>& codePoints = arrangement.text.codePoints;
    std::vector<char32_t> shaping = ShapingText(codePoints);
    const std::vector<CharacterStyle>& styles = arrangement.text.styles;
    int count = static_cast<int>(codePoints.size());
    arrangement.advances.assign(count, 0.0f);
    arrangement.startsCluster.assign(count, false);
    int start = 0;
    while (start < count) {
        if (IsNewline(codePoints[start])) {
            arrangement.startsCluster[start] = true;
            ++start;
            continue;
        }
        const Font& face = FaceFor(style, styles[start]);
        int end = start + 1;
        while (end < count && !IsNewline(codePoints[end]) && &FaceFor(style, styles[end]) == &face &&
               styles[end].pixelSize == styles[start].pixelSize) {
            ++end;
        }
        for (const ShapedGlyph& glyph : face.Shape(shaping, start, end - start, styles[start].pixelSize)) {
            arrangement.glyphs.push_back(glyph);
            arrangement.advances[glyph.cluster] += glyph.advance;
            arrangement.startsCluster[glyph.cluster] = true;
        }
        start = end;
    }
}

/// Small kana and the prolonged sound mark. The rules leave it to the language whether they may start
/// a line; we set Japanese strictly, which keeps them with the character before.
bool IsConditionalJapaneseStarter(char32_t c) {
    constexpr char32_t small[] = {0x3041, 0x3043, 0x3045, 0x3047, 0x3049, 0x3063, 0x3083, 0x3085, 0x3087,
                                  0x308E, 0x3095, 0x3096, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30C3,
                                  0x30E3, 0x30E5, 0x30E7, 0x30EE, 0x30F5, 0x30F6, 0x30FC};
    return std::find(std::begin(small), std::end(small), c) != std::end(small) ||
           (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF67 && c <= 0xFF70);
}

enum class JapaneseLetter { None, Hiragana, Katakana, Kanji };

JapaneseLetter JapaneseLetterOf(char32_t c) {
    if (c >= 0x3041 && c <= 0x309F) {
        return JapaneseLetter::Hiragana;
    }
    // The middle dot between katakana words is punctuation, and a line may end after it.
    if ((c >= 0x30A1 && c <= 0x30FF && c != 0x30FB) || (c >= 0x31F0 && c <= 0x31FF) ||
        (c >= 0xFF66 && c <= 0xFF9F)) {
        return JapaneseLetter::Katakana;
    }
    if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF) ||
        (c >= 0x20000 && c <= 0x3FFFF) || (c >= 0x3005 && c <= 0x3007)) {
        return JapaneseLetter::Kanji;
    }
    return JapaneseLetter::None;
}

/// The particles that stand alone between two kanji words, as in 海の門: any other lone kana before a
/// kanji belongs to its word, as in 思い出す or お帰り.
bool IsParticle(char32_t c) {
    constexpr char32_t particles[] = {U'の', U'が', U'を', U'に', U'は', U'へ',
                                      U'で', U'と', U'も', U'や', U'か'};
    return std::find(std::begin(particles), std::end(particles), c) != std::end(particles);
}

/// Polite endings that read as one word, though written in kana alone: longest first, so that the whole
/// of ございませんでした is kept rather than its start.
constexpr std::u32string_view PoliteWords[] = {U"ございませんでした", U"ございました", U"ございません",
                                               U"ございます",         U"くださいませ", U"ください"};

/// The places inside a Japanese word, which no line may end at: inside a polite ending such as ございます
/// or ください, and after the polite prefix of お教え or ご主人, which belongs to the word it opens.
std::vector<bool> InsideWords(const std::vector<char32_t>& codePoints) {
    std::vector<bool> inside(codePoints.size(), false);
    std::u32string_view text(codePoints.data(), codePoints.size());
    for (size_t at = 0; at < codePoints.size(); ++at) {
        for (std::u32string_view word : PoliteWords) {
            if (text.substr(at, word.size()) == word) {
                std::fill(inside.begin() + static_cast<long>(at) + 1,
                          inside.begin() + static_cast<long>(at + word.size()), true);
                break;
            }
        }
        bool prefix = codePoints[at] == U'お' || codePoints[at] == U'ご';
        if (prefix && at + 1 < codePoints.size() &&
            JapaneseLetterOf(codePoints[at + 1]) == JapaneseLetter::Kanji) {
            inside[at + 1] = true;
        }
    }
    return inside;
}

/// この, その, あの and どの go with the noun after them, as in この夜 or 忘れたこの歌. The same kana ending
/// a word before a particle, as in ねこの歌, are kept with the noun too, which costs only a place to break.
bool EndsDemonstrative(const std::vector<char32_t>& codePoints, size_t i) {
    constexpr char32_t openers[] = {U'こ', U'そ', U'あ', U'ど'};
    return i >= 2 && codePoints[i - 1] == U'の' &&
           std::find(std::begin(openers), std::end(openers), codePoints[i - 2]) != std::end(openers) &&
           JapaneseLetterOf(codePoints[i]) != JapaneseLetter::Hiragana;
}

/// Between two Japanese letters a phrase ends only where kana give way to a kanji or a katakana word:
/// 駅長が|毎朝、|ホールの|掃除をしながら|口ずさむ。 Elsewhere the line-breaking rules stand. The break
/// asked about is before `codePoints[i]`.
bool EndsJapanesePhrase(const std::vector<char32_t>& codePoints, size_t i) {
    char32_t before = codePoints[i - 1];
    JapaneseLetter first = JapaneseLetterOf(before);
    JapaneseLetter second = JapaneseLetterOf(codePoints[i]);
    if (first == JapaneseLetter::None || second == JapaneseLetter::None) {
        return true;
    }
    if (first == JapaneseLetter::Hiragana && second == JapaneseLetter::Kanji &&
        (i < 2 || JapaneseLetterOf(codePoints[i - 2]) != JapaneseLetter::Hiragana) && !IsParticle(before)) {
        return false;
    }
    if (EndsDemonstrative(codePoints, i)) {
        return false;
    }
    return first == JapaneseLetter::Hiragana && second != JapaneseLetter::Hiragana;
}

/// Inside a phrase, a word ends after a particle that follows a kanji or katakana word, as in
/// レンズが|まわり, or where a kanji word gives way to a katakana one, as in 港|ターミナル. The break asked
/// about is before `codePoints[i]`; every phrase end is a word end too.
bool EndsJapaneseWord(const std::vector<char32_t>& codePoints, size_t i) {
    if (EndsJapanesePhrase(codePoints, i)) {
        return true;
    }
    JapaneseLetter first = JapaneseLetterOf(codePoints[i - 1]);
    JapaneseLetter second = JapaneseLetterOf(codePoints[i]);
    if (first == JapaneseLetter::Kanji && second == JapaneseLetter::Katakana) {
        return true;
    }
    // A verb's て form ends a word before the kana of the verb that helps it, as in 散らばって|しまいました,
    // but keeps the も or は it takes, as in いつでも or しては; でも and ても end the word instead, as in
    // いつでも|また.
    bool teForm = codePoints[i - 1] == U'て' || codePoints[i - 1] == U'で';
    if (teForm && second == JapaneseLetter::Hiragana && codePoints[i] != U'も' && codePoints[i] != U'は') {
        return true;
    }
    if (i >= 2 && (codePoints[i - 2] == U'て' || codePoints[i - 2] == U'で') &&
        (codePoints[i - 1] == U'も' || codePoints[i - 1] == U'は') && second == JapaneseLetter::Hiragana) {
        return true;
    }
    // と and か end words as often as they stand alone after one, as in 落とす or 何か.
    bool particle = IsParticle(codePoints[i - 1]) && codePoints[i - 1] != U'と' && codePoints[i - 1] != U'か';
    JapaneseLetter word = i >= 2 ? JapaneseLetterOf(codePoints[i - 2]) : JapaneseLetter::None;
    return particle && (word == JapaneseLetter::Kanji || word == JapaneseLetter::Katakana);
}

/// How finely a text may be broken: by the line-breaking rules alone; by them but never inside a word;
/// also only between words; or only between phrases.
enum class Breaking { Rules, Words, WordEnds, Phrases };

std::vector<char> BreakOpportunities(const std::vector<char32_t>& codePoints, Breaking breaking) {
    static std::once_flag initialised;
    std::call_once(initialised, [] { init_linebreak(); });
    std::vector<char> breaks(codePoints.size(), LINEBREAK_NOBREAK);
    if (codePoints.empty()) {
        return breaks;
    }
    std::vector<utf32_t> text(codePoints.begin(), codePoints.end());
    set_linebreaks_utf32(text.data(), text.size(), nullptr, breaks.data());
    std::vector<bool> inside =
        breaking == Breaking::Rules ? std::vector<bool>(codePoints.size(), false) : InsideWords(codePoints);
    // A path runs from its slash to the space or the first letter beyond ASCII after it.
    auto pathLetter = [&](size_t at) {
        return !IsSpace(codePoints[at]) && codePoints[at] < 0x80;
    };
    bool pathRuns = false; // whether a path runs on into codePoints[i - 1], if that is one of its letters
    for (size_t i = 1; i < codePoints.size(); ++i) {
        // A path such as /tmp/a-b/screenshot.png reads as one phrase: it may start a line after the space
        // before it, which the rules forbid before a slash, and it is cut only at its slashes, never at a
        // hyphen or a dot in a name, and only when it is wider than the line, not where it would fit on one.
        bool pathStarts = breaking != Breaking::Rules && IsSpace(codePoints[i - 1]) &&
                          codePoints[i] == U'/' && i + 1 < codePoints.size() && !IsSpace(codePoints[i + 1]);
        if (pathStarts && breaks[i - 1] == LINEBREAK_NOBREAK) {
            breaks[i - 1] = LINEBREAK_ALLOWBREAK;
        }
        bool pathBefore = breaking != Breaking::Rules && pathLetter(i - 1) &&
                          (pathRuns || (i == 1 && codePoints[0] == U'/'));
        bool inPath =
            pathBefore && pathLetter(i) && (breaking >= Breaking::WordEnds || codePoints[i - 1] != U'/');
        pathRuns = pathBefore || pathStarts;
        if (breaks[i - 1] == LINEBREAK_ALLOWBREAK &&
            (IsConditionalJapaneseStarter(codePoints[i]) || inside[i] || inPath ||
             (breaking == Breaking::Phrases && !EndsJapanesePhrase(codePoints, i)) ||
             (breaking == Breaking::WordEnds && !EndsJapaneseWord(codePoints, i)))) {
            breaks[i - 1] = LINEBREAK_NOBREAK;
        }
    }
    return breaks;
}

/// How many letters and digits [first, end) holds: marks, punctuation and spaces do not count.
int LettersIn(const std::vector<char32_t>& codePoints, int first, int end) {
    int letters = 0;
    for (int i = first; i < end; ++i) {
        utf8proc_category_t category = utf8proc_category(static_cast<utf8proc_int32_t>(codePoints[i]));
        if ((category >= UTF8PROC_CATEGORY_LU && category <= UTF8PROC_CATEGORY_LO) ||
            (category >= UTF8PROC_CATEGORY_ND && category <= UTF8PROC_CATEGORY_NO)) {
            ++letters;
        }
    }
    return letters;
}

/// The breaks of a paragraph, from the finest a line may end at to the coarsest it prefers.
struct Breaks {
    /// The line-breaking rules, never inside a word.
    std::vector<char> rules;
    /// Between words.
    std::vector<char> words;
    /// Between phrases.
    std::vector<char> phrases;
};

/// The end of the phrase that runs on at `at`.
int PhraseEnd(const Arrangement& arrangement, const Breaks& breaks, int at) {
    const std::vector<char32_t>& codePoints = arrangement.text.codePoints;
    int count = static_cast<int>(codePoints.size());
    while (at < count && at > 0 && breaks.phrases[at - 1] != LINEBREAK_ALLOWBREAK &&
           !IsNewline(codePoints[at])) {
        ++at;
    }
    return at;
}

/// The last word end in (`after`, `cut`] that leaves the rest of its phrase more than a letter or two, as in
/// レンズが|まわりはじめた。; `after` when there is none.
int LastWordEnd(const Arrangement& arrangement, const Breaks& breaks, int after, int cut) {
    const std::vector<char32_t>& codePoints = arrangement.text.codePoints;
    for (int at = cut; at > after; --at) {
        if (breaks.words[at - 1] == LINEBREAK_ALLOWBREAK &&
            LettersIn(codePoints, at, PhraseEnd(arrangement, breaks, at)) > 2) {
            return at;
        }
    }
    return after;
}

/// Where to cut a phrase wider than the line that starts at `first`, given the last break the rules allow
/// before the line's end: at the last word end there that leaves the line more than a letter or two, as in
/// クオリン港|ターミナルへ。, or else as late as
/// leaves the phrase's rest more than a letter or two, as in 保存できま|せんでした。 rather than
/// 保存できませんでし|た。
int ShareOut(const Arrangement& arrangement, const Breaks& breaks, int first, int cut) {
    const std::vector<char32_t>& codePoints = arrangement.text.codePoints;
    if (cut <= first) {
        return cut;
    }
    int word = LastWordEnd(arrangement, breaks, first, cut);
    if (word > first && LettersIn(codePoints, first, word) > 2) {
        return word;
    }
    int phraseEnd = PhraseEnd(arrangement, breaks, cut);
    for (int at = cut; at > first; --at) {
        if (breaks.rules[at - 1] == LINEBREAK_ALLOWBREAK && LettersIn(codePoints, at, phraseEnd) > 2) {
            return at;
        }
    }
    return cut;
}

/// Whether the phrase that starts at `first` is wider than a line of `maxWidth`.
bool WiderThanLine(const Arrangement& arrangement, const std::vector<char>& phrases, int first, int stop,
                   float maxWidth) {
    float width = 0.0f;
    for (int i = first; i < stop; ++i) {
        width += arrangement.advances[i];
        if (width > maxWidth + 0.01f) {
            return true;
        }
        if (phrases[i] == LINEBREAK_ALLOWBREAK) {
            return false;
        }
    }
    return false;
}

/// A line that ends at a phrase break this much short of the width or more is run on to a word end in the
/// next phrase, if one fits, rather than leave the room empty.
constexpr float ShortLine = 1.0f / 3.0f;

/// The lines of one paragraph [start, stop), greedily: a line ends at the last phrase break before the
/// first character that passes `maxWidth`, or at a word end after it where that break would leave a third
/// of the line empty, or, in a phrase wider than the line, at its last word end or else the last break
/// the rules allow; a word with no break in it is cut between clusters. Each pair is a line's [first, end).
std::vector<std::pair<int, int>> WrapParagraph(const Arrangement& arrangement, const Breaks& breaks,
                                               int start, int stop, float maxWidth) {
    const std::vector<char32_t>& codePoints = arrangement.text.codePoints;
    const std::vector<char>& phrases = breaks.phrases;
    const std::vector<char>& rules = breaks.rules;
    std::vector<std::pair<int, int>> lines;
    int first = start;
    while (true) {
        float x = 0.0f;
        int lastPhrase = -1;
        float phraseWidth = 0.0f;
        int lastRule = -1;
        int end = stop;
        for (int i = first; i < stop; ++i) {
            float after = x + arrangement.advances[i];
            if (maxWidth > 0.0f && i > first && !IsSpace(codePoints[i]) && after > maxWidth + 0.01f) {
                int cut = lastPhrase > first ? lastPhrase : ShareOut(arrangement, breaks, first, lastRule);
                if (lastPhrase > first && phraseWidth < maxWidth * (1.0f - ShortLine)) {
                    cut = LastWordEnd(arrangement, breaks, lastPhrase, lastRule);
                }
                // A letter or two such as もう、 is not left alone before a phrase wider than a whole line,
                // which is cut somewhere in any case: it is cut here instead.
                if (lastPhrase > first && LettersIn(codePoints, first, cut) <= 2 &&
                    WiderThanLine(arrangement, phrases, lastPhrase, stop, maxWidth)) {
                    int shared = ShareOut(arrangement, breaks, first, lastRule);
                    cut = shared > cut ? shared : cut;
                }
                if (cut <= first) {
                    cut = i;
                    while (cut > first + 1 && !arrangement.startsCluster[cut]) {
                        --cut;
                    }
                }
                end = cut;
                break;
            }
            x = after;
            if (phrases[i] == LINEBREAK_ALLOWBREAK) {
                lastPhrase = i + 1;
                phraseWidth = x;
            }
            if (rules[i] == LINEBREAK_ALLOWBREAK) {
                lastRule = i + 1;
            }
        }
        lines.emplace_back(first, end);
        if (end >= stop) {
            return lines;
        }
        first = end;
    }
}

/// Where a paragraph leaves a line of one or two letters on its own, such as の？ after a full line, it is
/// wrapped to the narrowest width that keeps its number of lines, so that its lines come out even.
std::vector<std::pair<int, int>> EvenOut(const Arrangement& arrangement, const Breaks& breaks, int start,
                                         int stop, float maxWidth, std::vector<std::pair<int, int>> lines) {
    const std::vector<char32_t>& codePoints = arrangement.text.codePoints;
    bool lone =
        lines.size() > 1 && std::any_of(lines.begin(), lines.end(), [&](const std::pair<int, int>& line) {
            return LettersIn(codePoints, line.first, line.second) <= 2;
        });
    if (!lone) {
        return lines;
    }
    float narrow = 0.0f;
    float wide = maxWidth;
    for (int step = 0; step < 16 && wide - narrow > 0.5f; ++step) {
        float middle = (narrow + wide) * 0.5f;
        if (WrapParagraph(arrangement, breaks, start, stop, middle).size() <= lines.size()) {
            wide = middle;
        } else {
            narrow = middle;
        }
    }
    return WrapParagraph(arrangement, breaks, start, stop, wide);
}

/// Breaks the text into lines at its line breaks, and each paragraph between them to `maxWidth`.
void BreakLines(Arrangement& arrangement, float maxWidth, bool keepPhrases) {
    const std::vector<char32_t>& codePoints = arrangement.text.codePoints;
    Breaks breaks;
    breaks.rules = BreakOpportunities(codePoints, keepPhrases ? Breaking::Words : Breaking::Rules);
    breaks.words = keepPhrases ? BreakOpportunities(codePoints, Breaking::WordEnds) : breaks.rules;
    breaks.phrases = keepPhrases ? BreakOpportunities(codePoints, Breaking::Phrases) : breaks.rules;
    int count = static_cast<int>(codePoints.size());
    int start = 0;
    while (true) {
        int stop = start;
        while (stop < count && !IsNewline(codePoints[stop])) {
            ++stop;
        }
        std::vector<std::pair<int, int>> lines = WrapParagraph(arrangement, breaks, start, stop, maxWidth);
        if (keepPhrases && maxWidth > 0.0f) {
            lines = EvenOut(arrangement, breaks, start, stop, maxWidth, std::move(lines));
        }
        for (auto [first, end] : lines) {
            TextLine line;
            line.firstCharacter = first;
            line.endCharacter = end;
            int last = end;
            while (last > first && IsSpace(codePoints[last - 1])) {
                --last;
            }
            for (int i = first; i < last; ++i) {
                line.width += arrangement.advances[i];
            }
            arrangement.lines.push_back(line);
        }
        if (stop >= count) {
            break;
        }
        bool crlf = codePoints[stop] == '\r' && stop + 1 < count && codePoints[stop + 1] == '\n';
        start = crlf ? stop + 2 : stop + 1;
    }
}

/// Gives every line its box, with the leading split evenly above and below the glyphs.
void StackLines(Arrangement& arrangement, const TextStyle& style, const CharacterStyle& base) {
    const std::vector<CharacterStyle>& styles = arrangement.text.styles;
    float spacing = std::isfinite(style.lineSpacing) ? std::max(style.lineSpacing, 0.0f) : 1.0f;
    float top = 0.0f;
    int glyph = 0;
    for (TextLine& line : arrangement.lines) {
        FontMetrics tallest;
        auto include = [&](const CharacterStyle& character) {
            FontMetrics metrics = FaceFor(style, character).Metrics(character.pixelSize);
            tallest.ascender = std::max(tallest.ascender, metrics.ascender);
            tallest.descender = std::min(tallest.descender, metrics.descender);
            tallest.lineHeight = std::max(tallest.lineHeight, metrics.lineHeight);
        };
        for (int i = line.firstCharacter; i < line.endCharacter; ++i) {
            include(styles[i]);
        }
        if (line.firstCharacter == line.endCharacter) {
            int from = line.firstCharacter;
            include(from < static_cast<int>(styles.size()) ? styles[from] : base);
        }
        line.height = tallest.lineHeight * spacing;
        line.top = top;
        float glyphHeight = tallest.ascender - tallest.descender;
        line.baseline = top - (line.height - glyphHeight) * 0.5f - tallest.ascender;
        top -= line.height;

        int first = glyph;
        while (glyph < static_cast<int>(arrangement.glyphs.size()) &&
               arrangement.glyphs[glyph].cluster < line.endCharacter) {
            ++glyph;
        }
        arrangement.lineGlyphs.emplace_back(first, glyph);
        arrangement.size.x = std::max(arrangement.size.x, line.width);
    }
    arrangement.size.y = -top;
}

Arrangement Arrange(std::string_view text, const TextStyle& style, float maxWidth) {
    Arrangement arrangement;
    arrangement.text = Parse(text, style);
    if (!style.font) {
        return arrangement;
    }
    Shape(arrangement, style);
    BreakLines(arrangement, style.wrap ? maxWidth : 0.0f, style.keepPhrases);
    StackLines(arrangement, style, BaseStyle(style));
    return arrangement;
}

float AlignX(const TextLine& line, const TextStyle& style, const Rect& box) {
    switch (style.horizontal) {
    case HorizontalAlignment::Left:
        return box.x;
    case HorizontalAlignment::Center:
        return box.x + (box.width - line.width) * 0.5f;
    case HorizontalAlignment::Right:
        return box.xMax() - line.width;
    }
    return box.x;
}

float AlignTop(float height, const TextStyle& style, const Rect& box) {
    switch (style.vertical) {
    case VerticalAlignment::Top:
        return box.yMax();
    case VerticalAlignment::Middle:
        return box.y + (box.height + height) * 0.5f;
    case VerticalAlignment::Bottom:
        return box.y + height;
    }
    return box.yMax();
}

} // namespace

std::vector<GlyphQuad> TextLayout::Visible(int limit) const {
    std::vector<GlyphQuad> visible;
    for (const GlyphQuad& quad : quads) {
        if (quad.character < limit) {
            visible.push_back(quad);
        }
    }
    return visible;
}

TextLayout Layout(std::string_view text, const TextStyle& style, Rect box, GlyphAtlas& atlas) {
    Arrangement arrangement = Arrange(text, style, box.width);
    TextLayout layout;
    layout.characterCount = static_cast<int>(arrangement.text.codePoints.size());
    if (!style.font) {
        return layout;
    }
    layout.size = arrangement.size;
    float top = AlignTop(arrangement.size.y, style, box);
    for (size_t index = 0; index < arrangement.lines.size(); ++index) {
        TextLine line = arrangement.lines[index];
        line.x = AlignX(line, style, box);
        line.top += top;
        line.baseline += top;
        // Whole pixels keep glyphs crisp: the coverage was rasterised on the pixel grid.
        float baseline = std::round(line.baseline);
        float pen = 0.0f;
        auto [first, end] = arrangement.lineGlyphs[index];
        for (int g = first; g < end; ++g) {
            const ShapedGlyph& shaped = arrangement.glyphs[g];
            const CharacterStyle& character = arrangement.text.styles[shaped.cluster];
            const AtlasGlyph& placed = atlas.Get(FaceFor(style, character), shaped.glyph, character.pixelSize,
                                                 RasterStyleFor(style, character));
            if (!placed.rect.Empty()) {
                GlyphQuad quad;
                float left = std::round(line.x + pen + shaped.xOffset) + static_cast<float>(placed.left);
                float glyphTop = baseline + std::round(shaped.yOffset) + static_cast<float>(placed.top);
                auto width = static_cast<float>(placed.rect.width);
                auto height = static_cast<float>(placed.rect.height);
                quad.screen = {left, glyphTop - height, width, height};
                quad.atlas = placed.rect;
                quad.color = character.color;
                quad.character = shaped.cluster;
                quad.line = static_cast<int>(index);
                quad.glyph = shaped.glyph;
                layout.quads.push_back(quad);
            }
            pen += shaped.advance;
        }
        layout.lines.push_back(line);
    }
    return layout;
}

Vector2 Measure(std::string_view text, const TextStyle& style, float width) {
    return Arrange(text, style, width).size;
}

} // namespace Platform
