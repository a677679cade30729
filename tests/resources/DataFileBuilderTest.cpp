// datafilebuilder refuses bad sources loudly and leaves no file behind.

#include "tests/resources/SqliteFile.h"
#include "tests/resources/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>

using namespace ResourcesTest;

namespace {

const std::filesystem::path Fixtures = std::filesystem::path(NORVANE_FIXTURES) / "resources" / "builder";

// ExitCode keeps -1 when the builder cannot be started or is ended by a signal, so such a run
// matches neither the 0 nor the 1 that the tests expect.
struct BuilderRun {
    int ExitCode = -1;
    std::string Errors;
};

// Runs the builder as a child process and waits for it to end. Its stderr goes to a file in dir,
// which is read back once the child has exited, so nothing has to drain a pipe meanwhile.
BuilderRun RunBuilder(const TempDir& dir, const std::vector<std::string>& arguments) {
    std::vector<std::string> words{DATAFILEBUILDER};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // The pointers lead into the strings of words, so words must neither grow nor change until the
    // child is started.
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    // posix_spawn finds the end of the argument list by this null pointer.
    argv.push_back(nullptr);

    const std::string errorFile = (dir.Path() / "stderr.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t child = 0;
    BuilderRun run;
    if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(child, &status, 0);
        run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    std::ifstream errors(errorFile);
    std::ostringstream text;
    text << errors.rdbuf();
    run.Errors = text.str();
    return run;
}

struct RefusalCase {
    const char* Name;
    std::vector<std::string> Sources; // "--texts" before a text table
    std::string Expected;             // part of the error, with the file and line
};

void PrintTo(const RefusalCase& refusal, std::ostream* out) {
    *out << refusal.Name;
}

class BuilderRefuses : public testing::TestWithParam<RefusalCase> {};

TEST_P(BuilderRefuses, ReportsWhereAndLeavesNoFile) {
    TempDir dir;
    const std::filesystem::path output = dir.Path() / "Out.mdb";
    // The output exists before the run, so the test shows that a refusal removes an older file and
    // does not merely fail to write a new one.
    std::ofstream(output) << "an older output";
    std::vector<std::string> arguments{"--output", output.string()};
    for (const std::string& source : GetParam().Sources) {
        // The option word passes unchanged; every other entry is a path below the fixtures folder.
        arguments.push_back(source == "--texts" ? source : (Fixtures / source).string());
    }

    const BuilderRun run = RunBuilder(dir, arguments);

    EXPECT_EQ(run.ExitCode, 1);
    // Expected is only the tail of the path with the message, hence a search within the errors
    // rather than a comparison.
    EXPECT_NE(run.Errors.find(GetParam().Expected), std::string::npos) << run.Errors;
    EXPECT_FALSE(std::filesystem::exists(output));
    EXPECT_FALSE(std::filesystem::exists(output.string() + ".part"));
}

INSTANTIATE_TEST_SUITE_P(
    BadSources, BuilderRefuses,
    testing::Values(
        RefusalCase{"DuplicateKeyIgnoringCaseAndBlanks",
                    {"languages.sql", "--texts", "duplicate/Sample.txt"},
                    "duplicate/Sample.txt:4: duplicate key \"MSG001\" (first on line 1)"},
        RefusalCase{"LanguageMenuKey",
                    {"languages.sql", "--texts", "reserved/Sample.txt"},
                    "reserved/Sample.txt:2: the key \"MnuLanguages\" is reserved"},
        RefusalCase{"TextTableWithoutLanguage",
                    {"other_language.sql", "--texts", "good/Sample.txt"},
                    "good/Sample.txt: no row of Languages has the TableName \"Sample\""},
        RefusalCase{"ForeignKeyViolation", {"orphan.sql"}, "orphan.sql:6: FOREIGN KEY constraint failed"}),
    [](const auto& info) { return std::string(info.param.Name); });

// The text table is named before the SQL source that fills Languages, the reverse of the refusal
// cases, and must load all the same.
TEST(Builder, LoadsTextTablesWithKeysTrimmedAndEscapesRead) {
    TempDir dir;
    const std::filesystem::path output = dir.Path() / "Language.mdb";
    const BuilderRun run =
        RunBuilder(dir, {"--output", output.string(), "--texts", (Fixtures / "good" / "Sample.txt").string(),
                         (Fixtures / "languages.sql").string()});
    ASSERT_EQ(run.ExitCode, 0) << run.Errors;

    SqliteFile language(output);
    const std::vector<Row> rows = language.Rows(
        "SELECT Control, Caption, MessageText, Other, ToolTipText FROM Sample ORDER BY Control");
    // Kinds of text a key lacks are expected as NULL, not as empty text. In the msg001 row the
    // escapes have become a real line break, a single backslash and a tab.
    const std::vector<Row> expected{
        {"cmdOK", "OK", std::nullopt, std::nullopt, std::nullopt},
        {"errNumber", std::nullopt, std::nullopt, "Error", std::nullopt},
        {"msg001", std::nullopt, "First line\nsecond line with a \\ and a\ttab", std::nullopt, std::nullopt}};
    EXPECT_EQ(rows, expected);
}

} // namespace
