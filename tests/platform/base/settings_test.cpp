#include "platform/base/files.h"
#include "platform/base/settings.h"
#include "support/log_guard.h"

#include <gtest/gtest.h>

#include <string>

using namespace Platform;

namespace {

/// The file a store writes with a whole number, a float and a string.
std::string WrittenFile(MemoryFileSystem& files) {
    SettingsStore store(&files, "settings.txt");
    store.SetInt("volume", 7);
    store.SetFloat("speed", 1.5f);
    store.SetString("profile", "long profile text");
    return files.Read("settings.txt").bytes;
}

} // namespace

TEST(SettingsStore, ReadsBackWhatItWroteAndSkipsAnEntryCutShort) {
    MemoryFileSystem source;
    const std::string whole = WrittenFile(source);
    const size_t lastLine = whole.rfind('\n', whole.size() - 2) + 1;
    struct Case {
        const char* name;
        std::string bytes;
        bool profileKept;
        bool reported;
    };
    const Case cases[] = {
        {"whole", whole, true, false},
        // Cut inside the last entry's value: what is left still has its three fields.
        {"cut in the last value", whole.substr(0, whole.size() - 5), false, true},
        // Cut where a line ends: nothing is left of the entry to mistake for a value.
        {"cut after a line", whole.substr(0, lastLine), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Testing::LogGuard log;
        if (c.reported) {
            log.Expect(LogLevel::Error, "settings.txt is cut short at line 3");
        }
        MemoryFileSystem files;
        files.WriteAtomic("settings.txt", c.bytes);
        SettingsStore store(&files, "settings.txt");
        store.Load();
        EXPECT_EQ(store.GetInt("volume"), 7);
        EXPECT_EQ(store.GetFloat("speed"), 1.5f);
        EXPECT_EQ(store.HasKey("profile"), c.profileKept);
        if (c.profileKept) {
            EXPECT_EQ(store.GetString("profile"), "long profile text");
        }
    }
}

TEST(SettingsStore, AHugeFileIsRefusedAndManyKeysLoadInOnePass) {
    Testing::LogGuard log;
    MemoryFileSystem files;
    files.WriteAtomic("settings.txt", std::string(SettingsStore::maxFileBytes + 1, '\n'));
    log.Expect(LogLevel::Error, "Cannot read the settings file");
    SettingsStore refused(&files, "settings.txt");
    refused.Load();
    EXPECT_FALSE(refused.HasKey(""));
    refused.SetInt("volume", 3);
    EXPECT_EQ(files.Read("settings.txt.bad").bytes.size(), SettingsStore::maxFileBytes + 1)
        << "the refused file is kept aside, not written over";

    // Each lookup a search of every key would take minutes here.
    constexpr int keys = 100000;
    std::string text;
    for (int i = 0; i < keys; ++i) {
        text += "i\tkey" + std::to_string(i) + "\t" + std::to_string(i) + "\n";
    }
    files.WriteAtomic("settings.txt", text);
    SettingsStore store(&files, "settings.txt");
    store.Load();
    EXPECT_EQ(store.GetInt("key0"), 0);
    EXPECT_EQ(store.GetInt("key99999"), 99999);
    store.DeleteKey("key0");
    EXPECT_EQ(store.GetInt("key1"), 1) << "the keys after a deleted one are still found";
    store.SetInt("key1", -1);
    EXPECT_EQ(store.GetInt("key1"), -1);
}

TEST(SettingsStore, AFileThatCannotBeReadIsKeptAsideOrNeverWrittenOver) {
    const std::string good = [] {
        MemoryFileSystem source;
        return WrittenFile(source);
    }();
    struct Case {
        const char* name;
        /// Reads that fail before one succeeds.
        int failingReads;
        bool renamesFail;
        /// Where the player's settings are found after the store has written.
        const char* keptIn;
    };
    const Case cases[] = {
        // A disk that fails once is read again before anything is moved.
        {"failing once", 1, false, "settings.txt"},
        {"failing on every try", 1000, false, "settings.txt.bad1"},
        {"failing on every try in a folder that keeps it", 1000, true, "settings.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Testing::LogGuard log;
        MemoryFileSystem files;
        files.WriteAtomic("settings.txt", good);
        // An older damaged file already holds the first name aside.
        files.WriteAtomic("settings.txt.bad", "older");
        files.failNextReads = c.failingReads;
        files.failWrites = c.renamesFail;
        if (c.failingReads > 1) {
            log.Expect(LogLevel::Error, "Cannot read the settings file");
        }
        SettingsStore store(&files, "settings.txt");
        store.Load();
        EXPECT_EQ(store.HasKey("volume"), c.failingReads == 1);
        files.failNextReads = 0;
        files.failWrites = false;
        store.SetInt("volume", 3);
        store.SetString("profile", "new");
        SettingsStore kept(&files, c.keptIn);
        kept.Load();
        EXPECT_EQ(kept.GetString("profile"), c.failingReads == 1 ? "new" : "long profile text");
        EXPECT_EQ(files.Read("settings.txt.bad").bytes, "older");
    }
}
