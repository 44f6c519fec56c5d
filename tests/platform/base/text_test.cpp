/*
 * Covers the string helpers on UTF-8 text, number formatting and parsing, and the suggestions for
 * misspelt names. Positions and lengths count characters, not bytes. The parsers return an
 * optional, so a refused text is told apart from a zero or a false. Where several inputs share one
 * rule, a table lists them and a loop reports the one that fails.
 */
#include "platform/base/strings.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

using namespace Platform;

TEST(Text, LengthsPositionsAndCaseGoByCharacters) {
    // One, two, three and three bytes long: nine bytes but four characters, so counting bytes
    // anywhere would show.
    const std::string mixed = "aé日本";
    EXPECT_EQ(Text::Length(mixed), 4);
    EXPECT_EQ(Text::Substring(mixed, 1, 2), "é日");
    EXPECT_EQ(Text::Substring(mixed, 3, 10), "本") << "a range past the end is cut off";
    // Start plus count would overflow an int here, so the end cannot be found by simply adding
    // them.
    EXPECT_EQ(Text::Substring(mixed, 1, std::numeric_limits<int>::max()), "é日本");
    // A negative start becomes 0 and the count stays 2. Cutting the range -2..0 to the text would
    // give nothing.
    EXPECT_EQ(Text::Substring(mixed, -2, 2), "aé");
    EXPECT_EQ(Text::IndexOf(mixed, "本"), 3);
    EXPECT_EQ(Text::LastIndexOf("日a日a", "日"), 2);
    EXPECT_EQ(Text::Reverse(mixed), "本日éa");
    EXPECT_EQ(Text::ToLower("ÀÉ ABC"), "àé abc");
    // The literal is split because a hex escape takes all the hex digits that follow, and "a" is
    // one.
    EXPECT_EQ(Text::Length("\xff"
                           "a"),
              2)
        << "an invalid byte counts as one character";
}

TEST(Text, SplittingKeepsEmptyPiecesAndReplacingDoesNotRescan) {
    EXPECT_EQ(Text::Split("a,,b,", ','), (std::vector<std::string>{"a", "", "b", ""}));
    // Each of the three letters becomes two, giving six. Searching the inserted text again would
    // find new matches without end.
    EXPECT_EQ(Text::Replace("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(Text::Replace("abab", "ab", "b"), "bb");
}

TEST(Text, FloatsPrintWithSevenSignificantDigitsAndAPoint) {
    struct Case {
        float value;
        const char* text;
    };
    // The exponent has a sign and at least two digits, and trailing zeros are dropped, so 2.0
    // prints as "2".
    const Case cases[] = {
        {1.0f / 3.0f, "0.3333333"}, {1e-5f, "1E-05"}, {2.0f, "2"},   {-0.5f, "-0.5"},
        {123456.7f, "123456.7"},    {1e8f, "1E+08"},  {0.1f, "0.1"}, {0.0f, "0"},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(Text::FormatFloat(each.value), each.text);
    }
    EXPECT_EQ(Text::FormatBool(true), "True");
    EXPECT_EQ(Text::FormatBool(false), "False");
}

TEST(Text, ParsingTakesTheWholePieceAndRejectsOverflow) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // Spaces around the number and a single sign are accepted. 2147483647 is the largest int, and
    // the two refused numbers after it lie one beyond either end.
    const Case ints[] = {
        {"12", 12},
        {" -7 ", -7},
        {"+3", 3},
        {"12x", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"+-5", std::nullopt},
        {"1.5", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const Case& each : ints) {
        EXPECT_EQ(Text::ParseInt(each.text), each.value) << each.text;
    }
    EXPECT_EQ(Text::ParseFloat(" 0.25 "), 0.25f);
    EXPECT_EQ(Text::ParseFloat("-1E-05"), -1e-5f);
    EXPECT_FALSE(Text::ParseFloat("1.5f"));
    EXPECT_FALSE(Text::ParseFloat("1e39")) << "beyond a 32-bit float";
    EXPECT_FALSE(Text::ParseFloat("+-1"));
    // Seven digits do not always restore the same float: 0.3333333 reads back as a neighbour of
    // 1/3, so the expected value is the printed one.
    EXPECT_EQ(Text::ParseFloat(Text::FormatFloat(1.0f / 3.0f)), 0.3333333f);
    EXPECT_EQ(Text::ParseBool(" true "), true);
    EXPECT_EQ(Text::ParseBool("False"), false);
    EXPECT_FALSE(Text::ParseBool("yes"));
}

TEST(Text, NearestNamesFindWhatAMisspeltNameMeantAndNothingForAStranger) {
    const std::vector<std::string> fields = {"hotspotName", "lineID", "useButtons", "provideUseInteraction",
                                             "hotspotIcon", "name",   "enabled"};
    struct Case {
        std::string name;
        std::vector<std::string> nearest;
    };
    // Covers swapped letters, wrong case, a missing letter and a shortened name. "hotspot" begins
    // two fields and gets both, in the order of the list.
    const Case cases[] = {
        {"hotspotNmae", {"hotspotName"}},
        {"hotspotname", {"hotspotName"}},
        {"lineId", {"lineID"}},
        {"useButton", {"useButtons"}},
        {"hotspot", {"hotspotName", "hotspotIcon"}},
        {"nmae", {"name"}},
        {"colour", {}},
        {"x", {}},
    };
    for (const Case& item : cases) {
        EXPECT_EQ(Text::NearestNames(item.name, fields), item.nearest) << item.name;
    }
    // All four candidates differ from "ab" in one letter, so the limit of 2 and the order of the
    // list decide.
    EXPECT_EQ(Text::NearestNames("ab", {"ac", "ad", "ae", "af"}, 2), (std::vector<std::string>{"ac", "ad"}))
        << "at most the number asked for, in the candidates' order where they are as near";
}
