// The per-user settings file: texts read and written as Qt's INI settings files of earlier versions
// hold them, the values of other versions kept; a file that is no regular file or too large is not
// used and stays as it was, also when it becomes one while the program runs; a link is followed and
// kept; a value that cannot be stored is reported once and goes with the next that can.

#include "platform/settings/UserSettings.h"
#include "platform/settings/UserSettingsFile.h"
#include "tests/support/FifoFile.h"

#include <QCoreApplication>
#include <QSettings>
#include <QSize>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The event loop of the program, in which Qt's settings may have asked for work of their own.
void EnsureCoreApplication() {
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "test";
        static char* argv[] = {name, nullptr};
        new QCoreApplication(argc, argv);
    }
}

// While it lives, no file of this process grows past the bytes given, as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldSignal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*oldSignal_)(int) = nullptr;
};

class UserSettingsFileTest : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/norvane-settings-test-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder_ = pattern;
        ::setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
        char temporary[] = "/tmp/norvane-settings-temporary-XXXXXX";
        ASSERT_NE(::mkdtemp(temporary), nullptr);
        temporary_ = temporary;
        if (const char* set = std::getenv("TMPDIR"))
            oldTemporary_ = set;
        ::setenv("TMPDIR", temporary_.c_str(), 1);
    }
    void TearDown() override {
        Settings::Install(nullptr);
        Settings::ReportStoreFailures(nullptr);
        ::unsetenv("XDG_CONFIG_HOME");
        if (oldTemporary_)
            ::setenv("TMPDIR", oldTemporary_->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
        fs::remove_all(folder_);
        fs::remove_all(temporary_);
    }
    static std::string Slurp(const fs::path& path) {
        std::stringstream bytes;
        bytes << std::ifstream(path, std::ios::binary).rdbuf();
        return bytes.str();
    }
    // Qt's settings keep what a file held while this process runs; a copy is read from the disk, as
    // another run of the program reads the file.
    static fs::path AsAnotherRunReadsIt(const fs::path& path) {
        const fs::path copy = path.string() + ".copy";
        fs::copy_file(path, copy, fs::copy_options::overwrite_existing);
        return copy;
    }
    std::vector<std::string> FilesIn(const fs::path& dir) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder_;
    fs::path temporary_; // the temporary folder of the store's work
    std::optional<std::string> oldTemporary_;
};

TEST_F(UserSettingsFileTest, StoredInTheConfigFolderSectionSettings) {
    const std::string path = Settings::UserSettingsFile::DefaultPath();
    EXPECT_EQ(path, (folder_ / "norvane" / "norvane.ini").string());
    {
        Settings::UserSettingsFile settings(path);
        EXPECT_EQ(settings.Read("Settings", "AppPath"), std::nullopt);
        EXPECT_TRUE(settings.Write("Settings", "AppPath", "/opt/norvane/bin"));
        EXPECT_TRUE(settings.Write("Settings", "StdPlotterFont", "a,b;c \"d\""));
        EXPECT_EQ(settings.Read("Settings", "AppPath"), "/opt/norvane/bin");
    }
    const Settings::UserSettingsFile reread(AsAnotherRunReadsIt(path));
    EXPECT_FALSE(reread.Unusable());
    EXPECT_EQ(reread.Read("Settings", "AppPath"), "/opt/norvane/bin");
    EXPECT_EQ(reread.Read("Settings", "StdPlotterFont"), "a,b;c \"d\"");
    EXPECT_EQ(Slurp(path), "[Settings]\nAppPath=/opt/norvane/bin\nStdPlotterFont=\"a,b;c \\\"d\\\"\"\n");
}

