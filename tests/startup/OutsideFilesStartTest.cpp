// The files the program reads and writes besides its data files, through its own start-up on the
// simulated devices, each planted before the start: the per-user settings file as a FIFO, a folder,
// a link to a device node, a sparse file beyond its bound, a link to a regular file and in a folder
// that is a file; the program's pictures as FIFOs and as the build ships them. The start never waits
// on a file, says in one box what it does not use or cannot store, and goes on; the end writes over
// no file that is not used. A program ends once: each case is a ctest entry of its own.

#include "mainwindow/frmQuillenstrand.h"
#include "shell/Global.h"
#include "shell/Program.h"
#include "startup/StartupWiring.h"
#include "tests/support/FifoFile.h"
#include "tests/support/SimulatedProgram.h"
#include "tests/support/WhenModalOpens.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Simulated = TestSupport::SimulatedProgram;

std::vector<std::string> FilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string Slurp(const fs::path& path) {
    std::stringstream bytes;
    bytes << std::ifstream(path, std::ios::binary).rdbuf();
    return bytes.str();
}

// The operator ends the program with the main window's close box: the shutdown stores the settings
// the end stores (the recent files, the project tree's width).
void EndTheProgram() {
    const QPointer<QWidget> window = Simulated::window;
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->close());
    Simulated::window = nullptr;
}

enum class Planted { Fifo, Folder, DeviceLink, Sparse, RegularLink, FolderIsAFile };

class SettingsFileAtStart : public testing::TestWithParam<Planted> {
protected:
    void TearDown() override { Simulated::Stop(); }
};

std::string NotUsed(const fs::path& file, const std::string& reason) {
    return "\"" + file.string() + "\": " + reason +
           ".\nThe settings are not read from this file: the program starts with its default settings and "
           "stores none of them in it.";
}

TEST_P(SettingsFileAtStart, TheStartGoesOnWithOneBoxAndTheEndWritesOverNoFileNotUsed) {
    const Planted planted = GetParam();
    if (planted == Planted::DeviceLink && ::geteuid() != 0)
        GTEST_SKIP() << "only root makes a device node";
    std::optional<TestSupport::FifoFile> fifo;
    fs::path config;
    fs::path settings;
    fs::path node; // what the settings file is, followed through a link
    struct stat before {};
    std::vector<std::string> beside;
    Simulated::Options options;
    options.prepare = [&] {
        config = Simulated::folder / "XDG_CONFIG_HOME" / "norvane";
        settings = config / "norvane.ini";
        node = settings;
        if (planted != Planted::FolderIsAFile)
            fs::create_directories(config);
        switch (planted) {
        case Planted::Fifo:
            fifo.emplace(settings);
            break;
        case Planted::Folder:
            fs::create_directory(settings);
            break;
        case Planted::DeviceLink:
            node = config / "null";
            ASSERT_EQ(::mknod(node.c_str(), S_IFCHR | 0666, ::makedev(1, 3)), 0);
            fs::create_symlink("null", settings);
            break;
        case Planted::Sparse:
            std::ofstream(settings) << "[Settings]\nAppPath=/sparse\n";
            fs::resize_file(settings, (2UL << 30) + 1);
            break;
        case Planted::RegularLink:
            fs::create_directory(config / "kept");
            node = config / "kept" / "settings.ini";
            std::ofstream(node) << "[Settings]\nProjectExplorer=3000\n";
            fs::create_symlink("kept/settings.ini", settings);
            break;
        case Planted::FolderIsAFile:
            std::ofstream(config) << "a file where the folder belongs";
            node = config;
            break;
        }
        ASSERT_EQ(::stat(node.c_str(), &before), 0);
        beside = FilesIn(config);
    };
    Program::InstallShutdown(StartupWiring::Shutdown());
    Simulated::Start(options);
    ASSERT_NE(Simulated::window, nullptr) << "the main window did not open";
    if (fifo) {
        EXPECT_EQ(fifo->Released(), 0) << "the start waited on the FIFO until it was let go";
    }

    std::vector<std::string> boxes;
    switch (planted) {
    case Planted::Fifo:
    case Planted::DeviceLink:
        boxes = {NotUsed(settings, "it is no regular file (a pipe or a device)")};
        break;
    case Planted::Folder:
        boxes = {NotUsed(settings, "it is a folder, not a file")};
        break;
    case Planted::Sparse:
        boxes = {NotUsed(settings, "it is larger than the program reads")};
        break;
    case Planted::RegularLink:
        break;
    case Planted::FolderIsAFile:
        boxes = {"The settings cannot be stored in \"" + settings.string() +
                 "\". What you change in the settings now is kept only while the program runs. Check that "
                 "you may write to the file and its folder and that the disk has room."};
        break;
    }
    EXPECT_EQ(Simulated::BoxTexts(), boxes);

    ASSERT_NO_FATAL_FAILURE(EndTheProgram());
    EXPECT_EQ(Simulated::BoxTexts(), boxes) << "the end says nothing more";
    if (fifo) {
        EXPECT_EQ(fifo->Released(), 0) << "the end waited on the FIFO until it was let go";
    }
    struct stat after {};
    ASSERT_EQ(::stat(node.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_rdev, before.st_rdev);
    if (planted == Planted::RegularLink) {
        EXPECT_TRUE(fs::is_symlink(settings)) << "the link is kept";
        const std::string stored = Slurp(node);
        EXPECT_TRUE(stored.starts_with("[Settings]\n")) << stored;
        EXPECT_NE(stored.find("\nProjectExplorer="), std::string::npos) << stored;
        EXPECT_NE(stored.find("\nAppPath=" + Global::ProgramFolder() + "\n"), std::string::npos) << stored;
        EXPECT_NE(stored.find("\nFile1=\n"), std::string::npos) << stored;
    } else {
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_size, before.st_size);
        EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
        EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    }
    EXPECT_EQ(FilesIn(config), beside) << "nothing is written beside it";
}

