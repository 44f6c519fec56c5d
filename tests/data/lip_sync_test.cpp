/*
 * Checks how speech text and three kinds of lip-sync file become timed mouth shapes, and how the
 * paths of a line's audio and lip-sync files are formed. Shapes runs the generator with the
 * fixture's phoneme list and a start of 10 seconds, then flattens the result to pairs of frame and
 * time. Tests change the shared speech settings before the call that depends on them.
 */
#include "data/translations/lip_sync.h"
#include "data_fixture.h"

using namespace Tovel;

namespace {

class LipSyncTest : public Testing::DataFixture {
protected:
    LipSyncTest() {
        // A shape's frame is an index into this list, and slashes part alternatives: m gives 2,
        // and a sound that matches nothing gives 0.
        speech.phonemes = {"", "a/e", "b/m/p", "th"};
        speech.lipSyncSpeed = 1.0f;
    }

    std::vector<std::pair<int, float>> Shapes(LipSyncMode mode, const std::string& text,
                                              const std::string& file = "") {
        std::vector<std::pair<int, float>> shapes;
        for (const LipSyncShape& shape : LipSync::GenerateShapes(mode, speech, text, file, 10.0f)) {
            shapes.emplace_back(shape.frame, shape.timeIndex);
        }
        return shapes;
    }
};

TEST_F(LipSyncTest, TextBecomesShapesByTheLongestMatchingRun) {
    using Shape = std::pair<int, float>;
    EXPECT_EQ(Shapes(LipSyncMode::FromSpeechText, "ab"),
              (std::vector<Shape>{{0, 10.0f}, {1, 10.0f}, {2, 10.0f + 1.0f / 15.0f}}));
    // Th is taken as one run of two characters, whatever its case, so the next shape waits 2/15 of
    // a second instead of 1/15.
    EXPECT_EQ(Shapes(LipSyncMode::FromSpeechText, "Thあ"),
              (std::vector<Shape>{{0, 10.0f}, {3, 10.0f}, {0, 10.0f + 2.0f / 15.0f}}));
}

TEST_F(LipSyncTest, EachFileKindIsReadAndSortedByTime) {
    using Shape = std::pair<int, float>;
    // Ticks are divided by the rate in the header: 20 at 10 a second is 2 seconds, hence 12.0.
    EXPECT_EQ(
        Shapes(LipSyncMode::ReadPamelaFile, "", "framespersecond: 10\r\n[Speech]\r\n20:B0\r\n10:A1\r\n"),
        (std::vector<Shape>{{0, 10.0f}, {1, 11.0f}, {2, 12.0f}}));
    // Times count 60 to the second here, so 30 is 0.5. The wrd line is passed over, and the
    // unmatched zz closes the mouth.
    EXPECT_EQ(Shapes(LipSyncMode::ReadSapiFile, "", "phn 30 x y A\nwrd 1 2 3 4\nphn 60 x y zz\n"),
              (std::vector<Shape>{{0, 10.0f}, {1, 10.5f}, {0, 11.0f}}));
    EXPECT_EQ(Shapes(LipSyncMode::ReadPapagayoFile, "", "MohoSwitch1\n24 rest\n12 M\n"),
              (std::vector<Shape>{{0, 10.0f}, {2, 10.5f}, {0, 11.0f}}));
}

TEST_F(LipSyncTest, DamagedFilesAndZeroRatesGiveWhatCanBeRead) {
    using Shape = std::pair<int, float>;
    // Every list opens on the closed mouth at once; a damaged line adds nothing, and a rate that does not
    // parse keeps the default of 24 frames a second.
    const std::vector<Shape> closed{{0, 10.0f}};
    struct Case {
        LipSyncMode mode;
        std::string file;
        std::vector<Shape> shapes;
    };
    // A rate of 0 yields just the opening shape, while at the default rate tick 24 falls one
    // second in.
    const Case cases[] = {
        {LipSyncMode::ReadPamelaFile, "[Speech]\n:\n5\nx:a1\n7:\n8: \n", closed},
        {LipSyncMode::ReadPamelaFile, "framespersecond: 0\n[Speech]\n1:a1\n", closed},
        {LipSyncMode::ReadPamelaFile, "framespersecond: nope\n[Speech]\n24:a1\n", {{0, 10.0f}, {1, 11.0f}}},
        {LipSyncMode::ReadSapiFile, "phn\nphn 1\nphn x 2 3 a\nphn 1 2 3\n", closed},
        {LipSyncMode::ReadPapagayoFile, "12 a\nMohoSwitch\n\nx a\n1\n1 2 3\n", closed},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Shapes(c.mode, "", c.file), c.shapes) << c.file;
    }

    speech.lipSyncSpeed = 0.0f;
    EXPECT_EQ(Shapes(LipSyncMode::FromSpeechText, "abab"), closed) << "no speed, no movement";
}

} // namespace

namespace {

TEST_F(LipSyncTest, SpeechFilesAreNamedAfterTheSpeakerAndLine) {
    speech.placeAudioInSubfolders = true;
    speech.translateAudio = false;
    SpeechLine narration(12, "", "", "…", 0, Tovel_TextType::Speech, false);
    EXPECT_EQ(narration.GetAutoAssetPathAndName("", false), "Speech/Narrator/Narrator12");
    SpeechLine spoken(3, "", "Mr. O'Neil", "やあ", 0, Tovel_TextType::Speech, false);
    EXPECT_EQ(spoken.GetSubfolderPath(), "Mr_ O_Neil");
    speech.lines.push_back(spoken);
    EXPECT_EQ(speech.GetAutoAssetPathAndName(3, nullptr, "", true), "Lipsync/Mr_ O_Neil/Mr_ O_Neil3");
    // No line has ID 4, so the path is empty.
    EXPECT_EQ(speech.GetAutoAssetPathAndName(4, nullptr, "", true), "");
    game.log.Expect(Platform::LogLevel::Warning, "A translation is being requested that does not exist!");
    EXPECT_EQ(spoken.GetTranslation("やあ", 3), "やあ");
}

} // namespace
