// The command line: the window size, the data folder, and the options that stop the program at once.

#include "app/options.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// What one parse gave: an empty exitCode means the program goes on with the options, and a value
// means it stops with that code.
struct Parsed {
    std::optional<int> exitCode;
    App::Options options;
};

// The arguments are taken by value because argv needs writable characters. The program name goes
// in before the pointers are collected, since inserting later could move the strings and leave
// argv dangling.
Parsed Parse(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "quorrin");
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    Parsed parsed;
    parsed.exitCode = App::ParseOptions(static_cast<int>(argv.size()), argv.data(), parsed.options);
    return parsed;
}

} // namespace

TEST(Options, SizeAndDataFolderAreReadAndNoneFitsTheWindowToTheDesktop) {
    Parsed plain = Parse({});
    EXPECT_FALSE(plain.exitCode);
    EXPECT_EQ(plain.options.width, 0) << "a width of 0 asks for the fitted window";
    EXPECT_TRUE(plain.options.dataDir.empty());

    Parsed sized = Parse({"--size", "540x1170", "--data-dir", "/tmp/saves"});
    EXPECT_FALSE(sized.exitCode);
    EXPECT_EQ(sized.options.width, 540);
    EXPECT_EQ(sized.options.height, 1170);
    EXPECT_EQ(sized.options.dataDir, "/tmp/saves");
}

TEST(Options, AMalformedSizeStopsWithAnErrorRatherThanFallingBackToTheFittedWindow) {
    // Besides missing numbers, signs, zeros and trailing text, the list has plain numbers of the
    // wrong length: 5 is too short and 123456 too long.
    for (const char* size : {"540", "540x", "x1170", "540*1170", "-540x1170", "0x0", "00x1170", "540x0",
                             "5x1170", "540x1170x2", "123456x1170"}) {
        Parsed parsed = Parse({"--size", size});
        // ASSERT rather than EXPECT, because the next line reads the optional's value.
        ASSERT_TRUE(parsed.exitCode) << size;
        EXPECT_NE(*parsed.exitCode, 0) << size;
    }
}

TEST(Options, HelpAndVersionStopAtOnceWithSuccess) {
    for (const char* option : {"--help", "--version"}) {
        Parsed parsed = Parse({option});
        ASSERT_TRUE(parsed.exitCode) << option;
        EXPECT_EQ(*parsed.exitCode, 0) << option;
    }
    // An unknown option stops the program too, but its nonzero code tells it apart from help.
    Parsed unknown = Parse({"--no-such-option"});
    ASSERT_TRUE(unknown.exitCode);
    EXPECT_NE(*unknown.exitCode, 0);
}
