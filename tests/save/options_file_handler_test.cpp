/*
 * Runs the two stores for option profiles, one in the settings and one in files, through the same
 * steps, and then checks how the file store deals with a failed write and a damaged file.
 */
#include "platform/base/settings.h"
#include "save/options_file_handler.h"
#include "support/runtime_fixture.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Tovel;

TEST(OptionsFileHandler, BothBackEndsKeepProfilesAndTheActiveOne) {
    Testing::RuntimeFixture fixture;
    Platform::SettingsStore store(&fixture.files, "/data/settings");
    std::unique_ptr<iOptionsFileHandler> handlers[] = {
        std::make_unique<OptionsFileHandler_SettingsStore>(&store),
        std::make_unique<OptionsFileHandler_SystemFile>(&fixture.files, "/data"),
    };
    for (auto& handler : handlers) {
        EXPECT_EQ(handler->GetActiveProfile(), 0);
        EXPECT_FALSE(handler->DoesProfileExist(2));
        // A missing profile reads as an empty text, not as an error, so callers must ask
        // DoesProfileExist to tell whether it is there.
        EXPECT_EQ(handler->LoadOptions(2, false), "");
        handler->SaveOptions(2, "Binaryrecord", false);
        handler->SetActiveProfile(2);
        EXPECT_TRUE(handler->DoesProfileExist(2));
        EXPECT_EQ(handler->LoadOptions(2, false), "Binaryrecord");
        EXPECT_EQ(handler->GetActiveProfile(), 2);
        handler->DeleteOptions(2);
        EXPECT_FALSE(handler->DoesProfileExist(2));
    }
    EXPECT_EQ(OptionsFileHandler_SettingsStore::ProfileKey(4), "Tovel_Profile_4");
}

TEST(OptionsFileHandler, AFailedFileWriteKeepsTheProfile) {
    Testing::RuntimeFixture fixture;
    OptionsFileHandler_SystemFile handler(&fixture.files, "/data");
    handler.SaveOptions(0, "good", false);
    fixture.files.failWrites = true;
    // The warning is announced before the write that causes it. The old text must survive, so a
    // failed save costs the newest change and not the profile.
    fixture.log.Expect(Platform::LogLevel::Warning,
                       "Could not save data to file '/data/_ProfileData_0.save'");
    handler.SaveOptions(0, "newer", false);
    fixture.files.failWrites = false;
    EXPECT_EQ(handler.LoadOptions(0, false), "good");
    ASSERT_TRUE(fixture.files.WriteAtomic("/data/_ActiveProfileData.save", "3x"));
    // The leading 3 is not used: "3x" counts as no number at all.
    EXPECT_EQ(handler.GetActiveProfile(), 0) << "text that is not a number reads as 0";
}
