// Shaping with the configured face: the glyph numbers of an Arabic word against hb-shape's, the
// maximum extent, failures, and the face setting.

#include "platform/shaping/Shaping.h"
#include "platform/shaping/ShapingHarfBuzz.h"

#include "platform/registry/MachineSettingsMemory.h"
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Five letters of two UTF-8 bytes each, ten bytes in all.
constexpr const char* kArabicWord = "\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7"; // marhaba
constexpr const char* kHebrewAlef = "\xd7\x90";

// The program's standard output, or nothing when it fails.
std::string Output(const std::string& program, std::vector<std::string> args) {
    // posix_spawn wants writable char pointers. They point into program and args, and args is a
    // copy owned by this call, so the strings stay alive until the child has been started.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    // The argument list has no count; the null pointer marks its end.
    argv.push_back(nullptr);
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child writes its standard output into the pipe. It has no use for the read end, which is
    // closed there.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's own write end has to go before reading. While it stays open, read never reports
    // the end of the output and the loop below would hang.
    close(pipeEnds[1]);
    std::string out;
    std::array<char, 4096> chunk;
    // The pipe is drained before the child is waited for. In the other order, a child that prints
    // more than the pipe holds would block on its write while the parent blocks in waitpid.
    for (ssize_t n; (n = read(pipeEnds[0], chunk.data(), chunk.size())) > 0;) {
        out.append(chunk.data(), static_cast<size_t>(n));
    }
    close(pipeEnds[0]);
    int status = 0;
    // The spawn result is tested first, so waitpid is not reached with a pid that was never filled
    // in. An exit code other than 0 or death by a signal discards whatever was read.
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return {};
    }
    return out;
}

// Offers the shaper room for MaxGlyphs and then cuts the vector to the count it returns, so size()
// is the number of glyphs written.
std::vector<uint16_t> Shape(Shaping::Shaper& shaper, std::string_view text) {
    std::vector<uint16_t> glyphs(Shaping::MaxGlyphs);
    glyphs.resize(shaper.ShapeRightToLeft(text, glyphs));
    return glyphs;
}

std::string Repeated(std::string_view piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

// Gives each test its own shaper on the default face. The shaper is a member and is built before
// SetUp runs, so it is also constructed when the font file is missing; the skip then keeps the
// test body from running.
class ShapingTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(Shaping::DefaultFace)) {
            GTEST_SKIP() << Shaping::DefaultFace << " is missing (Debian package fonts-dejavu-core)";
        }
    }
    Shaping::ShapingHarfBuzz shaper{Shaping::DefaultFace};
};

TEST_F(ShapingTest, GlyphNumbersOfAnArabicWordAreHbShapes) {
    const std::string hbShape = TestSupport::FindProgram("hb-shape");
    if (hbShape.empty()) {
        GTEST_SKIP() << "hb-shape is not installed (Debian package libharfbuzz-bin): the check is skipped";
    }
    // Kerning is switched off, and positions, clusters and glyph names are left out, so that only
    // glyph numbers remain, printed as [5|7] and a line end.
    const std::string printed = Output(hbShape, {"--features=-kern", "--no-positions", "--no-clusters",
                                                 "--no-glyph-names", Shaping::DefaultFace, kArabicWord});
    ASSERT_FALSE(printed.empty());
    std::string expected = "[";
    for (const uint16_t glyph : Shape(shaper, kArabicWord)) {
        // The size is above 1 once a number follows the bracket, so the separator goes before
        // every glyph but the first: 5 and 7 build "[5", then "[5|7".
        expected += (expected.size() > 1 ? "|" : "") + std::to_string(glyph);
    }
    EXPECT_EQ(printed, expected + "]\n");
}

// Only what fits into the maximum extent is placed: a longer text gives no more glyphs, and the
// first character that no longer fits adds none.
TEST_F(ShapingTest, TextBeyondTheMaximumExtentIsCutOff) {
    const size_t fitting = Shape(shaper, Repeated(kHebrewAlef, 400)).size();
    // The two bounds show that the extent did the cutting: some text was placed, but not all 400
    // letters. The exact number depends on the face, so it is measured here and reused below, once
    // with exactly that many letters and once with one more.
    ASSERT_GT(fitting, 10u);
    ASSERT_LT(fitting, 400u);
    EXPECT_EQ(Shape(shaper, Repeated(kHebrewAlef, 800)).size(), fitting);
    EXPECT_EQ(Shape(shaper, Repeated(kHebrewAlef, static_cast<int>(fitting))).size(), fitting);
    EXPECT_EQ(Shape(shaper, Repeated(kHebrewAlef, static_cast<int>(fitting) + 1)).size(), fitting);
}

TEST_F(ShapingTest, AtMostTheRoomGivenIsWritten) {
    // Marks have no advance: all of them fit.
    const std::string marked = "\xd8\xa8" + Repeated("\xd9\x8b", 2000);
    EXPECT_EQ(Shape(shaper, marked).size(), Shaping::MaxGlyphs);
    // Five letters meet room for three glyphs. The returned count is what was written, not what
    // the whole word would need.
    std::array<uint16_t, 3> small{};
    EXPECT_EQ(shaper.ShapeRightToLeft(kArabicWord, small), small.size());
}

// An empty text, a face path that does not exist and a file that is no font all end the same way,
// with a count of zero and not with an exception.
TEST_F(ShapingTest, NothingIsShapedWithoutAFaceOrAText) {
    EXPECT_TRUE(Shape(shaper, "").empty());
    Shaping::ShapingHarfBuzz missing{"/nonexistent/face.ttf"};
    EXPECT_TRUE(Shape(missing, kArabicWord).empty());
    Shaping::ShapingHarfBuzz notAFace{"/etc/hostname"};
    EXPECT_TRUE(Shape(notAFace, kArabicWord).empty());
}

// Installs three stores in turn: one that names a face, one set to fail and an empty one. The last
// two both lead to DefaultFace. The installed store is shared state that ConfiguredFace reads
// without an argument, so the closing Install(nullptr) keeps the test's store from staying in
// place for later tests.
TEST(ShapingSetting, TheFaceIsAMachineSetting) {
    auto settings = std::make_unique<Registry::MachineSettingsMemory>();
    settings->Set(Shaping::FaceSettingKey, Shaping::FaceSettingName, "/opt/faces/Arabic.ttf");
    Registry::Install(std::move(settings));
    EXPECT_EQ(Shaping::ConfiguredFace(), "/opt/faces/Arabic.ttf");
    auto failing = std::make_unique<Registry::MachineSettingsMemory>();
    failing->Fail("unreadable");
    Registry::Install(std::move(failing));
    EXPECT_EQ(Shaping::ConfiguredFace(), Shaping::DefaultFace);
    Registry::Install(std::make_unique<Registry::MachineSettingsMemory>());
    EXPECT_EQ(Shaping::ConfiguredFace(), Shaping::DefaultFace);
    Registry::Install(nullptr);
}

} // namespace