// Texts as the program stores them (paths with blanks, commas, quotes and letters of any language,
// the preview's "left;top"), and the texts the dialect escapes: each written here reads back as it
// was in Qt's settings, as the earlier versions read it, and each they wrote reads back here.
TEST_F(UserSettingsFileTest, EveryTextReadsBackInTheDialectOfEarlierFiles) {
    const std::string texts[] = {
        "/home/anna/Projekte/Schaltschrank 3",
        "C:\\Programme\\Norvane",
        "602;496",
        "a,b, c",
        "x=1",
        " leading and trailing blanks ",
        "tab\there",
        "\tleading tab",
        "Grüße aus Köln, € und 😀",
        "@at first",
        "@@twice",
        "@Rect(1 2 3 4)",
        "quote \" and backslash \\",
        "two\nlines\r\nand more",
        std::string("control \x01"
                    "9 after it and \x1f"
                    "f"),
        std::string("a NUL \0"
                    "1 inside",
                    15),
        "del \x7f",
        "",
    };
    // Keys in the order Qt's settings write them in.
    const auto Key = [](std::size_t i) {
        return std::string(i < 10 ? "Value0" : "Value") + std::to_string(i);
    };
    const fs::path ours = folder_ / "ours.ini";
    const fs::path theirs = folder_ / "theirs.ini";
    {
        Settings::UserSettingsFile settings(ours);
        QSettings qt(QString::fromStdString(theirs.string()), QSettings::IniFormat);
        for (std::size_t i = 0; i < std::size(texts); ++i) {
            ASSERT_TRUE(settings.Write("Settings", Key(i), texts[i]));
            qt.setValue(QString::fromStdString("Settings/" + Key(i)), QString::fromStdString(texts[i]));
        }
        qt.sync();
        ASSERT_EQ(qt.status(), QSettings::NoError);
    }
    const QSettings qt(QString::fromStdString(AsAnotherRunReadsIt(ours).string()), QSettings::IniFormat);
    const Settings::UserSettingsFile settings(AsAnotherRunReadsIt(theirs));
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        SCOPED_TRACE(testing::PrintToString(texts[i]));
        EXPECT_EQ(qt.value(QString::fromStdString("Settings/" + Key(i))).toString().toStdString(), texts[i]);
        EXPECT_EQ(settings.Read("Settings", Key(i)), texts[i]);
    }
}

// A file Qt's settings wrote with values of every kind, keys and sections that need escaping and a
// comment: the texts read here as there, the values of other kinds read as none, and a write here
// keeps every value there was, so that Qt's settings read them as they wrote them.
TEST_F(UserSettingsFileTest, ValuesOfOtherKindsAndOtherSectionsAreKept) {
    const fs::path path = folder_ / "norvane.ini";
    {
        QSettings qt(QString::fromStdString(path.string()), QSettings::IniFormat);
        qt.setValue("top", "in General");
        qt.setValue("General/g", "a section named General");
        qt.setValue("Settings/List", QStringList{"one", "two, three"});
        qt.setValue("Settings/Size", QSize(3, 4));
        qt.setValue("Settings/Bytes", QByteArray("raw"));
        qt.setValue("Settings/Number", 42);
        qt.setValue("Sec tion/Ünï key/sub", "escaped names");
    }
    std::ofstream(path, std::ios::app) << "; a comment\n";
    Settings::UserSettingsFile settings(path);
    EXPECT_EQ(settings.Read("", "top"), "in General");
    EXPECT_EQ(settings.Read("General", "g"), "a section named General");
    EXPECT_EQ(settings.Read("Settings", "List"), std::nullopt);
    EXPECT_EQ(settings.Read("Settings", "Size"), std::nullopt);
    EXPECT_EQ(settings.Read("Settings", "Bytes"), "raw");
    EXPECT_EQ(settings.Read("Settings", "Number"), "42");
    EXPECT_EQ(settings.Read("Sec tion", "Ünï key/sub"), "escaped names");
    ASSERT_TRUE(settings.Write("Settings", "AppPath", "/opt/norvane/bin"));

    const QSettings qt(QString::fromStdString(AsAnotherRunReadsIt(path).string()), QSettings::IniFormat);
    EXPECT_EQ(qt.value("top").toString(), "in General");
    EXPECT_EQ(qt.value("General/g").toString(), "a section named General");
    EXPECT_EQ(qt.value("Settings/List").toStringList(), (QStringList{"one", "two, three"}));
    EXPECT_EQ(qt.value("Settings/Size").toSize(), QSize(3, 4));
    EXPECT_EQ(qt.value("Settings/Bytes").toByteArray(), QByteArray("raw"));
    EXPECT_EQ(qt.value("Settings/Number").toInt(), 42);
    EXPECT_EQ(qt.value("Sec tion/Ünï key/sub").toString(), "escaped names");
    EXPECT_EQ(qt.value("Settings/AppPath").toString(), "/opt/norvane/bin");
}

