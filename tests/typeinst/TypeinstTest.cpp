// Runs the built typeinst in a private fontconfig setting: its own HOME, XDG folders and FONTCONFIG_FILE,
// and asks fc-list, a separate process with the same environment, what fontconfig sees afterwards.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const fs::path kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// An exitCode of -1 means that the program did not start or did not exit normally. A real exit
// status lies between 0 and 255, so the two cannot be confused.
struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

void ExpectSilentSuccess(const Outcome& outcome) {
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.out + outcome.err, "");
}

// Refused: a non-zero exit and one line on standard error.
void ExpectRefused(const Outcome& outcome) {
    EXPECT_NE(outcome.exitCode, 0);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
}

// Binary mode keeps every byte as the program wrote it. A file that cannot be opened reads as an
// empty string, without an error.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives each test a fresh folder tree and an environment that points into it. A test first places
// fonts and settings, then runs typeinst, and then looks at the cache and at fc-list's answer.
class Typeinst : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(kDejaVuSans)) << "fonts-dejavu-core is not installed";
        // mkdtemp overwrites the six X in place, so it needs a writable string, and only after the
        // call does pattern hold the real folder name.
        std::string pattern = (fs::temp_directory_path() / "typeinst-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        data = root / "data";
        fonts = data / "fonts";
        cache = root / "cache" / "fontconfig";
        fs::create_directories(fonts);
        fs::create_directories(root / "home");
        // The section has no FontsFolder entry, so a test that leaves this file alone exercises
        // the default folder, which is data/fonts.
        std::ofstream(root / "machine.ini") << "[SOFTWARE\\norvane]\n";
        // This is the whole environment of the programs started by Run. Nothing of the test
        // runner's own environment reaches them except PATH, so the fonts and settings of the user
        // running the tests do not influence the result.
        environment = {"HOME=" + (root / "home").string(),
                       "XDG_DATA_HOME=" + data.string(),
                       "XDG_CACHE_HOME=" + (root / "cache").string(),
                       "XDG_CONFIG_HOME=" + (root / "config").string(),
                       "FONTCONFIG_FILE=" + std::string(NORVANE_FIXTURES) + "/typeinst/fonts.conf",
                       "NORVANE_MACHINE_CONFIG=" + (root / "machine.ini").string()};
        if (const char* path = std::getenv("PATH")) {
            environment.push_back(std::string("PATH=") + path);
        }
    }

    // remove_all deletes a symbolic link itself and does not follow it, so linked.ttf and outside
    // vanish without touching the installed font or being walked through.
    void TearDown() override { fs::remove_all(root); }

    // Replaces the whole settings file, so it has to run before RunTypeinst. The line ends are CR
    // LF here, while SetUp writes a plain LF.
    void SetFontsFolderSetting(const fs::path& folder) {
        std::ofstream(root / "machine.ini")
            << "[SOFTWARE\\norvane]\r\nFontsFolder=" << folder.string() << "\r\n";
    }

    // Starts the program with exactly the given arguments, without a shell, so blanks and quotes
    // in them arrive unchanged. It waits for the end of the program before reading what it wrote.
    Outcome Run(const std::string& program, const std::vector<std::string>& arguments) {
        std::vector<std::string> words{program};
        words.insert(words.end(), arguments.begin(), arguments.end());
        // The pointers lead into the strings of words, so words must be complete before the first
        // one is taken and must not change until the program is started. The same holds for envp
        // and environment.
        std::vector<char*> argv;
        for (std::string& word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (std::string& entry : environment) {
            envp.push_back(entry.data());
        }
        envp.push_back(nullptr);

        // Output goes to files instead of pipes, so a program that writes a lot cannot block while
        // the test waits for it. O_TRUNC keeps the output of an earlier Run in the same test out
        // of this one.
        const fs::path outFile = root / "stdout";
        const fs::path errFile = root / "stderr";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t child = 0;
        const int spawned =
            posix_spawnp(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        Outcome outcome;
        // posix_spawnp returns the error number directly. There is no child to wait for then, and
        // the outcome keeps its exit code of -1.
        if (spawned != 0) {
            ADD_FAILURE() << "cannot start " << program;
            return outcome;
        }
        int status = 0;
        waitpid(child, &status, 0);
        outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        outcome.out = ReadFile(outFile);
        outcome.err = ReadFile(errFile);
        return outcome;
    }

    Outcome RunTypeinst(const std::vector<std::string>& arguments) {
        return Run(NORVANE_BIN_DIR "/typeinst", arguments);
    }

    // The font files fontconfig lists for this environment, one per line.
    std::string Listed() { return Run("fc-list", {"--format=%{file}\n"}).out; }

    // SetUp does not create the cache folder. The existence test must come first because is_empty
    // throws on a missing path; a folder that exists but is empty counts as not written.
    bool CacheWritten() { return fs::exists(cache) && !fs::is_empty(cache); }

    fs::path root, data, fonts, cache;
    std::vector<std::string> environment;
};

TEST_F(Typeinst, RegisteredFontIsListedByOtherProcesses) {
    fs::copy_file(kDejaVuSans, fonts / "DejaVuSans.ttf");
    const Outcome outcome = RunTypeinst({"DejaVuSans.ttf"});
    ExpectSilentSuccess(outcome);
    // This has to be asked before Listed, because fc-list uses fontconfig too and may write the
    // cache itself.
    EXPECT_TRUE(CacheWritten());
    // The added line feed makes the match end where the listed path ends, so a longer name with
    // the same beginning does not count.
    EXPECT_NE(Listed().find((fonts / "DejaVuSans.ttf").string() + "\n"), std::string::npos);
}

// The screen face the build makes beside a plotter font is a font file like any other.
TEST_F(Typeinst, ScreenFaceOfAPlotterFontIsListedUnderItsFamily) {
    fs::copy_file(fs::path(NORVANE_BIN_DIR) / "fonts" / "Block_Light.ttf", fonts / "Block_Light.ttf");
    ExpectSilentSuccess(RunTypeinst({"Block_Light.ttf"}));
    const std::string listed = Run("fc-list", {"--format=%{file}|%{family}\n"}).out;
    EXPECT_NE(listed.find((fonts / "Block_Light.ttf").string() + "|Norvane Block Light\n"), std::string::npos)
        << listed;
}

// A link in the fonts folder may point at a font installed elsewhere: fontconfig reads it through the link.
TEST_F(Typeinst, LinkToAnInstalledFontIsRegistered) {
    fs::create_symlink(kDejaVuSans, fonts / "linked.ttf");
    const Outcome outcome = RunTypeinst({"linked.ttf"});
    ExpectSilentSuccess(outcome);
    EXPECT_NE(Listed().find((fonts / "linked.ttf").string() + "\n"), std::string::npos);
}

// The two arguments "sub/My" and "Font.ttf" must reach the file "sub/My Font.ttf", which also
// shows that a name may lead into a subfolder.
TEST_F(Typeinst, ArgumentsAreJoinedBySingleBlanks) {
    fs::create_directories(fonts / "sub");
    fs::copy_file(kDejaVuSans, fonts / "sub" / "My Font.ttf");
    const Outcome outcome = RunTypeinst({"sub/My", "Font.ttf"});
    ExpectSilentSuccess(outcome);
    EXPECT_NE(Listed().find((fonts / "sub" / "My Font.ttf").string() + "\n"), std::string::npos);
}

TEST_F(Typeinst, MachineSettingNamesAnotherFontsFolder) {
    fs::create_directories(data / "shared-fonts");
    fs::copy_file(kDejaVuSans, data / "shared-fonts" / "DejaVuSans.ttf");
    SetFontsFolderSetting(data / "shared-fonts");
    const Outcome outcome = RunTypeinst({"DejaVuSans.ttf"});
    ExpectSilentSuccess(outcome);
    EXPECT_NE(Listed().find((data / "shared-fonts" / "DejaVuSans.ttf").string() + "\n"), std::string::npos);
}

// The file is a real font and is present, so the refusal can only come from its folder. No cache
// may be left behind either.
TEST_F(Typeinst, FontsFolderThatFontconfigDoesNotReadIsReported) {
    fs::create_directories(data / "unread");
    fs::copy_file(kDejaVuSans, data / "unread" / "DejaVuSans.ttf");
    SetFontsFolderSetting(data / "unread");
    const Outcome outcome = RunTypeinst({"DejaVuSans.ttf"});
    ExpectRefused(outcome);
    EXPECT_FALSE(CacheWritten());
}

TEST_F(Typeinst, WithoutArgumentBringsTheCachesUpToDate) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{}, std::vector<std::string>{""}}) {
        // The second pass must write its own cache, so that of the first is removed. The font from
        // the first pass is still there, hence overwrite_existing.
        fs::remove_all(cache);
        fs::copy_file(kDejaVuSans, fonts / "DejaVuSans.ttf", fs::copy_options::overwrite_existing);
        const Outcome outcome = RunTypeinst(arguments);
        ExpectSilentSuccess(outcome);
        EXPECT_TRUE(CacheWritten());
    }
}

