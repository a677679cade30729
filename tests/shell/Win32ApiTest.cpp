/*
 * Checks reading machine settings and starting the system information program. Most tests use the
 * in-memory settings of ShellFixture, while two install a file-backed store to tell a missing file
 * from an unreadable one. Failures show up as recorded message boxes, so an empty Boxes() means
 * that nothing was reported.
 */
#include "shell/Win32Api.h"
#include "data/DataState.h"

#include "platform/registry/MachineSettingsFile.h"
#include "platform/shell/RecordingDesktopShell.h"
#include "shell/ProgramGlobals.h"
#include "tests/shell/ShellFixture.h"

namespace {

// The name becomes part of the test's name, so it may hold only letters and digits, and it must be
// unique.
struct KeyCase {
    const char* name;
    const char* key;
    const char* valueName;
    bool found;
    std::string value;
};

class GetKeyValueTest : public ShellFixture, public testing::WithParamInterface<KeyCase> {};

TEST_P(GetKeyValueTest, Table) {
    machine->Set("SOFTWARE\\norvane", "Transfer", "1")
        .Set("SOFTWARE\\norvane", "ColorSelection", "064;064;255")
        .Set("SOFTWARE\\norvane", "Empty", "")
        .Set("SOFTWARE\\norvane", "Longest", std::string(1023, 'x'))
        .Set("SOFTWARE\\norvane", "TooLong", std::string(1024, 'x'))
        .Set("SOFTWARE\\norvane\\Manuals", "1033", "Manual.pdf");
    const auto& c = GetParam();
    // Starts with a text so that the failing cases prove the output is emptied and not just left
    // alone.
    std::string value = "stale";
    EXPECT_EQ(Win32Api::GetKeyValue(c.key, c.valueName, value), c.found);
    EXPECT_EQ(value, c.value);
    EXPECT_TRUE(Boxes().empty());
}

// A stored empty value counts as not found. The longest value accepted has 1023 bytes; one of 1024
// is refused as a whole, not cut off. A value is looked up only in the key named: "1033" lies in
// the Manuals subkey and is not found from its parent.
INSTANTIATE_TEST_SUITE_P(
    Cases, GetKeyValueTest,
    testing::Values(KeyCase{"one", "SOFTWARE\\norvane", "Transfer", true, "1"},
                    KeyCase{"verbatim", "SOFTWARE\\norvane", "ColorSelection", true, "064;064;255"},
                    KeyCase{"empty", "SOFTWARE\\norvane", "Empty", false, ""},
                    KeyCase{"missingValue", "SOFTWARE\\norvane", "Video", false, ""},
                    KeyCase{"missingKey", "SOFTWARE\\nothing", "Transfer", false, ""},
                    KeyCase{"bytes1023", "SOFTWARE\\norvane", "Longest", true, std::string(1023, 'x')},
                    KeyCase{"bytes1024", "SOFTWARE\\norvane", "TooLong", false, ""},
                    KeyCase{"subkey", "SOFTWARE\\norvane\\Manuals", "1033", true, "Manual.pdf"},
                    KeyCase{"valueOfOtherKey", "SOFTWARE\\norvane", "1033", false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

class Win32ApiTest : public ShellFixture {};

TEST_F(Win32ApiTest, MissingFileHoldsNothing) {
    // From here on the fixture's machine pointer no longer refers to the installed settings, so
    // values set through it would have no effect on the test.
    Registry::Install(std::make_unique<Registry::MachineSettingsFile>("/nonexistent/machine.ini"));
    EXPECT_EQ(Win32Api::GetProgramValue("AppTitle"), "");
    EXPECT_TRUE(Boxes().empty());
}

// Both lookups fail, but the error is shown only at the first, so a program reading many values
// does not bring up a box for each.
TEST_F(Win32ApiTest, UnreadableFileShowsTheErrorBoxOnce) {
    Registry::Install(std::make_unique<Registry::MachineSettingsFile>(NORVANE_FIXTURES));
    std::string value;
    EXPECT_FALSE(Win32Api::GetKeyValue(Win32Api::ProgramKey(), "conDatabase", value));
    EXPECT_FALSE(Win32Api::GetKeyValue(Win32Api::ProgramKey(), "conDevices", value));
    ASSERT_EQ(Boxes().size(), 1U);
    EXPECT_NE(Boxes()[0].text.find("cannot read the machine settings file"), std::string::npos);
    EXPECT_EQ(Boxes()[0].style, 16);
}

TEST_F(Win32ApiTest, StartSysInfoStartsTheConfiguredProgram) {
    auto shell = std::make_unique<Shell::RecordingDesktopShell>();
    // Ownership moves to Install, so this pointer is the only way left to look at what was
    // started. It is read before the shell is replaced at the end.
    auto* recorded = shell.get();
    Shell::Install(std::move(shell));
    machine->Set(Win32Api::ProgramKey(), Win32Api::kSysInfoProgramValue, "/usr/bin/hardinfo");
    Win32Api::StartSysInfo();
    ASSERT_EQ(recorded->started.size(), 1U);
    EXPECT_EQ(recorded->started[0].program, "/usr/bin/hardinfo");
    EXPECT_TRUE(recorded->started[0].arguments.empty());
    EXPECT_TRUE(Boxes().empty());
    Shell::Install(nullptr);
}

// The first call finds no configured program and the second has one whose start fails. Both must
// end in the same message, hence two equal boxes.
TEST_F(Win32ApiTest, StartSysInfoWithoutProgramShowsMsg001) {
    auto shell = std::make_unique<Shell::RecordingDesktopShell>();
    shell->Succeed(false);
    Shell::Install(std::move(shell));
    MessageTexts.Add("msg001", "No system information program.");
    Win32Api::StartSysInfo();
    machine->Set(Win32Api::ProgramKey(), Win32Api::kSysInfoProgramValue, "/nonexistent");
    Win32Api::StartSysInfo();
    ASSERT_EQ(Boxes().size(), 2U);
    for (const auto& box : Boxes()) {
        EXPECT_EQ(box.text, "No system information program.");
        EXPECT_EQ(box.style, 64);
    }
    Shell::Install(nullptr);
}

} // namespace
