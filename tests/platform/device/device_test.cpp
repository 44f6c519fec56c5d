/*
 * Exercises the desktop versions of the device services and the fakes that stand in for them in
 * other tests. Push checks answer through callbacks, so those tests store the answer and look at
 * whether it has arrived yet. The data folder tests use real temporary folders, because making,
 * claiming and tidying a folder are what they check. Where a failure is meant to be logged, the
 * expected message is registered before the call that logs it.
 */
#include "platform/device/device.h"

#include "support/log_guard.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace Platform;

namespace {

/// A fresh folder under the system's temporary one, removed afterwards.
class TemporaryFolder {
public:
    TemporaryFolder() {
        // mkdtemp fills in the six X characters in place, so `pattern` holds the finished path
        // afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "device_test_XXXXXX").string();
        path = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TemporaryFolder() {
        std::error_code code;
        std::filesystem::remove_all(path, code);
    }
    std::string path;
};

TEST(Locale, TheLanguageCodeIsTheLanguageAlone) {
    struct Case {
        const char* locale;
        const char* language;
    };
    // The code ends at the first underscore, hyphen or at sign and is put in lower case. "C",
    // "POSIX" and an empty locale name no language and fall back to English.
    for (Case each : {Case{"ja_JP.UTF-8", "ja"}, Case{"en-US", "en"}, Case{"EN", "en"}, Case{"fr@euro", "fr"},
                      Case{"C", "en"}, Case{"POSIX", "en"}, Case{"", "en"}}) {
        EXPECT_EQ(LanguageCode(each.locale), each.language) << each.locale;
    }
}

TEST(SafeArea, InsetsShrinkTheWindowAndNeverTurnItInsideOut) {
    DesktopSafeArea area;
    area.SetScreenSize({1280, 720});
    EXPECT_EQ(area.Area(), (Rect{0, 0, 1280, 720}));
    area.SetInsets(40, 20, 60, 0);
    // The first and third insets both narrow the area: 1280 - 40 - 60 = 1180. The second shifts it
    // by 20 and leaves 720 - 20 = 700 of the height.
    EXPECT_EQ(area.Area(), (Rect{40, 20, 1180, 700}));
    area.SetScreenSize({720, 1280});
    // The insets are kept and applied to the new size: 720 - 100 = 620 and 1280 - 20 = 1260.
    EXPECT_EQ(area.Area(), (Rect{40, 20, 620, 1260})) << "it follows the window as it changes";
    area.SetInsets(1000, 0, 1000, 0);
    // The insets add up to 2000 on a window 720 wide, and the width stops at 0 where plain
    // subtraction would give -1280.
    EXPECT_EQ(area.Area().width, 0.0f);
}

TEST(PushClient, TheDesktopPassesItsCheckAndReceivesNothing) {
    DesktopPushClient client;
    int tokens = 0;
    client.tokenReceived = [&](const std::string&) {
        ++tokens;
    };
    std::optional<PushCheckResult> result;
    client.CheckDependencies([&](PushCheckResult answer) { result = answer; });
    // The desktop client answers before CheckDependencies returns, as nothing runs in between.
    EXPECT_EQ(result, PushCheckResult::Available);
    EXPECT_EQ(tokens, 0);
}

TEST(PushClient, TheFakeAnswersWhenToldAndDelivers) {
    FakePushClient client;
    // Keeps the answer back until FinishCheck, so that a test can look at the time in between.
    client.holdCheck = true;
    client.result = PushCheckResult::NeedsUpdate;
    std::optional<PushCheckResult> result;
    client.CheckDependencies([&](PushCheckResult answer) { result = answer; });
    EXPECT_FALSE(result.has_value());
    client.FinishCheck();
    EXPECT_EQ(result, PushCheckResult::NeedsUpdate);

    client.DeliverMessage({"abc", {}}); // with nobody listening, a delivery is dropped
    std::string from;
    client.messageReceived = [&](const PushMessage& message) {
        from = message.from;
    };
    client.DeliverMessage({"abc", {{"kind", "news"}}});
    EXPECT_EQ(from, "abc");
}

TEST(ShareSheet, TheDesktopCopiesTheTextAndOpensThePictureAndSaysThatItKeptThem) {
    Testing::LogGuard log;
    // The hint has to come before the video subsystem starts. The clipboard needs that subsystem,
    // and the offscreen driver provides it without a display.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    FakeUrlOpener opener;
    DesktopShareSheet sheet(opener);
    EXPECT_EQ(sheet.Share("ディスクを見つけた！\n#Quorrin", "/data/screenshot.png", ""), ShareOutcome::Kept)
        << "no sheet shows the player where the share went, so the game must say";
    char* clipboard = SDL_GetClipboardText();
    EXPECT_STREQ(clipboard, "ディスクを見つけた！\n#Quorrin");
    // SDL allocates the returned text, and the caller has to release it with SDL_free.
    SDL_free(clipboard);
    EXPECT_EQ(opener.opened, std::vector<std::string>{"file:///data/screenshot.png"});

    EXPECT_EQ(sheet.Share("text alone", "", ""), ShareOutcome::Kept);
    // Still the one picture from the first share: an empty picture path opens nothing.
    EXPECT_EQ(opener.opened.size(), 1u);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(DataFolder, DataDirWinsAndIsMadeWhenMissing) {
    Testing::LogGuard log;
    TemporaryFolder temporary;
    std::string wanted = temporary.path + "/saves/quorrin/";
    DesktopDataFolder folder("Tovel", "Quorrin", wanted);
    // Neither of the two folder levels existed before, and the trailing slash of the request is
    // dropped.
    EXPECT_EQ(folder.Path(), temporary.path + "/saves/quorrin");
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path()));
}

TEST(DataFolder, WithoutDataDirItIsThePerUserFolder) {
    Testing::LogGuard log;
    TemporaryFolder temporary;
    const char* saved = std::getenv("XDG_DATA_HOME");
    // Copied, because the pointer from getenv may no longer be valid once setenv has changed the
    // variable.
    std::string previous = saved ? saved : "";
    setenv("XDG_DATA_HOME", temporary.path.c_str(), 1);
    DesktopDataFolder folder("Tovel", "Quorrin");
    // Restored before the checks, so a failing one cannot leave the changed variable to later
    // tests. The folder is asked for its path after this, so it must have settled on it in its
    // constructor.
    if (saved) {
        setenv("XDG_DATA_HOME", previous.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
    EXPECT_EQ(folder.Path(), temporary.path + "/Tovel/Quorrin");
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path()));
}

TEST(DataFolder, AFolderThatCannotBeHadIsAnErrorAndEmpty) {
    Testing::LogGuard log;
    TemporaryFolder temporary;
    std::string file = temporary.path + "/taken";
    // A regular file stands where a parent folder would be needed, so making the folder fails
    // whatever rights the test runs with.
    std::ofstream(file) << "x";
    log.Expect(LogLevel::Error, "Cannot use");
    DesktopDataFolder folder("Tovel", "Quorrin", file + "/inside");
    EXPECT_EQ(folder.Path(), "");
    EXPECT_FALSE(folder.TakenByAnotherCopy()) << "no other copy of the game is to blame";
}

TEST(DataFolder, ACopyOfTheGameRunningOnTheFolderLeavesTheOtherWithoutOne) {
    Testing::LogGuard log;
    TemporaryFolder temporary;
    // What a killed run left: a temporary file of a write, beside a file that only looks like one.
    std::ofstream(temporary.path + "/Quorrin_0.save.tmp-a1B2c3") << "cut short";
    // ".tmp-" is followed by four characters here, not the six of a write's temporary name, so the
    // tidying must leave it alone.
    std::ofstream(temporary.path + "/notes.tmp-kept") << "the player's";
    // Constructing the folder does the tidying, so both leftovers have to exist before this line.
    // The object also has to stay alive until the second one is made, since it is what holds the
    // folder.
    DesktopDataFolder first("Tovel", "Quorrin", temporary.path);
    EXPECT_EQ(first.Path(), temporary.path);
    EXPECT_FALSE(std::filesystem::exists(temporary.path + "/Quorrin_0.save.tmp-a1B2c3"));
    EXPECT_TRUE(std::filesystem::exists(temporary.path + "/notes.tmp-kept"));

    log.Expect(LogLevel::Error, "another copy of the game is using it");
    // Both copies live in this one process, so the claim has to keep out a second object here and
    // not just another process.
    DesktopDataFolder second("Tovel", "Quorrin", temporary.path);
    EXPECT_EQ(second.Path(), "") << "the second copy saves nothing";
    EXPECT_TRUE(second.TakenByAnotherCopy());
    EXPECT_FALSE(first.TakenByAnotherCopy());
}

TEST(Device, TheFakeHandsOutItsOwnServices) {
    FakeDevice fake;
    fake.locale.language = "ja";
    // The services point into the fake, as the safe area check shows, so the fake has to outlive
    // this Device.
    Device device = fake.Services();
    EXPECT_EQ(device.locale->Language(), "ja");
    EXPECT_EQ(device.safeArea, &fake.safeArea);
    EXPECT_EQ(device.dataFolder->Path(), "data");
}

} // namespace