struct Unregistered {
    const char* what;
    std::vector<std::string> arguments;
    bool refused; // exits non-zero with one line on standard error; else exits 0 in silence
};

// The fonts folder holds DejaVuSans.ttf and notafont.ttf; a real font lies beside it in x.ttf, and
// outside is a symbolic link to the folder that holds x.ttf.
std::vector<Unregistered> UnregisteredCases() {
    // The refused names all leave the fonts folder. Shortened as text, "outside/../../x.ttf"
    // becomes data/x.ttf; followed through the link, it leads to the folder above root. Both lie
    // outside. The silent cases stay inside but lead to no font file: quotes and a trailing blank,
    // for example, count as part of the name.
    return {
        {"missing file", {"absent.ttf"}, false},
        {"not a font", {"notafont.ttf"}, false},
        {"quoted name", {"\"DejaVuSans.ttf\""}, false},
        {"trailing blank", {"DejaVuSans.ttf "}, false},
        {"absolute name stays below the folder", {kDejaVuSans.string()}, false},
        {"the folder itself", {"."}, false},
        {"parent folder", {"../x.ttf"}, true},
        {"dot-dot inside the name", {"sub/../../x.ttf"}, true},
        {"dot-dot after a link out of the folder", {"outside/../../x.ttf"}, true},
    };
}

