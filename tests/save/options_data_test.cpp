/*
 * Checks how an options record is turned into tagged text and back, and how its list of earlier
 * save IDs is read.
 */
#include "save/options.h"
#include "save/serializer.h"

#include <gtest/gtest.h>

using namespace Tovel;

TEST(OptionsData, StoredAsTaggedRecordTextAndOtherTagsGiveDefaults) {
    OptionsData options(2);
    options.language = 3;
    options.musicVolume = 0.25f;
    options.saveFileNames = "0:Autosave|1:Harbour";
    options.SetPreviousSaveIDs({4, 2});
    std::string text = Serializer::SerializeObject(options, true);
    EXPECT_EQ(text.substr(0, 6), "Binary");

    std::optional<OptionsData> read = Serializer::DeserializeOptionsData(text);
    ASSERT_TRUE(read);
    // The label counts from one, so ID 2 becomes "Profile 3".
    EXPECT_EQ(read->label, "Profile 3");
    EXPECT_EQ(read->ID, 2);
    EXPECT_EQ(read->language, 3);
    EXPECT_EQ(read->musicVolume, 0.25f);
    EXPECT_EQ(read->saveFileNames, "0:Autosave|1:Harbour");
    EXPECT_EQ(read->GetPreviousSaveIDs(), (std::vector<int>{4, 2}));

    for (const char* other : {"XML<options/>", "Json{}"}) {
        std::optional<OptionsData> defaults = Serializer::DeserializeOptionsData(other);
        ASSERT_TRUE(defaults) << other;
        EXPECT_EQ(defaults->sfxVolume, 0.9f);
        EXPECT_EQ(defaults->lastSaveID, -1);
    }
    // The right tag with a damaged body gives no record, whereas the foreign tags above give one
    // with default values.
    EXPECT_FALSE(Serializer::DeserializeOptionsData("Binarynot base64"));
}

TEST(OptionsData, PreviousSaveIDsKeepOnlyNumbers) {
    OptionsData options;
    options.previousSaveIDs = "3;x;;-1;7a;12";
    // An entry counts only if all of it is a number: "7a" is dropped and not read as 7, and the
    // empty entry does not become 0.
    EXPECT_EQ(options.GetPreviousSaveIDs(), (std::vector<int>{3, -1, 12}));
    // A copy made for another profile does not take over the save history.
    OptionsData copy(options, 5);
    EXPECT_TRUE(copy.previousSaveIDs.empty());
    EXPECT_EQ(copy.lastSaveID, -1);
    EXPECT_EQ(copy.ID, 5);
}
