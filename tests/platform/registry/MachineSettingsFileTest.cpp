/*
 * Checks how the machine's INI settings are located, parsed and read. A table of reads runs
 * against a fixture file; other tests give a path with no file, a folder in place of a file, and a
 * text parsed from memory. The search for the file uses a temporary tree and an environment
 * variable, both cleared away at the end of that test.
 */
#include "platform/registry/MachineSettingsFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

const std::filesystem::path kFixture = std::filesystem::path(NORVANE_FIXTURES) / "shell" / "machine.ini";

struct ReadCase {
    const char* key;
    const char* name;
    // Tells a value that is there but empty, as with the name Empty, from one that is missing.
    std::optional<std::string> expected;
};

class MachineSettingsFileRead : public testing::TestWithParam<ReadCase> {};

TEST_P(MachineSettingsFileRead, TakesValuesVerbatim) {
    const Registry::MachineSettingsFile settings(kFixture);
    const auto& c = GetParam();
    EXPECT_EQ(settings.Read(c.key, c.name), c.expected);
}

// Keys and names match in either case, while blanks and semicolons stay in the value. A name is
// looked up in its own section only: 1033 is found under QuickStart but not under Manuals or the
// parent key.
INSTANTIATE_TEST_SUITE_P(Cases, MachineSettingsFileRead,
                         testing::Values(ReadCase{"SOFTWARE\\norvane", "AppTitle", "Norvane Test"},
                                         ReadCase{"SOFTWARE\\norvane", "ColorSelection", "064;064;255"},
                                         ReadCase{"SOFTWARE\\norvane", "Padded", " a value ; not a comment "},
                                         ReadCase{"SOFTWARE\\norvane", "Empty", ""},
                                         ReadCase{"SOFTWARE\\norvane", "Equation", "a=b"},
                                         ReadCase{"software\\NORVANE", "apptitle", "Norvane Test"},
                                         ReadCase{"SOFTWARE\\norvane\\QuickStart", "1033",
                                                  "QuickStart_en.pdf"},
                                         ReadCase{"SOFTWARE\\norvane\\Manuals", "1031", "Handbuch.pdf"},
                                         ReadCase{"SOFTWARE\\norvane\\Manuals", "1033", std::nullopt},
                                         ReadCase{"SOFTWARE\\norvane", "1033", std::nullopt},
                                         ReadCase{"SOFTWARE\\other", "AppTitle", std::nullopt}));

TEST(MachineSettingsFile, MissingFileHoldsNoValues) {
    const Registry::MachineSettingsFile settings("/nonexistent/machine.ini");
    EXPECT_EQ(settings.Read("SOFTWARE\\norvane", "AppTitle"), std::nullopt);
}

TEST(MachineSettingsFile, UnreadableFileSaysWhyOnce) {
    // The constructor stands outside the try: the failure comes from the first Read, which names
    // the path, and the object then holds no values.
    const Registry::MachineSettingsFile settings(std::filesystem::path(NORVANE_FIXTURES) / "shell");
    try {
        settings.Read("SOFTWARE\\norvane", "AppTitle");
        FAIL() << "a folder was read as settings";
    } catch (const Registry::ReadError& e) {
        EXPECT_NE(std::string(e.what()).find("fixtures/shell"), std::string::npos) << e.what();
    }
    EXPECT_EQ(settings.Read("SOFTWARE\\norvane", "AppTitle"), std::nullopt);
}

TEST(MachineSections, ValuesKeepFileOrderAndTheNamesAsWritten) {
    // Lines end here in CR LF, in CR alone and in LF. The two sections Printers and PRINTERS are
    // joined to three values; Read takes the first that matches, so Plotter gives lp:/dev/lp0 and
    // not file:/tmp/a.
    std::istringstream text("[Printers]\r\nZeta Plotter = tty:/dev/ttyS0\rplotter=lp:/dev/lp0\n"
                            "[Other]\nx=1\n[PRINTERS]\nPLOTTER=file:/tmp/a\n");
    const Registry::MachineSections sections = Registry::MachineSections::Parse(text);
    const auto& values = sections.Values("printers");
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[0].Name, "Zeta Plotter");
    EXPECT_EQ(values[0].Value, " tty:/dev/ttyS0");
    EXPECT_EQ(values[1].Name, "plotter");
    EXPECT_EQ(values[2].Name, "PLOTTER");
    EXPECT_EQ(sections.Read("Printers", "Plotter"), "lp:/dev/lp0");
    EXPECT_TRUE(sections.Values("Serial").empty());
}

TEST(LocateMachineConfig, EnvironmentThenBesideTheProgramThenEtc) {
    const auto root = std::filesystem::temp_directory_path() / "norvane-locate-test";
    std::filesystem::create_directories(root / "bin");
    std::filesystem::create_directories(root / "etc" / "norvane");
    ::unsetenv("NORVANE_MACHINE_CONFIG");
    // The folder etc/norvane beside bin is there but holds no file yet, so the path under /etc is
    // given.
    EXPECT_EQ(Registry::LocateMachineConfig(root / "bin"), "/etc/norvane/machine.ini");
    { std::ofstream(root / "etc" / "norvane" / "machine.ini") << "[SOFTWARE\\norvane]\n"; }
    EXPECT_EQ(Registry::LocateMachineConfig(root / "bin"), root / "etc" / "norvane" / "machine.ini");
    ::setenv("NORVANE_MACHINE_CONFIG", "/somewhere/else.ini", 1);
    // The variable wins even though the file beside the program exists.
    EXPECT_EQ(Registry::LocateMachineConfig(root / "bin"), "/somewhere/else.ini");
    ::unsetenv("NORVANE_MACHINE_CONFIG");
    std::filesystem::remove_all(root);
}

} // namespace
