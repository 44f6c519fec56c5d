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