// A settings file that is no regular file, or larger than a settings file is, is not used: its
// values are not read, nothing is written over it (the written values are read back while the
// program runs) and it stays as it was; the store says which file and why.
TEST_F(UserSettingsFileTest, AFileThatIsNoSettingsFileIsNotUsedAndStaysAsItWas) {
    const TestSupport::FifoFile fifo(folder_ / "fifo.ini");
    fs::create_directory(folder_ / "folder.ini");
    const fs::path sparse = folder_ / "sparse.ini";
    std::ofstream(sparse) << "[Settings]\nAppPath=/sparse\n";
    fs::resize_file(sparse, (2UL << 30) + 1);
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::mknod((folder_ / "null").c_str(), S_IFCHR | 0666, ::makedev(1, 3)), 0);
        fs::create_symlink("null", folder_ / "device.ini");
    }
    const struct Case {
        const char* file;
        OutsideFile::Cause cause;
    } cases[] = {
        {"fifo.ini", OutsideFile::Cause::NotRegular},
        {"folder.ini", OutsideFile::Cause::Folder},
        {"sparse.ini", OutsideFile::Cause::TooLarge},
        {"device.ini", OutsideFile::Cause::NotRegular},
    };
    const std::vector<std::string> files = FilesIn(folder_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        if (!root && std::string(c.file) == "device.ini")
            continue; // only root makes a device node
        const fs::path path = folder_ / c.file;
        struct stat before {};
        ASSERT_EQ(::stat(path.c_str(), &before), 0);
        Settings::UserSettingsFile settings(path);
        ASSERT_TRUE(settings.Unusable());
        EXPECT_EQ(settings.Unusable()->CauseOf(), c.cause);
        EXPECT_EQ(settings.File(), path.string());
        EXPECT_EQ(settings.Read("Settings", "AppPath"), std::nullopt);
        EXPECT_TRUE(settings.Write("Settings", "AppPath", "/opt/norvane/bin"));
        EXPECT_EQ(settings.Read("Settings", "AppPath"), "/opt/norvane/bin");
        struct stat after {};
        ASSERT_EQ(::stat(path.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_rdev, before.st_rdev);
        EXPECT_EQ(after.st_size, before.st_size);
        EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        EXPECT_EQ(FilesIn(folder_), files) << "nothing is written beside it";
    }
}

