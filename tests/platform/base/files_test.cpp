/*
 * Runs the disk file system against real files, links, pipes and folders, and the in-memory one
 * where both must answer alike. Each disk test works in its own temporary folder, which goes away
 * with the Folder object. Writes are checked by reading the result back with a plain stream, so a
 * mistake in the class cannot hide itself. Reads and holds are checked through the status and
 * error number they report for each kind of obstacle.
 */
#include "platform/base/files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

using namespace Platform;

namespace {

namespace fs = std::filesystem;

/// A fresh folder under the system's temporary one, removed afterwards.
class Folder {
public:
    Folder() {
        // mkdtemp replaces the six X characters in place, so it needs a writable string, and that
        // same string then holds the real path.
        std::string pattern = (fs::temp_directory_path() / "files_test_XXXXXX").string();
        path = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~Folder() {
        std::error_code code;
        // The overload with an error code does not throw on a failed removal, which matters inside
        // a destructor.
        fs::remove_all(path, code);
    }
    std::string operator/(const std::string& name) const { return path + "/" + name; }
    std::string path;
};

// Gives an empty string for a file that cannot be opened.
std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

TEST(DiskFileSystem, AWriteFollowsNoPlantedLinkAndIsTheUsersAlone) {
    Folder folder;
    Folder elsewhere;
    std::string outside = elsewhere / "precious";
    std::ofstream(outside) << "not the game's";
    std::string slot = folder / "Quorrin_0.save";
    // The names an earlier game used for its temporary file, planted as links to a file outside.
    fs::create_symlink(outside, slot + ".tmp");
    fs::create_symlink(outside, slot + ".tmp-aaaaaa");

    DiskFileSystem disk;
    std::string error;
    ASSERT_TRUE(disk.WriteAtomic(slot, "story", &error)) << error;
    EXPECT_EQ(Contents(slot), "story");
    // Had the write gone through either planted link, the text would have landed in this file.
    EXPECT_EQ(Contents(outside), "not the game's");
    EXPECT_FALSE(fs::is_symlink(slot));
    // Mode 0600: no access for the group or for others, whatever the test's umask is.
    EXPECT_EQ(fs::status(slot).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(disk.List(folder.path).size(), 3u) << "the slot and the two planted links, no temporary file";

    EXPECT_FALSE(disk.WriteAtomic("Quorrin_0.save", "story", &error)) << "a bare name lands nowhere";
    // A bare name would resolve against the working folder, so that is where a stray file would
    // show up.
    EXPECT_FALSE(fs::exists("Quorrin_0.save"));
}

TEST(DiskFileSystem, AReadTellsMissingFromUnreadableAndRefusesWhatIsTooLargeOrNoFile) {
    Folder folder;
    std::ofstream(folder / "small") << "12345";
    std::ofstream(folder / "large") << std::string(5000, 'x');
    fs::create_directory(folder / "folder");
    // Opening a pipe for reading normally blocks until someone opens it for writing. Nobody does
    // here, so a read that opened it in the plain way would hang the test.
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    // The link exists but its target does not, and that counts as missing, not as unreadable.
    fs::create_symlink(folder / "nowhere", folder / "dangling");
    struct Case {
        const char* name;
        FileStatus status;
        int errorNumber;
        bool mayPass;
    };
    // The loop reads with a bound of 4096 bytes: small has 5 and fits, large has 5000 and is
    // refused with EFBIG. Missing files carry no error number.
    const Case cases[] = {
        {"small", FileStatus::Ok, 0, false},
        {"large", FileStatus::CannotRead, EFBIG, false},
        {"folder", FileStatus::CannotRead, EISDIR, false},
        {"pipe", FileStatus::CannotRead, EINVAL, false},
        {"dangling", FileStatus::Missing, 0, false},
        {"absent", FileStatus::Missing, 0, false},
    };
    DiskFileSystem disk;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileRead read = disk.Read(folder / c.name, 4096);
        EXPECT_EQ(read.status, c.status);
        EXPECT_EQ(read.errorNumber, c.errorNumber);
        EXPECT_EQ(read.MayPass(), c.mayPass);
        // Holds for the refused file too: a failed read must not hand back more than the bound.
        EXPECT_LE(read.bytes.size(), 4096u);
    }
    EXPECT_EQ(disk.Read(folder / "small").bytes, "12345");
    EXPECT_EQ(disk.Read(folder / "large").bytes.size(), 5000u) << "no bound unless asked";
}

TEST(DiskFileSystem, AHeldFileGivesItsBytesWhileItLivesAndFailsAsAReadWould) {
    Folder folder;
    std::ofstream(folder / "font") << "OTTO glyphs";
    std::ofstream(folder / "empty");
    fs::create_directory(folder / "folder");
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    DiskFileSystem disk;
    FileRead failure;
    std::shared_ptr<const HeldBytes> held = disk.Hold(folder / "font", failure);
    ASSERT_NE(held, nullptr);
    EXPECT_TRUE(failure.ok());
    // Replaced as an install replaces it, and then gone: the bytes held are the old file's.
    std::ofstream(folder / "font.new") << "something else entirely";
    // The rename puts a different file under the name and leaves the old one's contents alone.
    // Writing into the same file would be another case, which this test does not cover.
    fs::rename(folder / "font.new", folder / "font");
    fs::remove(folder / "font");
    EXPECT_EQ(held->Bytes(), "OTTO glyphs");

    std::shared_ptr<const HeldBytes> empty = disk.Hold(folder / "empty", failure);
    // An empty file gives a holder with no bytes, so a null result is left to mean failure.
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->Bytes(), "");
    struct Case {
        const char* name;
        FileStatus status;
        int errorNumber;
    };
    const Case cases[] = {
        {"folder", FileStatus::CannotRead, EISDIR},
        {"pipe", FileStatus::CannotRead, EINVAL},
        {"absent", FileStatus::Missing, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same `failure` object is passed each time, so every call has to overwrite what the
        // one before left in it.
        EXPECT_EQ(disk.Hold(folder / c.name, failure), nullptr);
        EXPECT_EQ(failure.status, c.status);
        EXPECT_EQ(failure.errorNumber, c.errorNumber);
    }

    MemoryFileSystem memory;
    memory.WriteAtomic("content/fonts/face.otf", "OTTO in memory");
    std::shared_ptr<const HeldBytes> copied = memory.Hold("content/fonts/face.otf", failure);
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->Bytes(), "OTTO in memory");
    EXPECT_EQ(memory.Hold("content/fonts/none.otf", failure), nullptr);
    EXPECT_EQ(failure.status, FileStatus::Missing);
}

// A match needs the file's own name, then ".tmp-", then six characters without a slash. The
// refused names have no dash part, five characters, a slash among the six, and another file's
// name.
TEST(Path, OnlyAWritesOwnTemporaryNamesCountAsItsTemporaries) {
    EXPECT_TRUE(Path::IsTemporaryOf("a.save.tmp-x1Y2z3", "a.save"));
    EXPECT_FALSE(Path::IsTemporaryOf("a.save.tmp", "a.save"));
    EXPECT_FALSE(Path::IsTemporaryOf("a.save.tmp-x1Y2z", "a.save"));
    EXPECT_FALSE(Path::IsTemporaryOf("a.save.tmp-x1/2z3", "a.save"));
    EXPECT_FALSE(Path::IsTemporaryOf("b.save.tmp-x1Y2z3", "a.save"));
}
