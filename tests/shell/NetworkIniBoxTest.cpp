// A line of Network.ini that is no path the system takes, as the operator meets it at the start: the
// real message box, laid out at once and of a normal size, quotes the line short, and the user's own
// data file is used. A folder line with control characters or bytes that are no text is quoted as
// every text from outside: each of them shows as "?".

#include "platform/dialogs/Dialogs.h"
#include "platform/dialogs/MessageBoxQt.h"
#include "shell/FileAccessUserData.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/shell/TestApplication.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

namespace fs = std::filesystem;

// Runs the real box with two very long lines and checks its text, its size and the time taken.
TEST(NetworkIniBoxTest, ALineLongerThanAnyPathIsQuotedShortInABoxOfNormalSize) {
    EnsureApplication();
    // The process number keeps test programs running at the same time out of each other's folder.
    const fs::path program =
        fs::temp_directory_path() / ("norvane-network-ini-" + std::to_string(::getpid()));
    fs::create_directories(program);
    UserDataFolder = (program / "own").string();
    MessageTexts.Add(
        "msg097", "The shared user data file * cannot be found.\nYour own user data file is used instead.");
    // Only the message box is provided; the three other dialog services stay null.
    Dialogs::Install({std::make_shared<Dialogs::MessageBoxQt>(), nullptr, nullptr, nullptr});
    const struct Case {
        const char* what;
        std::string ini;
        // Forty characters are kept before the dots: the slash and 39 x in the first case, 40 y in
        // the second.
        std::string quoted; // the start of the line as the box shows it
    } cases[] = {
        {"a folder line of 5000 characters", "[User.mdb]\r\n/" + std::string(5000, 'x') + "\r\n",
         "\"/" + std::string(39, 'x') + "...\""},
        {"a line of 1 MB without the section", std::string(1'000'000, 'y') + "\r\n",
         "\"" + std::string(40, 'y') + "...\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The temporary stream closes the file at the end of the statement, so it is complete
        // before the path is read. Binary mode keeps the line ends as written.
        std::ofstream(program / "Network.ini", std::ios::binary | std::ios::trunc) << c.ini;
        QString shown;
        QSize size;
        QTimer closer;
        // The call below does not return until the box is closed, so a timer has to answer it from
        // within the box's own event loop. Ticks before the box is up find no message box and do
        // nothing.
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = box->text();
                // Taken while the box is still open, before the key press closes it.
                size = box->size();
                QTest::keyClick(box, Qt::Key_Return);
            }
        });
        // Must start before the blocking call, or nothing would close the box.
        closer.start(10);
        const auto start = std::chrono::steady_clock::now();
        const std::string folder = FileAccess::GetUserDatabasePath(program);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        closer.stop();
        EXPECT_EQ(folder, UserDataFolder + "/") << "the user's own data file";
        // The time includes laying out the box and waiting for the timer, so a line of 1 MB must
        // not reach the layout in full.
        EXPECT_LT(seconds, 1);
        EXPECT_EQ(shown.toStdString(), "The shared user data file " + c.quoted +
                                           " cannot be found.\nYour own user data file is used instead.");
        const QSize screen = QApplication::primaryScreen()->availableSize();
        EXPECT_LT(size.height(), screen.height() / 2) << size.width() << " x " << size.height();
        EXPECT_LE(size.width(), screen.width());
    }
    // The dialogs and texts are global and would otherwise carry over into the next test of the
    // same process.
    Dialogs::Install({});
    MessageTexts.Clear();
    fs::remove_all(program);
}

// The folder line is quoted with User.mdb appended, and with a single slash between them even if
// the line already ends in one.
TEST(NetworkIniBoxTest, ControlCharactersAndBytesThatAreNoTextShowAsQuestionMarks) {
    EnsureApplication();
    const fs::path program =
        fs::temp_directory_path() / ("norvane-network-ini-" + std::to_string(::getpid()));
    fs::create_directories(program);
    UserDataFolder = (program / "own").string();
    MessageTexts.Add("msg097", "No shared user data file *.");
    Dialogs::Install({std::make_shared<Dialogs::MessageBoxQt>(), nullptr, nullptr, nullptr});
    const struct Case {
        const char* what;
        // The line with the NUL is built with an explicit length of 4, because a plain literal
        // would end at the NUL.
        std::string line;
        // One "?" stands for each control character or invalid byte: FF and C3 give two, while C2
        // 9B is valid UTF-8 for a single control character and gives one. The letter C3 BC is
        // kept.
        std::string quoted;
    } cases[] = {
        {"escape and bell", "/s\x1B[2Jx\x07/", "\"/s?[2Jx?/User.mdb\""},
        {"a NUL byte", std::string("/a\0b", 4), "\"/a?b/User.mdb\""},
        {"bytes that are no UTF-8", "/d\xFF\xC3x", "\"/d??x/User.mdb\""},
        {"a control character beyond ASCII", "/c\xC2\x9Bm", "\"/c?m/User.mdb\""},
        {"letters beyond ASCII", "/M\xC3\xBCller", "\"/M\xC3\xBCller/User.mdb\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Writing a std::string outputs its full length, so the NUL byte reaches the file too.
        std::ofstream(program / "Network.ini", std::ios::binary | std::ios::trunc) << "[User.mdb]\r\n"
                                                                                   << c.line << "\r\n";
        QString shown;
        QTimer closer;
        // Reads the text and closes the box from inside the blocking call, as in the test above.
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = box->text();
                QTest::keyClick(box, Qt::Key_Return);
            }
        });
        closer.start(10);
        EXPECT_EQ(FileAccess::GetUserDatabasePath(program), UserDataFolder + "/");
        closer.stop();
        EXPECT_EQ(shown, QString::fromStdString("No shared user data file " + c.quoted + "."));
    }
    Dialogs::Install({});
    MessageTexts.Clear();
    fs::remove_all(program);
}

} // namespace