// A settings file that is a link is read and written through it: the link stays and the file it
// names holds the values, with its own permissions; the save leaves nothing beside either, nor in the
// temporary folder.
TEST_F(UserSettingsFileTest, ALinkIsFollowedToItsFileAndKept) {
    fs::create_directory(folder_ / "kept");
    const fs::path real = folder_ / "kept" / "settings.ini";
    std::ofstream(real) << "[Settings]\nAppPath=/old\n";
    ::chmod(real.c_str(), 0640);
    const fs::path link = folder_ / "norvane.ini";
    fs::create_symlink("kept/settings.ini", link);
    Settings::UserSettingsFile settings(link);
    EXPECT_FALSE(settings.Unusable());
    EXPECT_EQ(settings.Read("Settings", "AppPath"), "/old");
    ASSERT_TRUE(settings.Write("Settings", "AppPath", "/new"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Slurp(real), "[Settings]\nAppPath=/new\n");
    EXPECT_EQ(fs::status(real).permissions(), fs::perms(0640));
    EXPECT_EQ(FilesIn(folder_), (std::vector<std::string>{"kept", "norvane.ini"}));
    EXPECT_EQ(FilesIn(folder_ / "kept"), std::vector<std::string>{"settings.ini"});
    EXPECT_EQ(FilesIn(temporary_), std::vector<std::string>{});
}

// While the program runs the settings file may stop being one: it becomes a FIFO, a folder, a link
// to a device or a file beyond the bound. The store is not made and says why; nothing waits on the
// file (the store, the work Qt's settings may have asked the event loop for, the end of the store)
// and nothing is written over it or beside it.
TEST_F(UserSettingsFileTest, AStoreWaitsOnNothingAndWritesOverNoFileThatIsNoSettingsFile) {
    EnsureCoreApplication();
    enum class Plant { Fifo, Folder, DeviceLink, Sparse };
    const struct Case {
        const char* name;
        Plant plant;
        std::string reason;
    } cases[] = {
        {"FIFO", Plant::Fifo, "it is not a regular file"},
        {"folder", Plant::Folder, "it is a folder, not a regular file"},
        {"link to a device", Plant::DeviceLink, "it is not a regular file"},
        {"beyond the bound", Plant::Sparse, "it holds 1048577 bytes, more than the program reads (1048576)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.plant == Plant::DeviceLink && ::geteuid() != 0)
            continue; // only root makes a device node
        const fs::path dir = folder_ / c.name;
        fs::create_directory(dir);
        const fs::path path = dir / "norvane.ini";
        std::ofstream(path) << "[Settings]\nAppPath=/old\n";
        auto settings = std::make_unique<Settings::UserSettingsFile>(path);
        ASSERT_TRUE(settings->Write("Settings", "AppPath", "/first"));

        std::optional<TestSupport::FifoFile> fifo;
        fs::path node = path; // what stays as it was
        fs::remove(path);
        switch (c.plant) {
        case Plant::Fifo:
            fifo.emplace(path);
            break;
        case Plant::Folder:
            fs::create_directory(path);
            break;
        case Plant::DeviceLink:
            node = dir / "null";
            ASSERT_EQ(::mknod(node.c_str(), S_IFCHR | 0666, ::makedev(1, 3)), 0);
            fs::create_symlink("null", path);
            break;
        case Plant::Sparse:
            std::ofstream(path) << "[Settings]\nAppPath=/sparse\n";
            fs::resize_file(path, Settings::MaxUserSettingsBytes + 1);
            break;
        }
        struct stat before {};
        ASSERT_EQ(::stat(node.c_str(), &before), 0);
        const std::vector<std::string> beside = FilesIn(dir);

        QCoreApplication::sendPostedEvents();
        EXPECT_FALSE(settings->Write("Settings", "AppPath", "/second"));
        EXPECT_EQ(settings->WriteFailure(), path.string() + ": " + c.reason);
        EXPECT_EQ(settings->Read("Settings", "AppPath"), "/second");
        QCoreApplication::sendPostedEvents();
        settings.reset();

        if (fifo) {
            EXPECT_EQ(fifo->Released(), 0) << "waited on the FIFO until it was let go";
        }
        struct stat after {};
        ASSERT_EQ(::stat(node.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_rdev, before.st_rdev);
        EXPECT_EQ(after.st_size, before.st_size);
        EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        EXPECT_EQ(FilesIn(dir), beside) << "nothing is written beside it";
    }
}

// Files beside the settings file that Qt's settings would take as their lock (a folder, a FIFO, a
// stale lock whose remover's lock is a folder) hold no store back: Qt's settings save in a folder of
// the program's own, so each store is made at once and the files stay as they are.
TEST_F(UserSettingsFileTest, LockFilesBesideTheFileHoldNoStoreBack) {
    const fs::path path = folder_ / "norvane.ini";
    std::ofstream(path) << "[Settings]\nAppPath=/old\n";
    fs::create_directory(folder_ / "norvane.ini.lock");
    std::ofstream(folder_ / "fifo.ini") << "[Settings]\nAppPath=/old\n";
    const TestSupport::FifoFile fifo(folder_ / "fifo.ini.lock");
    std::ofstream(folder_ / "stale.ini") << "[Settings]\nAppPath=/old\n";
    std::ofstream(folder_ / "stale.ini.lock") << "999999999\nnorvane\n";
    fs::create_directory(folder_ / "stale.ini.lock.rmlock");
    const std::vector<std::string> beside = FilesIn(folder_);
    for (const char* name : {"norvane.ini", "fifo.ini", "stale.ini"}) {
        SCOPED_TRACE(name);
        Settings::UserSettingsFile settings(folder_ / name);
        EXPECT_TRUE(settings.Write("Settings", "AppPath", "/new"));
        EXPECT_EQ(Slurp(folder_ / name), "[Settings]\nAppPath=/new\n");
    }
    EXPECT_EQ(fifo.Released(), 0) << "waited on the FIFO until it was let go";
    EXPECT_EQ(FilesIn(folder_), beside);
}

// A save that cannot be made whole (no file may grow past a few bytes, as on a full disk; Qt's
// settings then save what the disk took and say nothing) is said, and leaves the file as it was and
// nothing beside it or in the temporary folder; its value is read back all the same and goes with
// the next save.
TEST_F(UserSettingsFileTest, ASaveThatFailsLeavesTheFileAndItsValueGoesWithTheNext) {
    const fs::path path = folder_ / "norvane.ini";
    const std::string old = "[Settings]\nAppPath=/" + std::string(300, 'o') + "\n";
    std::ofstream(path) << old;
    Settings::UserSettingsFile settings(path);
    {
        const FileSizeLimit full(old.size() + 4);
        EXPECT_FALSE(settings.Write("Settings", "File1", "/p/a.mpr"));
    }
    EXPECT_EQ(settings.WriteFailure(), "cannot write a copy of the settings in " + temporary_.string() +
                                           ": only a part of it was written");
    EXPECT_EQ(Slurp(path), old);
    EXPECT_EQ(FilesIn(folder_), std::vector<std::string>{"norvane.ini"});
    EXPECT_EQ(FilesIn(temporary_), std::vector<std::string>{});
    EXPECT_EQ(settings.Read("Settings", "File1"), "/p/a.mpr");

    EXPECT_TRUE(settings.Write("Settings", "File2", "/p/b.mpr"));
    EXPECT_EQ(Slurp(path), old + "File1=/p/a.mpr\nFile2=/p/b.mpr\n");
}

// A store in a folder that is a file, or in one that takes no file (the system's /sys, where not even
// root makes one), fails and says why.
TEST_F(UserSettingsFileTest, UnwritableStoreReportsFalse) {
    std::ofstream(folder_ / "norvane") << "a file where the folder belongs";
    ASSERT_TRUE(fs::is_directory("/sys"));
    const struct Case {
        fs::path file;
        std::string failure;
    } cases[] = {
        {folder_ / "norvane" / "norvane.ini",
         "cannot create a temporary file in " + (folder_ / "norvane").string() + ": Not a directory"},
        {"/sys/norvane.ini", "cannot create a temporary file in /sys: Permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Settings::UserSettingsFile settings(c.file);
        EXPECT_FALSE(settings.Write("Settings", "AppPath", "/x"));
        EXPECT_EQ(settings.WriteFailure(), c.failure);
        EXPECT_FALSE(fs::exists(c.file));
    }
}

// A value that cannot be stored (the settings' folder is a file) is reported once, naming the file
// and why, however many follow; it is read back all the same and stored with the first write that
// can be. A failure before the report is installed is reported as it is installed.
TEST_F(UserSettingsFileTest, AStoreThatFailsIsReportedOnceAndItsValuesGoWithTheNext) {
    std::ofstream(folder_ / "norvane") << "a file where the folder belongs";
    const fs::path path = folder_ / "norvane" / "norvane.ini";
    Settings::Install(std::make_unique<Settings::UserSettingsFile>(path));
    static std::vector<std::string> reports;
    reports.clear();
    EXPECT_FALSE(Settings::SaveSetting("Settings", "AppPath", "/x"));
    EXPECT_TRUE(reports.empty());
    Settings::ReportStoreFailures([](const Settings::UserSettings& store) {
        reports.push_back(store.File() + " | " + store.WriteFailure());
    });
    ASSERT_EQ(reports.size(), 1U);
    EXPECT_EQ(reports[0], path.string() + " | cannot create a temporary file in " +
                              (folder_ / "norvane").string() + ": Not a directory");
    EXPECT_FALSE(Settings::SaveSetting("Settings", "File1", "/p/a.mpr"));
    EXPECT_EQ(reports.size(), 1U) << "once";
    EXPECT_EQ(Settings::GetSetting("Settings", "File1"), "/p/a.mpr");

    fs::remove(folder_ / "norvane");
    EXPECT_TRUE(Settings::SaveSetting("Settings", "File2", "/p/b.mpr"));
    EXPECT_EQ(Slurp(path), "[Settings]\nAppPath=/x\nFile1=/p/a.mpr\nFile2=/p/b.mpr\n");
    fs::remove_all(folder_ / "norvane");
    std::ofstream(folder_ / "norvane") << "a file again";
    EXPECT_FALSE(Settings::SaveSetting("Settings", "File3", "/p/c.mpr"));
    EXPECT_EQ(reports.size(), 2U) << "again after a value was stored";
}

} // namespace