std::string PlantedName(const testing::TestParamInfo<Planted>& info) {
    const char* const names[] = {"Fifo", "Folder", "DeviceLink", "Sparse", "RegularLink", "FolderIsAFile"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Planted, SettingsFileAtStart,
                         testing::Values(Planted::Fifo, Planted::Folder, Planted::DeviceLink, Planted::Sparse,
                                         Planted::RegularLink, Planted::FolderIsAFile),
                         PlantedName);

// The pictures the program reads from its folder: the window icon of every window, the zoom pointer,
// the start window's and the about window's logos, the status line's arrow and the tree's drag
// pointers.
const char* const kPictures[] = {"Icon.ico",      "Zoom.ico",     "Logo_Norvane.jpg", "Logo.jpg",
                                 "Logo_Info.jpg", "RedArrow.ico", "Drag.ico",         "NoDrag.ico",
                                 "BpDrag.ico",    "NoBpDrag.ico"};

class ProgramPicturesAtStart : public testing::TestWithParam<bool> {
protected:
    void TearDown() override {
        Simulated::Stop();
        fifos.clear();
        for (const char* name : kPictures)
            fs::remove(fs::path(Global::ProgramFolder()) / name);
    }

    std::vector<std::unique_ptr<TestSupport::FifoFile>> fifos;
};

// As FIFOs every picture is left out: the main window shows no icon, the start and about windows no
// logo, and the start goes on without a word; as the build ships them they are shown.
TEST_P(ProgramPicturesAtStart, APictureThatCannotBeReadIsLeftOutAndTheStartGoesOn) {
    const bool asFifos = GetParam();
    const fs::path programFolder = Global::ProgramFolder();
    bool splashShown = false;
    bool splashLogo = false;
    Simulated::Options options;
    options.startWindow = true;
    options.prepare = [&] {
        TestSupport::WhenModalOpens("frmBHSplash", [&](QDialog& splash) {
            splashShown = true;
            splashLogo = !splash.findChild<QLabel*>("imgLogo")->pixmap().isNull();
            QTest::keyClick(&splash, Qt::Key_Space);
        });
        for (const char* name : kPictures) {
            fs::remove(programFolder / name);
            if (asFifos)
                fifos.push_back(std::make_unique<TestSupport::FifoFile>(programFolder / name));
            else if (fs::exists(fs::path(NORVANE_BIN_DIR) / name))
                fs::create_symlink(fs::path(NORVANE_BIN_DIR) / name, programFolder / name);
        }
    };
    Program::InstallShutdown(StartupWiring::Shutdown());
    Simulated::Start(options);
    ASSERT_NE(Simulated::window, nullptr) << "the main window did not open";
    for (const auto& fifo : fifos)
        EXPECT_EQ(fifo->Released(), 0) << "the start waited on " << fifo->Path() << " until it was let go";
    EXPECT_TRUE(splashShown);
    EXPECT_EQ(splashLogo, !asFifos);
    EXPECT_EQ(!Simulated::window->windowIcon().isNull(), !asFifos);

    bool aboutLogo = false;
    TestSupport::WhenModalOpens("frmAbout", [&](QDialog& about) {
        for (const char* name : {"imgLogo", "picLogo"})
            aboutLogo = aboutLogo || !about.findChild<QLabel*>(name)->pixmap().isNull();
        about.reject();
    });
    auto* main = qobject_cast<frmQuillenstrand*>(Simulated::window);
    ASSERT_NE(main, nullptr);
    main->MenuBarAction("mnuInfo")->trigger();
    EXPECT_EQ(aboutLogo, !asFifos);
    for (const auto& fifo : fifos)
        EXPECT_EQ(fifo->Released(), 0) << "the about window waited on " << fifo->Path();
    EXPECT_EQ(Simulated::BoxTexts(), std::vector<std::string>{});
    ASSERT_NO_FATAL_FAILURE(EndTheProgram());
}

INSTANTIATE_TEST_SUITE_P(Pictures, ProgramPicturesAtStart, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "AsFifos" : "AsBuilt");
                         });

} // namespace