// GoogleTest finds this by argument-dependent lookup and uses it to describe the parameter;
// otherwise it would print the raw bytes of the struct.
void PrintTo(const Unregistered& unregistered, std::ostream* os) {
    *os << unregistered.what;
}

class TypeinstUnregistered : public Typeinst, public ::testing::WithParamInterface<Unregistered> {};

TEST_P(TypeinstUnregistered, LeavesFontconfigUnchanged) {
    fs::copy_file(kDejaVuSans, fonts / "DejaVuSans.ttf");
    fs::copy_file(NORVANE_FIXTURES "/typeinst/notafont.ttf", fonts / "notafont.ttf");
    // A real font waits at the target of "../x.ttf", so that the refusal is not merely the result
    // of a missing file.
    fs::copy_file(kDejaVuSans, data / "x.ttf");
    fs::create_symlink(data, fonts / "outside");

    const Outcome outcome = RunTypeinst(GetParam().arguments);
    if (GetParam().refused) {
        ExpectRefused(outcome);
    } else {
        ExpectSilentSuccess(outcome);
    }
    EXPECT_FALSE(CacheWritten());
}

INSTANTIATE_TEST_SUITE_P(Names, TypeinstUnregistered, ::testing::ValuesIn(UnregisteredCases()),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must be unique: "not a font" becomes "not_a_font".
                             // The cast is needed because isalnum is undefined for negative char
                             // values.
                             std::string name;
                             for (const char c : std::string(info.param.what)) {
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

// The fonts folder, a slash and the name have at most 2047 bytes. The name is made of short folder names
// so that only the whole length matters.
TEST_F(Typeinst, PathLengthLimit) {
    // Length 5 gives "d/d/f" and length 6 gives "d/d/d/", so the result always has exactly the
    // requested length and no part is longer than one letter.
    const auto nameOfLength = [](std::size_t length) {
        std::string name;
        while (name.size() + 2 <= length) {
            name += "d/";
        }
        return name + std::string(length - name.size(), 'f');
    };
    // The 1 is for the slash. With a fonts folder of 40 bytes, room is 2006, and 40 + 1 + 2006 =
    // 2047.
    const std::size_t room = 2047 - fonts.string().size() - 1;

    // No such file exists, so at the limit the name is treated like any missing file: silence and
    // exit code 0. One byte more is refused.
    const Outcome atLimit = RunTypeinst({nameOfLength(room)});
    ExpectSilentSuccess(atLimit);

    const Outcome pastLimit = RunTypeinst({nameOfLength(room + 1)});
    ExpectRefused(pastLimit);
    EXPECT_FALSE(CacheWritten());
}

} // namespace
